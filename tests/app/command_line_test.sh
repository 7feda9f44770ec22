#!/bin/sh
# zev's command line, run as a user would: zev --version, zev --help and two wrong command
# lines, with their exit statuses. Usage: command_line_test.sh ZEV VERSION
zev=$1
version=$2
. "$(dirname "$0")/../support/checks.sh"

out=$("$zev" --version 2>/dev/null)
status=$?
[ "$status" -eq 0 ] || fail "zev --version exits with $status"
[ "$out" = "zev $version" ] || fail "zev --version prints '$out', expected 'zev $version'"

out=$("$zev" --help 2>/dev/null)
status=$?
[ "$status" -eq 0 ] || fail "zev --help exits with $status"
for item in "--version" "[FILE]"; do
    case $out in
    *"$item"*) ;;
    *) fail "zev --help does not mention $item: $out" ;;
    esac
done

err=$("$zev" --bogus 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "zev --bogus exits with $status, expected 2"
case $err in
*bogus*) ;;
*) fail "zev --bogus does not name the option on standard error: '$err'" ;;
esac

"$zev" a.zev b.zev >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "zev with two files exits with $status, expected 2"

finish
echo "zev's command line answers as documented"
