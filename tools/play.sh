#!/bin/sh
# `make play`: a window when there is a display, otherwise a headless play-through that writes frames.
set -eu
BUILD=${1:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD/bin/chalkwick"
fi
FRAMES="$BUILD/play-frames"
STATE="$BUILD/play-state"
rm -rf "$FRAMES"
mkdir -p "$FRAMES" "$STATE"
echo "No display found: playing headless."
"$BUILD/bin/chalkwick" --headless --autoplay --state "$STATE" --frames "$FRAMES" --every 0.5 --dump "$BUILD/play-dump.json"
echo "Frames of the play-through are in $FRAMES (final state: $BUILD/play-dump.json)."
