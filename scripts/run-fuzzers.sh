#!/usr/bin/env bash
# Runs the fuzz targets built by scripts/build-fuzzers.sh, one after another, each for SECONDS,
# at the lowest priority. Seeds come from the test fixtures, the shipped files and the regression
# corpus (fuzz/make_seeds.py); each target's grown corpus stays in build/fuzz/corpus/<target>,
# what it finds goes to build/fuzz/findings/<target>/, its output to build/fuzz/logs/<target>.log.
# A run counts as a hang past 5 s of the clock (FUZZ_TIMEOUT=N to change: on a machine busy with
# other work a target at the lowest priority may wait that long for the processor, notably the XLS
# target, which waits for its reader process). A line of figures per target ends the run.
#
#   [FUZZ_TIMEOUT=N] scripts/run-fuzzers.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/run-fuzzers.sh SECONDS [TARGET...]}
shift
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(text_import prn_import xls xlsx ods document zone_file wateq4f settings language)
fi
fuzz=build/fuzz
python3 fuzz/make_seeds.py "$fuzz/seeds" "$fuzz/bin"
# The readers write working copies and save with fsync: in memory that costs nothing.
export TMPDIR=/dev/shm/quelvane-fuzz-$$  # two runs side by side keep apart
mkdir -p "$TMPDIR"
printf '%-12s %10s %8s %8s %s\n' target executions coverage features findings
for target in "${targets[@]}"; do
  corpus=$fuzz/corpus/$target findings=$fuzz/findings/$target log=$fuzz/logs/$target.log
  mkdir -p "$corpus" "$findings" "$fuzz/logs"
  # A failing input stops the target (its reproducer is in findings); the next target still runs.
  ASAN_OPTIONS=detect_leaks=0 nice -n 19 "$fuzz/bin/fuzz_$target" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-5}" \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$fuzz/seeds/$target" \
    >"$log" 2>&1 || true
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo "?")
  printf '%-12s %10s %8s %8s %s\n' "$target" "$executions" "$coverage" "$features" "$(ls "$findings" | wc -l)"
done
rm -rf "$TMPDIR"
