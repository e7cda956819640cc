# Shared by the executable's shell tests: `check` runs the game and compares its exit status and
# what it wrote (stdout and stderr together) with what is expected; `finish` exits 1 if any failed.
failures=0

# check NAME STATUS TEXT COMMAND...: COMMAND exits with STATUS and its output holds TEXT.
check() {
    name=$1 status=$2 text=$3
    shift 3
    output=$("$@" 2>&1)
    got=$?
    if [ "$got" != "$status" ]; then
        echo "FAIL $name: exit status $got, expected $status"
        echo "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    elif ! printf '%s\n' "$output" | grep -qF -- "$text"; then
        echo "FAIL $name: no '$text' in the output"
        echo "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

# no_frames NAME: the last run stopped before its first frame (no summary line, see --summary).
no_frames() {
    case "$output" in
    *'"frames":'*)
        echo "FAIL $1: ran frames"
        failures=$((failures + 1))
        ;;
    esac
}

# expect NAME CONDITION...: a test(1) condition that must hold after a run.
expect() {
    name=$1
    shift
    if test "$@"; then
        echo "ok   $name"
    else
        echo "FAIL $name: test $*"
        failures=$((failures + 1))
    fi
}

finish() {
    [ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
}
