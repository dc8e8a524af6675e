#!/bin/sh
# The built scenario runner, started in another folder, finds the assets; so does the installed one, which reads
# the installed copy (a room taken out of it is missed there) and never the source tree.
set -eu
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
script='room room1
print room
print count objplayer
'
fail() { echo "FAIL: $*"; exit 1; }

cd "$tmp"
out=$(printf '%s' "$script" | "$build/cinderholt-scenario" - 2>/dev/null) || fail "built runner: $out"
echo "$out" | grep -qx 'room = room1' || fail "built runner, from $tmp: $out"

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for f in bin/cinderholt bin/cinderholt-scenario share/cinderholt/assets/sprites/player.json \
         share/applications/cinderholt.desktop share/icons/hicolor/scalable/apps/cinderholt.svg; do
  [ -e "$tmp/prefix/$f" ] || fail "not installed: $f"
done
mkdir "$tmp/elsewhere" && cd "$tmp/elsewhere"
out=$(printf '%s' "$script" | "$tmp/prefix/bin/cinderholt-scenario" - 2>/dev/null) || fail "installed runner: $out"
echo "$out" | grep -qx 'room = room1' || fail "installed runner: $out"
echo "$out" | grep -qx 'count objplayer = 1' || fail "installed runner, room1 has no player: $out"

rm "$tmp/prefix/share/cinderholt/assets/rooms/room5.tmj"
out=$(printf '%s' "$script" | "$tmp/prefix/bin/cinderholt-scenario" - 2>/dev/null) && fail "a room missing from the install went unnoticed"
echo "$out" | grep -q "$tmp/prefix/share/cinderholt/assets/rooms/room5.tmj" || fail "not the installed assets: $out"
