#!/usr/bin/env bash
# The bash completion of quellar-cli, loaded into bash with bash-completion as an interactive
# shell loads it, asked as readline asks: COMP_WORDS split at the word breaks, COMP_CWORD,
# COMP_LINE and COMP_POINT set, the function called, COMPREPLY read.
# Usage: completion_test.sh COMPLETION-FILE. Exits 77 (skipped) without bash-completion, unless
# CI is set.
set -uo pipefail

completion=$1
framework=/usr/share/bash-completion/bash_completion
if [[ ! -r $framework ]]; then
    echo "bash-completion is not installed: scripts/install-deps.sh installs it"
    [[ -n ${CI:-} ]] && exit 1
    exit 77
fi
# shellcheck disable=SC1090
source "$framework"
# shellcheck disable=SC1090
source "$completion"

# Outside of readline's own call compopt refuses to work; here it records what was asked of it.
compopt() {
    compopt_asked+=" $*"
}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch start.pwm OLD.PWM notes.txt trace.vcd
mkdir sets

# The words of `line` as readline gives them: split at blanks, and ":" and "=" words of their own.
split_words() {
    local line=$1 word
    COMP_WORDS=()
    for word in $line; do
        while [[ $word =~ ^([^:=]*)([:=])(.*)$ ]]; do
            [[ -n ${BASH_REMATCH[1]} ]] && COMP_WORDS+=("${BASH_REMATCH[1]}")
            COMP_WORDS+=("${BASH_REMATCH[2]}")
            word=${BASH_REMATCH[3]}
        done
        [[ -n $word ]] && COMP_WORDS+=("$word")
    done
    # A line ending in a blank is completing a new, empty word.
    [[ $line == *" " ]] && COMP_WORDS+=("")
}

# The completions of `line`, sorted, one a line.
completions() {
    local line=$1
    split_words "$line"
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    compopt_asked=""
    _quellar_cli quellar-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    {
        printf '%s\n' "${COMPREPLY[@]}"
        [[ $compopt_asked == *"-o nospace"* ]] && echo "(no space)"
    } | sort
}

failed=0
expect() {
    local line=$1 expected
    expected=$(printf '%s\n' "${@:2}" | sort)
    local got
    got=$(completions "$line")
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '$line' completes to:"$'\n'"$got"$'\n'"expected:"$'\n'"$expected"
        failed=1
    fi
}

complete -p quellar-cli >/dev/null || { echo "FAIL: no completion for quellar-cli"; failed=1; }

expect "quellar-cli " upload coil off figures ports timing
expect "quellar-cli f" figures
expect "quellar-cli --p" --pcb --port
expect "quellar-cli --" --help --lpt --pcb --port --vcd --lang --version
expect "quellar-cli off --" --help --lpt --pcb --port --vcd --lang
expect "quellar-cli --pcb " 32 40
expect "quellar-cli off --lang " hu en
expect "quellar-cli --lang=e" en
expect "quellar-cli --port " auto sim ppdev ppdev: direct record:
# A value that goes on after its colon gets no blank after it.
expect "quellar-cli --port r" record: "(no space)"
expect "quellar-cli --port record:st" start.pwm "(no space)"
expect "quellar-cli --port record:se" sets/ "(no space)"
expect "quellar-cli --lpt 0x3" 0x378 0x3BC
expect "quellar-cli upload " start.pwm OLD.PWM sets
expect "quellar-cli --port sim figures s" start.pwm sets
expect "quellar-cli upload start.pwm " ""
expect "quellar-cli coil " X Y Z
expect "quellar-cli coil y" Y
expect "quellar-cli --pcb 32 coil X " L1 L2 L3 L4 off
expect "quellar-cli coil X L1 " ""
expect "quellar-cli --vcd tr" trace.vcd
expect "quellar-cli ports " ""
expect "quellar-cli timing --s" --seconds
expect "quellar-cli timing --seconds 5 " ""

[[ $failed -eq 0 ]] && echo "the completion of quellar-cli gives what it should"
exit "$failed"
