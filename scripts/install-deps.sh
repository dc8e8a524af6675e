#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test, when any is missing.
set -eu
pkgs="build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
libcurl4-openssl-dev libinih-dev libzstd-dev nlohmann-json3-dev fonts-dejavu-core libgtest-dev libbenchmark-dev
libcpp-httplib-dev libmicrohttpd-dev libsqlite3-dev clang libclang-rt-14-dev clang-format"
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >/dev/null
