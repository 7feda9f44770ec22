# Shared by the shell tests: fail records a failed check and goes on, need stops at once
# when a command the test needs is missing, finish ends a failed test.
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
need() {
    command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (Debian package $2)"; exit 1; }
}
finish() {
    [ "$failures" -eq 0 ] || exit 1
}
