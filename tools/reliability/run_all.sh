#!/bin/sh
# `make reliability`: every long check in turn, each printing its figure line; exit 1 when any bar
# is missed (the remaining checks still run). Figures also go to $BUILD/reliability.txt.
set -u
here=$(cd "$(dirname "$0")" && pwd)
out="${BUILD:-build}/reliability.txt"
mkdir -p "$(dirname "$out")"
: > "$out"
status=0
for check in kill_trials shared_store missing_assets soak bad_input sanitized_autoplay fuzz; do
  python3 "$here/$check.py" > "$out.line" || status=1
  cat "$out.line"
  cat "$out.line" >> "$out"
done
rm -f "$out.line"
echo "reliability: figures in $out"
exit $status
