#!/usr/bin/env bash
# Runs felbonto.exe under Wine, standard input from /dev/null, and compares
# the console, the output file and the exit status byte for byte with the
# golden fixtures, adjusted as README.md here says.
#
#   end_to_end_wine.sh FELBONTO_EXE
set -u
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
golden=$here/../golden
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=${WINEPREFIX:-$work/prefix} WINEDEBUG=-all LANG=C
. "$here/../e2e_helpers.sh"

# Every LF not already preceded by CR becomes CR LF.
windows_line_ends() { perl -0777 -pe 's/(?<!\r)\n/\r\n/g' "$1"; }

# Runs inside $work/run; Wine's own complaints on standard error are not the
# program's.
run_tool() {
  (cd "$work/run" && "$wine" "$exe" "$@" </dev/null >"$work/console" 2>/dev/null)
  local status=$?
  : >"$work/stderr"
  return $status
}

mkdir "$work/run"
# The first start creates Wine's prefix, which takes a while; not a test.
"$wine" "$exe" </dev/null >/dev/null 2>&1

# run_case NAME CASE_DIR EXPECTED_CONSOLE EXPECTED_OUTPUT
run_case() {
  cp "$2/input" "$work/run/input"
  head -c 5000 /dev/zero >"$work/run/output"
  expect_run "$1" 0 "$3" input output
  expect_same "$1" "$4" "$work/run/output"
  expect_same "$1: input changed" "$2/input" "$work/run/input"
}

for name in typical not_lossless crlf_input malformed_lines empty_input; do
  { windows_line_ends "$golden/$name/console"; cat "$here/pause_text"; } \
    >"$work/expected_console"
  windows_line_ends "$golden/$name/output" >"$work/expected_output"
  run_case "$name" "$golden/$name" "$work/expected_console" \
    "$work/expected_output"
done
for dir in "$here"/*/; do
  [ -f "$dir/input" ] || continue
  run_case "windows $(basename "$dir")" "$dir" "$dir/console" "$dir/output"
done

message() { { printf '%s\r\n' "$1"; cat "$here/pause_text"; } >"$work/expected"; }

message 'Hasznalat: felbonto <inputfilename> <outputfilename>'
expect_run "no arguments" 1 "$work/expected"
expect_run "three arguments" 1 "$work/expected" a b c

cp "$golden/typical/input" "$work/run/input"
printf 'old content\n' >"$work/run/keep"
mkdir "$work/run/dir"
message 'Az input file nem nyithato meg!'
expect_run "missing input" 1 "$work/expected" missing keep
expect_run "directory as input" 1 "$work/expected" dir new
[ -e "$work/run/new" ] && fail "directory as input: output created"
expect_same "missing input: output changed" <(printf 'old content\n') "$work/run/keep"

message 'A file nem nyithato meg!'
expect_run "output in a missing directory" 1 "$work/expected" input 'nowhere\out'
expect_run "output is a directory" 1 "$work/expected" input dir

message 'Az input es az output file ugyanaz!'
expect_run "same path" 1 "$work/expected" input input
expect_run "another spelling" 1 "$work/expected" input 'dir\..\INPUT'
expect_same "same file: input changed" "$golden/typical/input" "$work/run/input"

# felbonto-kit.exe beside it: the pinned exercises, byte for byte as on
# Linux (standard output is written unchanged, line feeds and all).
kit=$(dirname "$exe")/felbonto-kit.exe
for fixture in "$here"/../generator/[123]-*; do
  name=$(basename "$fixture")
  level=${name%%-*}
  rest=${name#*-}
  case $rest in
    *-4294967295) target=${rest%-4294967295} seed=4294967295 count=1 ;;
    *) target=$rest seed=1 count=3 ;;
  esac
  "$wine" "$kit" generate --level "$level" --target "$target" --seed "$seed" \
    --count "$count" </dev/null >"$work/exercises" 2>/dev/null
  status=$?
  [ "$status" -eq 0 ] || fail "felbonto-kit $name: status $status"
  expect_same "felbonto-kit $name" "$fixture" "$work/exercises"
done

finish "Windows end-to-end"
