#!/usr/bin/env bash
# Checks the C++ files of the tree against .clang-format (build folders left out). Exits 1 when a file differs,
# unless CINDER_FORMAT_WARN_ONLY=1, which only prints the files. Without clang-format it says so and passes.
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is not installed; not checked"
  exit 0
fi
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- '*.cpp' '*.hpp' '*.h' '*.cc'
  else
    find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.cc' \) \
      -print | sed 's|^\./||'
  fi
}
mapfile -t files < <(list_sources | grep -vE '^build[^/]*/' | while read -r f; do [ -f "$f" ] && echo "$f"; done | sort)
# One clang-format per processor: each prints the name of a file that differs.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 8 -P "$(nproc)" sh -c 'for f; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh |
  sort)
if [ ${#bad[@]} -eq 0 ]; then
  echo "format: ${#files[@]} files follow .clang-format"
  exit 0
fi
echo "format: ${#bad[@]} of ${#files[@]} files differ from .clang-format:"
printf '  %s\n' "${bad[@]}"
if [ "${CINDER_FORMAT_WARN_ONLY:-0}" = 1 ]; then
  echo "format: warning only (CINDER_FORMAT_WARN_ONLY=1)"
  exit 0
fi
exit 1
