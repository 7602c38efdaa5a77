#!/usr/bin/env bash
# Builds the setup-file fuzzer with clang in build-fuzz/ and runs it for the given number of
# seconds on a copy of the seed corpus, so the repository stays untouched. Prints the number of
# executions, the corpus size and the crashes; exits non-zero when the fuzzer found a crash.
set -euo pipefail

seconds=${1:?usage: fuzz/run.sh <seconds>}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-fuzz"

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DQUELLAR_FUZZ=ON \
    -DQUELLAR_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target fuzz_setupfile >"$build/build.log" 2>&1 ||
    { cat "$build/build.log"; exit 1; }

work=$(mktemp -d)
cp -r "$root/fuzz/corpus/setupfile" "$work/corpus"
log="$work/fuzz.log"

status=0
"$build/fuzz/fuzz_setupfile" "$work/corpus" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -artifact_prefix="$work/" -print_final_stats=1 >"$log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
corpus=$(find "$work/corpus" -type f | wc -l)
crashes=$(find "$work" -maxdepth 1 -type f \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)

echo "fuzz_setupfile: ${seconds} s, executions: ${executions:-0}, corpus: ${corpus} files, crashes: ${crashes}"
if [[ $status -ne 0 || $crashes -ne 0 ]]; then
    tail -n 40 "$log"
    echo "fuzz_setupfile: failed (exit $status); artifacts kept in $work"
    exit 1
fi
rm -rf "$work"
