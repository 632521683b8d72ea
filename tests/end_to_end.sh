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

finish end-to-end
