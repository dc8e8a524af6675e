#!/usr/bin/env bash
# Wall time from starting build/cinderholt to its first frame drawn (the logo), under a virtual X display.
# The game quits after that frame when CINDER_EXIT_AFTER_FIRST_FRAME is set. Usage: scripts/launch-time.sh [RUNS]
set -eu
cd "$(dirname "$0")/.."
runs="${1:-5}"
save_dir="$(mktemp -d)"
trap 'rm -rf "$save_dir"' EXIT
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    for k in $(seq "$1"); do
        start=$(date +%s%N)
        line=$(HOME="$2" XDG_DATA_HOME="$2" SDL_AUDIODRIVER=dummy CINDER_EXIT_AFTER_FIRST_FRAME=1 \
               build/cinderholt 2>/dev/null | grep "first frame at")
        first=$(echo "$line" | awk "{print \$4}")
        echo "launch to first frame: $(( (first - start) / 1000000 )) ms"
    done' _ "$runs" "$save_dir"
