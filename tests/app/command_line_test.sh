#!/bin/sh
# zev's command line, run as a user would: zev --version, zev --help and wrong command lines,
# with their outputs and exit statuses. They are answered without a display: every run here
# has no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM (which CTest sets to offscreen for the
# window tests), as on a text console or over ssh.
# Last, a start with refused rule files, offscreen.
# Usage: command_line_test.sh ZEV VERSION
zev=$1
version=$2
. "$(dirname "$0")/../support/checks.sh"

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$zev" "$@"
}

# Standard output and status of a run; standard error goes to $scratch/err.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
check() {
    expected_status=$1
    expected_out=$2
    shift 2
    out=$(run "$@" 2>"$scratch/err")
    status=$?
    [ "$status" -eq "$expected_status" ] ||
        fail "zev $* exits with $status, expected $expected_status; standard error: $(cat "$scratch/err")"
    [ "$out" = "$expected_out" ] || fail "zev $* prints
$out
expected
$expected_out"
}

help="Usage: $zev [options] [FILE]
ZEV compares the income and the pension of an employee, a sole trader and the owner of a one-person company over a working life and the retirement after it.

Options:
  -h, --help     Displays help on commandline options.
  -v, --version  Displays version information.

Arguments:
  FILE           A scenario file (*.zev)."

# The version, then the licence in the GNU programs' words.
version_text="zev $version
Copyright (C) 2026 the developers of ZEV
License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law."
check 0 "$version_text" --version
check 0 "$version_text" -v
check 0 "$help" --help
check 0 "$help" -h
# Help and version win over a file; Qt's own options are taken out as the program would.
check 0 "$help" plan.zev --help
check 0 "$version_text" -platform offscreen --version
check 0 "$version_text" --style=fusion -reverse --version

# Wrong command lines: nothing on standard output, the reason on standard error, status 2.
check 2 "" --bogus
grep -qx "Unknown option 'bogus'." "$scratch/err" ||
    fail "zev --bogus does not name the option: $(cat "$scratch/err")"
grep -qx "Try 'zev --help' for more information." "$scratch/err" ||
    fail "zev --bogus does not point to --help: $(cat "$scratch/err")"
check 2 "" a.zev b.zev
grep -qx "Only one FILE can be opened, not 2." "$scratch/err" ||
    fail "zev a.zev b.zev does not say why it is refused: $(cat "$scratch/err")"


# Refused rule files in the user's folders (zev/rules and the folder of earlier versions)
# are reported without holding up the start: the program started offscreen quits on its own
# once its main window is shown.
for rules in "$scratch/data/zev/rules" "$scratch/data/ZEV/ZEV - Tervanik/rules"; do
    mkdir -p "$rules"
    for n in 1 2 3; do
        printf '{"format": "zev-rules"}' >"$rules/zle-$n.json"
    done
done
env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$scratch/data" QT_QPA_PLATFORM=offscreen \
    ZEV_QUIT_AFTER_START=1 timeout 60 "$zev" >/dev/null 2>"$scratch/err"
status=$?
[ "$status" -eq 0 ] ||
    fail "zev with refused rule files does not finish its start (status $status): $(cat "$scratch/err")"

finish
echo "zev's command line answers as documented, without a display"
