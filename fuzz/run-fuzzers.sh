#!/bin/bash
# Runs every reader harness under libFuzzer for a set time and fails when any
# of them reports a finding (a crash, a sanitizer report, a timeout, a
# counter/walk disagreement). New corpus entries go to a scratch directory
# and findings to a findings directory, both in the build directory, so a run
# leaves the source tree as it was.
#
# Usage: fuzz/run-fuzzers.sh <fuzz build dir> [seconds per harness] [parallel runs]
set -u

build=${1:?usage: run-fuzzers.sh <fuzz build dir> [seconds] [jobs]}
seconds=${2:-60}
jobs=${3:-1}
source_dir=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$build" && pwd)
harnesses=$(cat "$build/fuzz/harnesses") || exit 1

# Longest input per harness: the census walk is cubic in the star size, so
# its inputs stay small enough that every run ends well within the timeout.
max_len() {
  case $1 in
    census|leda) echo 4096 ;;
    *) echo 2048 ;;
  esac
}

run() {
  local harness=$1
  local findings=$build/findings/$harness scratch=$build/scratch/$harness
  mkdir -p "$findings" "$scratch" "$build/logs"
  "$build/fuzz/fuzz_$harness" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$harness")" \
    -dict="$source_dir/dict/$harness.dict" -artifact_prefix="$findings/" \
    -close_fd_mask=3 -print_final_stats=1 \
    "$scratch" "$source_dir/corpus/$harness" >"$build/logs/$harness.log" 2>&1
  echo $? >"$build/logs/$harness.status"
}

for harness in $harnesses; do
  if [ ! -x "$build/fuzz/fuzz_$harness" ]; then
    echo "fuzz: $build/fuzz/fuzz_$harness is not built" >&2
    exit 1
  fi
  # Findings of an earlier run belong to an earlier tree.
  rm -rf "$build/logs/$harness.status" "$build/findings/$harness"
done

echo "fuzz: $seconds s per harness, $jobs at a time; logs in $build/logs"
for harness in $harnesses; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  echo "fuzz: running $harness"
  run "$harness" &
done
wait

failed=0
printf '%-18s %12s  %s\n' harness executions result
for harness in $harnesses; do
  log=$build/logs/$harness.log
  status=$(cat "$build/logs/$harness.status" 2>/dev/null || echo missing)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  findings=$(find "$build/findings/$harness" -type f | wc -l)
  result=ok
  if [ "$status" != 0 ] || [ "$findings" -gt 0 ] ||
     grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error:' -e 'ERROR: libFuzzer' "$log"; then
    result="FINDING (status $status, $findings file(s) in $build/findings/$harness, log $log)"
    failed=1
  fi
  printf '%-18s %12s  %s\n' "$harness" "${executions:-?}" "$result"
done
if [ "$failed" != 0 ]; then
  echo "fuzz: findings kept in $build/findings; replay one with $build/fuzz/fuzz_<harness> <file>"
  exit 1
fi
echo "fuzz: no findings"
