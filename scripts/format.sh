#!/usr/bin/env bash
# Formats every C++ file of the tree with .clang-format (build folders left out), the files the test run checks.
set -eu
cd "$(dirname "$0")/.."
git ls-files --cached --others --exclude-standard -- '*.cpp' '*.hpp' '*.h' '*.cc' | grep -vE '^build[^/]*/' |
  while read -r f; do [ -f "$f" ] && echo "$f"; done | xargs -r clang-format -i
