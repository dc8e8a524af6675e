#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the g++ build in ./build, then the
# sanitizer build in ./build-asan (AddressSanitizer and UndefinedBehaviorSanitizer, with clang++ when it is
# there, which also builds the fuzz targets), then 30 s of each fuzz target, then the format check.
#   CINDER_FUZZ_SECONDS=N   seconds per fuzz target (0 leaves fuzzing out)
#   CINDER_SANITIZE=0       leaves the sanitizer build (and fuzzing) out
#   a C++ file that differs from .clang-format fails the run (scripts/format.sh formats the tree)
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
start=$SECONDS
failed=0
passed_total=0 failed_total=0 skipped_total=0

# Runs ctest in a build folder and lists the skipped tests plainly.
run_tests() {
  local dir=$1 log
  log=$(mktemp)
  echo "== tests in $dir"
  set +e
  (cd "$dir" && ctest --output-on-failure --parallel "$jobs" --timeout 300) 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  set -e
  local skipped
  skipped=$(grep -E '^\s+[0-9]+ - .*\(Skipped\)' "$log" | sed -E 's/^\s+[0-9]+ - //; s/ \(Skipped\)//' || true)
  if [ -n "$skipped" ]; then
    echo "== skipped in $dir ($(echo "$skipped" | wc -l)):"
    echo "$skipped" | sed 's/^/   skipped: /'
  else
    echo "== skipped in $dir: none"
  fi
  local summary
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1 || true)
  if [ -n "$summary" ]; then
    local nfail ntotal nskip
    nfail=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests? failed.*/\1/')
    ntotal=$(echo "$summary" | sed -E 's/.*out of ([0-9]+).*/\1/')
    nskip=$(printf '%s' "$skipped" | grep -c . || true)
    passed_total=$((passed_total + ntotal - nfail - nskip))
    failed_total=$((failed_total + nfail))
    skipped_total=$((skipped_total + nskip))
  fi
  rm -f "$log"
  return "$rc"
}

scripts/build.sh
run_tests build || failed=1
echo "== g++ build and tests: $((SECONDS - start)) s"

if [ "${CINDER_SANITIZE:-1}" != 0 ]; then
  cxx=""
  command -v clang++ >/dev/null && cxx=clang++
  [ -n "$cxx" ] || echo "== clang++ is not installed: the sanitizer build uses the default compiler, no fuzzing"
  if [ ! -f build-asan/CMakeCache.txt ]; then
    CXX=$cxx cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCINDER_SANITIZE=ON >/dev/null
  else
    cmake -S . -B build-asan >/dev/null
  fi
  cmake --build build-asan --parallel "$jobs"
  run_tests build-asan || failed=1
  echo "== sanitizer build and tests: $((SECONDS - start)) s"
  seconds=${CINDER_FUZZ_SECONDS:-30}
  if [ "$seconds" != 0 ] && [ -x build-asan/fuzz-ini ]; then
    echo "== fuzzing, $seconds s per target"
    scripts/fuzz.sh "$seconds" || failed=1
    echo "== fuzzing: $((SECONDS - start)) s"
  fi
fi

scripts/check-format.sh || failed=1

echo "== all: $((SECONDS - start)) s"
echo "tests: $passed_total passed, $failed_total failed, $skipped_total skipped"
exit $failed
