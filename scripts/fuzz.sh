#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang with libFuzzer, AddressSanitizer and UBSan) into
# build-asan/, the sanitizer build the model tests use too (scripts/configure-sanitizer.sh),
# and runs each for a given time. Every run begins by executing the target's whole
# seed corpus (fuzz/<target>/seeds/), then mutates.
#
#   scripts/fuzz.sh [-t SECONDS] [-j JOBS] [-l] [TARGET...]
#
#   -t SECONDS  time per target (default 60); 0 only runs the seeds
#   -j JOBS     targets run at the same time (default 1), one core each
#   -l          list the targets and stop
#   TARGET      names without "fuzz_" (default: every target)
#
# What a run keeps, under build-asan/: the inputs it found interesting in corpus/<target>/ (the
# seeds stay as they are; a later run goes on from there), inputs that crashed, leaked, hung or
# broke a check in findings/<target>/, the fuzzer's output in logs/<target>.log (ASAN_BUILD_DIR
# names another folder). The last lines give each target's executions. Exits 1 when any target
# found something.
set -euo pipefail
cd "$(dirname "$0")/.."
export LANG=C.UTF-8

seconds=60
jobs=1
list=0
while getopts "t:j:l" option; do
    case $option in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    l) list=1 ;;
    *) sed -n '2,17p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

all=$(sed -n 's/^tv_add_fuzz_target(\([a-z_]*\) .*/\1/p' fuzz/CMakeLists.txt)
if ((list)); then
    echo "$all"
    exit 0
fi
targets=("$@")
((${#targets[@]})) || mapfile -t targets <<<"$all"
for t in "${targets[@]}"; do
    grep -qx "$t" <<<"$all" || { echo "fuzz.sh: no target $t (see -l)" >&2; exit 2; }
done

BUILD_DIR="${ASAN_BUILD_DIR:-build-asan}"
# Only the targets and the libraries they link are compiled.
bash scripts/configure-sanitizer.sh "$BUILD_DIR"
cmake --build "$BUILD_DIR" --target $(printf 'fuzz_%s ' "${targets[@]}") -j "${JOBS:-$(nproc)}"

mkdir -p "$BUILD_DIR/logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# The font and image libraries keep caches for the life of the process.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}"

# Runs one target; its status ("ok" or "FOUND") goes to logs/<target>.status.
run_target() {
    local t=$1
    local corpus="$BUILD_DIR/corpus/$t" findings="$BUILD_DIR/findings/$t" log="$BUILD_DIR/logs/$t.log"
    mkdir -p "$corpus" "$findings"
    local limits=(-timeout=10 -rss_limit_mb=2048 -max_len=16384 -artifact_prefix="$findings/" -print_final_stats=1)
    # fuzz/<target>/options: the target's own flags, which win (a larger -max_len for whole files).
    local options=()
    if [[ -f fuzz/$t/options ]]; then read -ra options <"fuzz/$t/options" || true; fi
    limits+=("${options[@]}")
    local status=ok
    if ((seconds == 0)); then
        "$BUILD_DIR/fuzz/fuzz_$t" "${limits[@]}" -runs=0 "fuzz/$t/seeds" >"$log" 2>&1 || status=FOUND
    else
        "$BUILD_DIR/fuzz/fuzz_$t" "${limits[@]}" -max_total_time="$seconds" "$corpus" "fuzz/$t/seeds" \
            >"$log" 2>&1 || status=FOUND
    fi
    echo "$status" >"$BUILD_DIR/logs/$t.status"
}

running=0
for t in "${targets[@]}"; do
    run_target "$t" &
    running=$((running + 1))
    if ((running >= jobs)); then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

failed=0
printf '%-16s %14s %10s  %s\n' target executions "per second" result
for t in "${targets[@]}"; do
    log="$BUILD_DIR/logs/$t.log"
    status=$(cat "$BUILD_DIR/logs/$t.status" 2>/dev/null || echo FOUND)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    printf '%-16s %14s %10s  %s\n' "$t" "${runs:-?}" "${rate:-?}" "$status"
    if [[ $status != ok ]]; then
        failed=1
        grep -m1 -E 'ERROR: |fuzz check failed|Assertion failure|runtime error' "$log" | sed 's/^/    /' || true
        echo "    see $log and $BUILD_DIR/findings/$t/" >&2
    fi
done
exit $failed
