#!/usr/bin/env bash
# Checks a manual page against the program's own --help: groff and man find nothing to warn
# about, and the page's OPTIONS, COMMANDS and ARGUMENTS (and EXIT STATUS, where the help lists
# exit codes) name exactly the items of the help's sections of the same meaning, value names
# included. Usage: check_man_page.sh PAGE.1 PAGE.1.gz HELP-COMMAND...
# Exits 77 (skipped) when groff or man is missing, unless CI is set.
set -uo pipefail

page=$1
compressed=$2
shift 2

for tool in groff man col; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: scripts/install-deps.sh installs groff-base and man-db"
        [ -n "${CI:-}" ] && exit 1
        exit 77
    fi
done

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

export LC_ALL=C.UTF-8
warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff cannot format $page"
[ -z "$warnings" ] || fail "groff warns about $page:"$'\n'"$warnings"
warnings=$(MANWIDTH=80 man --warnings -l "$compressed" 2>&1 >/dev/null) ||
    fail "man cannot show $compressed"
[ -z "$warnings" ] || fail "man warns about $compressed:"$'\n'"$warnings"

help=$("$@") || fail "$* failed"

# The item names of one section, one a line, sorted: the text of each item's first line up to
# the description, with commas as blanks and <> dropped ("-h,--help" and "-h, --help" alike).
# Items stand at `indent` blanks, descriptions and further lines deeper; a line at no indent
# starts the next section.
items() {
    local text=$1 section=$2 indent=$3 numbers=${4:-}
    awk -v section="$section" -v indent="$indent" -v numbers="$numbers" '
        BEGIN { blanks = sprintf("%" indent "s", "") }
        $0 == section { inside = 1; next }
        inside && /^[^ ]/ { inside = 0 }
        inside && substr($0, 1, indent) == blanks && substr($0, indent + 1, 1) ~ /[^ ]/ {
            item = substr($0, indent + 1)
            sub(/  .*/, "", item)
            if (numbers != "") { sub(/[^0-9].*/, "", item) }
            gsub(/[<>]/, "", item)
            gsub(/, */, " ", item)
            print item
        }' <<<"$text" | sort -u
}

rendered=$(MANWIDTH=250 man -l "$compressed" 2>/dev/null | col -bx)

compare() {
    local what=$1 inHelp=$2 inPage=$3
    if [ "$inHelp" != "$inPage" ]; then
        fail "the $what differ; --help:"$'\n'"$inHelp"$'\n'"manual page:"$'\n'"$inPage"
    fi
}

compare options "$(items "$help" "Options:" 2)" "$(items "$rendered" "OPTIONS" 7)"
compare commands "$(items "$help" "Commands:" 2)" "$(items "$rendered" "COMMANDS" 7)"
compare arguments "$(items "$help" "Arguments:" 2)" "$(items "$rendered" "ARGUMENTS" 7)"
if grep -qx "Exit codes:" <<<"$help"; then
    compare "exit codes" "$(items "$help" "Exit codes:" 2 numbers)" \
        "$(items "$rendered" "EXIT STATUS" 7 numbers)"
fi
if [ -z "$(items "$help" "Options:" 2)" ]; then
    fail "no options found in the help of $*"
fi

[ "$failed" -eq 0 ] && echo "$page agrees with $*"
exit "$failed"
