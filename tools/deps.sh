#!/bin/sh
# Installs the Debian packages that building, playing and testing need.
# As root it runs apt-get; otherwise it prints the exact command and stops.
set -eu

PACKAGES="build-essential cmake pkg-config clang libclang-rt-14-dev
libgtest-dev libgmock-dev libbenchmark-dev
libsqlite3-dev libjansson-dev libtinyxml2-dev libstb-dev libchipmunk-dev
flatbuffers-compiler libflatbuffers-dev libcurl4-openssl-dev
libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
zlib1g-dev libavcodec-dev libavformat-dev libswscale-dev libswresample-dev libavutil-dev gnuplot-nox
openjdk-17-jdk-headless
librsvg2-bin sox libsox-fmt-mp3 espeak-ng lame
xvfb xauth x11-apps python3"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends$missing" >&2
  exit 1
fi
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing
