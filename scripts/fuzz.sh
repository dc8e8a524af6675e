#!/usr/bin/env bash
# Runs every libFuzzer target of the sanitizer build for SECONDS each (30 unless given), all at once, on the
# corpus kept in fuzz/corpus; the readers of outside input (the INI file, the leaderboard's reply) run for
# CINDER_FUZZ_LONG_SECONDS (60 unless set, never less than SECONDS). New inputs and any crash go under
# build-asan/fuzz-out, never into the tree.
# Prints the executions of each target; fails when any target finds a fault.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${CINDER_ASAN_BUILD:-build-asan}
long_seconds=${CINDER_FUZZ_LONG_SECONDS:-60}
[ "$long_seconds" -lt "$seconds" ] && long_seconds=$seconds
targets=(ini save room sprites sounds text reply svg)
long_targets=" ini reply "
out=$build/fuzz-out
rm -rf "$out"
mkdir -p "$out"
for t in "${targets[@]}"; do
  if [ ! -x "$build/fuzz-$t" ]; then
    echo "fuzz: $build/fuzz-$t is not built (the fuzz targets need clang++)"
    exit 1
  fi
done

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/$t/new" "$out/$t/crash"
  time=$seconds
  case "$long_targets" in *" $t "*) time=$long_seconds ;; esac
  "$build/fuzz-$t" -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/$t/crash/" "$out/$t/new" "fuzz/corpus/$t" >"$out/$t/log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t/log" | grep -o '[0-9]*$' || echo "?")
  time=$seconds
  case "$long_targets" in *" $t "*) time=$long_seconds ;; esac
  printf 'fuzz %-8s %-6s %12s executions in %ss\n' "$t" "$status" "$execs" "$time"
  if [ "$status" = FAILED ]; then
    grep -E 'property broken|ERROR: |SUMMARY|Test unit written' "$out/$t/log" | head -20
    echo "  (full log: $out/$t/log)"
  fi
done
exit $failed
