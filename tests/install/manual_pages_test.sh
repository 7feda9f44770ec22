#!/bin/sh
# The manual pages and the README keep up with the programs: every option that
# `zev-calc --help` lists is in the synopsis and the options of zev-calc(1) and in the
# README's usage block of zev-calc, and every option of `zev --help` is in zev(1).
# Usage: manual_pages_test.sh SOURCE-FOLDER ZEV-CALC [ZEV]
source=$1
calc=$2
zev=$3
. "$(dirname "$0")/../support/checks.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The long options (--name) of a help text, one a line.
options() {
    grep -o -- '--[a-z][a-z-]*' | sort -u
}

# A section of a manual page with roff's escaped dashes as plain ones: from the line
# ".SH NAME" to the next section.
section() {
    sed -n "/^\\.SH $2\$/,/^\\.SH /p" "$1" | sed 's/\\-/-/g'
}

# Checks that every option of a program's help is in a section of its manual page.
check_page() {
    program=$1
    page=$2
    help=$3
    [ -s "$help" ] || { fail "$program --help printed nothing"; return; }
    for name in SYNOPSIS OPTIONS; do
        section "$page" "$name" >"$scratch/section"
        [ -s "$scratch/section" ] || fail "$page has no section $name"
        for option in $(options <"$help"); do
            grep -q -- "$option\\b" "$scratch/section" ||
                fail "$option of $program --help is not in the $name of $page"
        done
    done
}

"$calc" --help >"$scratch/calc.help" 2>&1 || fail "zev-calc --help failed: $(cat "$scratch/calc.help")"
check_page zev-calc "$source/data/man/zev-calc.1.in" "$scratch/calc.help"
[ "$(options <"$scratch/calc.help" | wc -l)" -ge 10 ] ||
    fail "zev-calc --help lists too few options to be read: $(cat "$scratch/calc.help")"

# The README's usage block: the lines from "zev-calc [" to the end of the code block.
sed -n '/^zev-calc \[/,/^```/p' "$source/README.md" >"$scratch/usage"
[ -s "$scratch/usage" ] || fail "README.md has no usage block of zev-calc"
for option in $(options <"$scratch/calc.help"); do
    case $option in
    --help | --version) ;; # told in the text after the block
    *) grep -q -- "$option\\b" "$scratch/usage" || fail "$option is not in the README's usage block" ;;
    esac
done

if [ -n "$zev" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$zev" --help >"$scratch/zev.help" 2>&1 ||
        fail "zev --help failed: $(cat "$scratch/zev.help")"
    check_page zev "$source/data/man/zev.1.in" "$scratch/zev.help"
fi

finish
echo "the manual pages and the README list every option of zev-calc and zev"
