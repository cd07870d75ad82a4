#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, several at a time and at low priority so the
# machine stays usable. Each target grows its own working corpus from the seeds in fuzz/corpus/<name>/;
# a crash, hang or sanitizer report leaves its input under <build>/fuzz-artifacts/<name>/ and fails the run.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS_EACH] [PARALLEL_TARGETS] [NAME...]  (no names: every target)
set -euo pipefail

build=$(realpath "$1")
seconds=${2:-60}
jobs=${3:-5}
shift $(( $# < 3 ? $# : 3 ))
root=$(realpath "$(dirname "$0")/..")
logs="$build/fuzz-logs"
mkdir -p "$logs"

run_one() {
    local target=$1 name=${1#fuzz_}
    local corpus="$build/fuzz-corpus/$name" artifacts="$build/fuzz-artifacts/$name/"
    mkdir -p "$corpus" "$artifacts"
    cp -n "$root/fuzz/corpus/$name/"* "$corpus/" 2>/dev/null || true
    GLYPHORA_ASSETS="$root/assets" nice -n 10 "$build/bin/$target" "$corpus" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts" >"$logs/$name.log" 2>&1
}
export -f run_one
export build root logs seconds

if [ $# -gt 0 ]; then
    targets=$(printf 'fuzz_%s ' "$@")
else
    targets=$(cd "$build/bin" && ls fuzz_*)
fi
status=0
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {}' || status=$?

printf '%-16s %10s %8s %10s  %s\n' target runs seconds "execs/s" result
for target in $targets; do
    name=${target#fuzz_}
    log="$logs/$name.log"
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}' || true)
    time=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | awk '{print $5}' || true)
    result=ok
    grep -q '^==[0-9]*==ERROR\|^SUMMARY\|fuzz expectation failed\|deadly signal\|ALARM: working on the last Unit' "$log" && result="FAILED (see $log)"
    [ -z "$runs" ] && result="FAILED (see $log)"
    rate=$([ -n "$time" ] && [ "$time" -gt 0 ] && echo $(( ${runs:-0} / time )) || echo -)
    printf '%-16s %10s %8s %10s  %s\n' "$name" "${runs:--}" "${time:--}" "$rate" "$result"
    [ "$result" = ok ] || status=1
done
exit $status
