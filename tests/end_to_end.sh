#!/usr/bin/env bash
# Runs the real binary with standard input from /dev/null and compares its
# console, its output file and its exit status byte for byte.
#
#   end_to_end.sh FELBONTO GOLDEN_DIR
#
# Every directory of GOLDEN_DIR with an `input` is one run: `console` and
# `output` hold what the run must print and write. The failure paths follow.
set -u
felbonto=$(realpath "$1")
golden=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/e2e_helpers.sh"

run_tool() { "$felbonto" "$@" </dev/null >"$work/console" 2>"$work/stderr"; }

for dir in "$golden"/*/; do
  name=$(basename "$dir")
  [ -f "$dir/input" ] || continue
  cp "$dir/input" "$work/input"
  # An old, longer output file must be truncated.
  head -c 5000 /dev/zero >"$work/output"
  expected_stderr=$dir/stderr expect_run "$name" 0 "$dir/console" \
    "$work/input" "$work/output"
  expect_same "$name" "$dir/output" "$work/output"
  expect_same "$name: input changed" "$dir/input" "$work/input"
done

message() { printf '%s\n' "$1" >"$work/expected"; }

message 'Hasznalat: felbonto <inputfilename> <outputfilename>'
mkdir "$work/args" && cd "$work/args" || exit 1
expect_run "no arguments" 1 "$work/expected"
expect_run "one argument" 1 "$work/expected" a
expect_run "three arguments" 1 "$work/expected" a b c
[ -z "$(ls -A "$work/args")" ] || fail "a usage error created a file"
cd "$work" || exit 1

typical=$golden/typical
cp "$typical/input" "$work/input"
printf 'old content\n' >"$work/keep"

message 'Az input file nem nyithato meg!'
expect_run "missing input" 1 "$work/expected" "$work/missing" "$work/keep"
mkdir "$work/dir"
expect_run "directory as input" 1 "$work/expected" "$work/dir" "$work/new"
[ -e "$work/new" ] && fail "directory as input: output created"
expect_same "missing input: output changed" <(printf 'old content\n') "$work/keep"

message 'A file nem nyithato meg!'
expect_run "output in a missing directory" 1 "$work/expected" \
  "$work/input" "$work/nowhere/out"
expect_run "output is a directory" 1 "$work/expected" "$work/input" "$work/dir"

message 'Az input es az output file ugyanaz!'
ln "$work/input" "$work/hardlink"
ln -s "$work/input" "$work/symlink"
expect_run "same path" 1 "$work/expected" "$work/input" "$work/input"
expect_run "another spelling" 1 "$work/expected" "$work/input" "$work/dir/../input"
expect_run "hard link" 1 "$work/expected" "$work/input" "$work/hardlink"
expect_run "symbolic link" 1 "$work/expected" "$work/symlink" "$work/input"
expect_same "same file: input changed" "$typical/input" "$work/input"

if [ -w /dev/full ]; then
  cat "$typical/console" - <<<'Az output file irasa nem sikerult!' >"$work/expected"
  expect_run "full disk" 1 "$work/expected" "$work/input" /dev/full
fi

# Started with standard descriptors closed, as a daemon or a cron job may
# start it: neither file may take descriptor 0, 1 or 2, so the output file
# holds the echo and the verdict and nothing of the console.
for closed in '<&-' '>&-' '2>&-' '<&- >&- 2>&-'; do
  rm -f "$work/closed"
  eval '"$felbonto" "$work/input" "$work/closed"' "$closed"
  status=$?
  [ "$status" -eq 0 ] || fail "closed $closed: exit status $status"
  expect_same "closed $closed: output" "$typical/output" "$work/closed"
done

# The console or the warnings going into the output file would overwrite
# the echo and the verdict: refused, with status 1.
printf 'Az output file es a konzol ugyanaz!\n' >"$work/expected"
"$felbonto" "$work/input" "$work/same" </dev/null >"$work/same" 2>/dev/null
status=$?
[ "$status" -eq 1 ] || fail "transcript into the output file: status $status"
expect_same "transcript into the output file" "$work/expected" "$work/same"
"$felbonto" "$work/input" /dev/stdout </dev/null >"$work/same" 2>/dev/null
status=$?
[ "$status" -eq 1 ] || fail "/dev/stdout as the output: status $status"
expect_same "/dev/stdout as the output" "$work/expected" "$work/same"
printf 'Az output file es a hibakimenet ugyanaz!\n' >"$work/expected"
"$felbonto" "$work/input" "$work/same" </dev/null >"$work/console" 2>"$work/same"
status=$?
[ "$status" -eq 1 ] || fail "warnings into the output file: status $status"
expect_same "warnings into the output file" "$work/expected" "$work/console"
[ -s "$work/same" ] && fail "warnings into the output file: the file holds text"
# A device is no file: /dev/null as the output with the console there too.
"$felbonto" "$work/input" /dev/null </dev/null >/dev/null 2>&1 ||
  fail "/dev/null as output and console: refused"

finish end-to-end
