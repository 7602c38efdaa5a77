#!/usr/bin/env bash
# Builds the fuzzers with clang in build-fuzz/ and runs each for the given number of seconds on
# a copy of its seed corpus, so the repository stays untouched: the setup-file reader and the
# settings file. Prints the executions, the corpus size and the crashes of each; exits non-zero
# when a fuzzer found a crash.
set -euo pipefail

seconds=${1:?usage: fuzz/run.sh <seconds per target>}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-fuzz"
# Target and seed folder.
targets=("fuzz_setupfile setupfile" "fuzz_settings settings")

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DQUELLAR_FUZZ=ON \
    -DQUELLAR_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target fuzz_setupfile fuzz_settings >"$build/build.log" 2>&1 ||
    { cat "$build/build.log"; exit 1; }

failed=0
for entry in "${targets[@]}"; do
    read -r target seeds <<<"$entry"
    work=$(mktemp -d)
    cp -r "$root/fuzz/corpus/$seeds" "$work/corpus"
    log="$work/fuzz.log"

    status=0
    "$build/fuzz/$target" "$work/corpus" -max_total_time="$seconds" -max_len=4096 \
        -timeout=10 -artifact_prefix="$work/" -print_final_stats=1 >"$log" 2>&1 || status=$?

    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    corpus=$(find "$work/corpus" -type f | wc -l)
    crashes=$(find "$work" -maxdepth 1 -type f \
        \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)

    echo "$target: ${seconds} s, executions: ${executions:-0}, corpus: ${corpus} files, crashes: ${crashes}"
    if [[ $status -ne 0 || $crashes -ne 0 ]]; then
        tail -n 40 "$log"
        echo "$target: failed (exit $status); artifacts kept in $work"
        failed=1
    else
        rm -rf "$work"
    fi
done
exit $failed
