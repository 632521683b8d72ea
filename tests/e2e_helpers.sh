# Shared by the end-to-end scripts: sourced, not run. The sourcing script
# sets `work` (a scratch directory) and defines `run_tool ARGS...`, which
# runs the program with standard input from /dev/null, its console into
# $work/console and its standard error into $work/stderr.
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect_same LABEL EXPECTED_FILE ACTUAL_FILE
expect_same() {
  cmp -s "$2" "$3" || {
    fail "$1: $3 differs from $2"
    diff <(od -c "$2") <(od -c "$3") | head -10
  }
}

# expect_run NAME STATUS EXPECTED_CONSOLE_FILE ARGS...
# The console and the exit status must be as expected; standard error must
# match $expected_stderr when that is set, and be empty otherwise.
expect_run() {
  local name=$1 status=$2 expected=$3
  shift 3
  run_tool "$@"
  local actual=$?
  [ "$actual" -eq "$status" ] || fail "$name: exit status $actual, expected $status"
  expect_same "$name: console" "$expected" "$work/console"
  if [ -n "${expected_stderr:-}" ]; then
    expect_same "$name: standard error" "$expected_stderr" "$work/stderr"
  elif [ -s "$work/stderr" ]; then
    fail "$name: wrote to standard error"
  fi
  return 0
}

# finish WHAT: the summary line and the exit status.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures $1 check(s) failed"
    exit 1
  fi
  echo "all $1 checks passed"
}
