#!/bin/sh
# Installs the Debian packages that building, playing and testing need; `deps.sh fuzz` adds the
# fuzzing compiler (clang, libFuzzer), which only `make fuzz` needs.
# As root it runs apt-get; otherwise it prints the exact command and stops. When another install is
# running (a second make, an unattended upgrade) it waits for it instead of failing on the lock.
set -eu

PACKAGES="build-essential cmake pkg-config
libgtest-dev libgmock-dev libbenchmark-dev
libsqlite3-dev libjansson-dev libtinyxml2-dev libstb-dev libchipmunk-dev
flatbuffers-compiler libflatbuffers-dev libcurl4-openssl-dev
libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
zlib1g-dev libavcodec-dev libavformat-dev libswscale-dev libswresample-dev libavutil-dev gnuplot-nox
openjdk-17-jdk-headless
librsvg2-bin sox libsox-fmt-mp3 espeak-ng lame
xvfb xauth x11-apps python3
desktop-file-utils appstream"
FUZZ_PACKAGES="clang libclang-rt-14-dev"

[ "${1:-}" = "fuzz" ] && PACKAGES=$FUZZ_PACKAGES

missing_packages() {
  missing=""
  for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
      missing="$missing $p"
    fi
  done
  echo "$missing"
}

missing=$(missing_packages)
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends$missing" >&2
  exit 1
fi

# Two of our own installs (make play and make test started together) take turns; the second then
# finds the packages there.
lock="${TMPDIR:-/tmp}/chalkwick-deps.lock"
exec 9>"$lock"
if command -v flock > /dev/null 2>&1; then
  flock 9
  missing=$(missing_packages)
  [ -z "$missing" ] && exit 0
fi

# apt-get waits this long for a lock held by anyone else (another apt, dpkg or upgrade).
WAIT=600
APT="apt-get -q -o DPkg::Lock::Timeout=$WAIT"
export DEBIAN_FRONTEND=noninteractive
echo "Installing:$missing"
# The package lists' lock is not covered by the timeout on every apt version: retry while it is held.
tries=0
until $APT update; do
  tries=$((tries + 1))
  [ $tries -ge $((WAIT / 10)) ] && exit 1
  echo "deps: apt-get update failed (another install running?); trying again in 10 s" >&2
  sleep 10
done
# shellcheck disable=SC2086
$APT install -y --no-install-recommends $missing
