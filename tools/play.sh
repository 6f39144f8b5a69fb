#!/bin/sh
# `make play`: a window when there is a display, otherwise a headless play-through that writes frames
# and a video of them with the game's sound.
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
VIDEO="$BUILD/play.mp4"
"$BUILD/bin/chalkwick" --headless --autoplay --state "$STATE" --frames "$FRAMES" --every 0.5 --video "$VIDEO" \
  --dump "$BUILD/play-dump.json"
echo "Frames of the play-through are in $FRAMES, its video (with sound) is $VIDEO (final state: $BUILD/play-dump.json)."
