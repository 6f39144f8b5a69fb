#!/bin/sh
# `make fuzz`: runs each libFuzzer target for SECONDS on a working corpus seeded from tests/fuzz/seeds,
# then prints per target: runs, new crashes and where the crash inputs are. Exit 1 when any target
# found a crash. Usage: tools/fuzz.sh BUILD_DIR SECONDS
set -u
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work="$build/fuzz"
status=0
summary=""

for pair in bridge_fuzzer:bridge scene_fuzzer:scene plist_fuzzer:plist promotion_fuzzer:promotion; do
  target=${pair%%:*}
  seeds=$root/tests/fuzz/seeds/${pair#*:}
  corpus="$work/corpus/$target"
  crashes="$work/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  before=$(find "$crashes" -type f | wc -l)
  log="$work/$target.log"
  # New inputs go to the working corpus; the committed seeds are read only. The bridge prints one
  # line per unparsable message by design: millions of them would only fill the disk.
  { "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$corpus" "$seeds" 2>&1; echo $? > "$log.status"; } |
    grep -v '^error: on line [0-9]*: ' > "$log"
  rc=$(cat "$log.status")
  rm -f "$log.status"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  after=$(find "$crashes" -type f | wc -l)
  new=$((after - before))
  if [ "$rc" -ne 0 ] && [ "$new" -eq 0 ]; then
    # Stopped without leaving an input (a build or start-up problem): show why.
    echo "fuzz: $target stopped with status $rc; see $log" >&2
    status=1
  fi
  [ "$new" -gt 0 ] && status=1
  line=$(printf '%-18s runs %-10s new crashes %-3s' "$target" "${runs:-?}" "$new")
  [ "$after" -gt 0 ] && line="$line crash inputs in $crashes"
  summary="$summary$line
"
done

printf '\nfuzz: %s seconds per target\n%s' "$seconds" "$summary"
exit $status
