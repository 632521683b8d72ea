#!/usr/bin/env bash
# What the environment can do to a run: read errors, too little memory, a
# pipe or FIFO named as both files, a closed or full console, a file size
# limit, and files saved as UTF-16. Each must end in the tool's own message
# and exit status, never in a hang, a signal or a verdict on half a file.
#
#   faults_test.sh FELBONTO IO_SHIM GOLDEN_DIR SANITIZED PYTHON3
#
# SANITIZED is 1 for a sanitizer build, whose runtime cannot live under a
# small address-space limit: the memory cases are skipped there.
set -u
felbonto=$(realpath "$1")
shim=$(realpath "$2")
golden=$(realpath "$3")
sanitized=$4
python3=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/e2e_helpers.sh"
cd "$work" || exit 1

# tool_env: settings for the program alone, not for the checks around it.
tool_env=
run_tool() {
  timeout 20 env $tool_env "$felbonto" "$@" </dev/null >"$work/console" \
    2>"$work/stderr"
}
message() { printf '%s\n' "$1" >"$work/expected"; }
typical=$golden/typical
cp "$typical/input" input

# A read error is no end of file: no verdict on what was read so far.
message 'Az input file olvasasa nem sikerult!'
expect_run "unreadable input" 1 expected /proc/self/mem out
[ -s out ] && fail "unreadable input: output is not empty"
# Sanitizer runtimes want to be the first library loaded; the shim is tiny.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0
tool_env="LD_PRELOAD=$shim FELBONTO_FAIL_READ_AFTER=9"
expect_run "read error part-way" 1 expected input out
tool_env=
expect_same "read error part-way: echo so far" <(head -c 9 input) out

if [ "$sanitized" != 1 ]; then
  # Sized before the matrices are built: the message comes at once.
  "$python3" -c 'print("\n".join("A%d" % i for i in range(5000)))' >wide
  (ulimit -v 200000; run_tool wide out)
  status=$?
  [ "$status" -eq 1 ] || fail "matrices too large: exit status $status"
  [ "$(tail -n 1 console)" = "Nincs eleg memoria!" ] ||
    fail "matrices too large: no message"
  expect_same "matrices too large: echo, no verdict" wide out
  # An endless name: the allocation itself fails.
  message 'Nincs eleg memoria!'
  (ulimit -v 100000; expect_run "endless input" 1 expected /dev/zero /dev/null)
fi

# The same pipe or FIFO as input and output would feed the tool its echo.
message 'Az input es az output file ugyanaz!'
mkfifo fifo
cat input >fifo &
expect_run "FIFO as both files" 1 expected fifo fifo
wait
cat input | timeout 20 "$felbonto" /dev/stdin /dev/stdin >console 2>stderr
status=$?
[ "$status" -eq 1 ] || fail "/dev/stdin as both files: exit status $status"
expect_same "/dev/stdin as both files" expected console

# A console that cannot be written: the output file is still finished.
(sleep 0.5; "$felbonto" input out </dev/null; echo $? >status) | true
[ "$(cat status)" = 1 ] || fail "closed console: exit status $(cat status)"
expect_same "closed console: output" "$typical/output" out
if [ -w /dev/full ]; then
  "$felbonto" input out </dev/null >/dev/full 2>stderr
  status=$?
  [ "$status" -eq 1 ] || fail "full console: exit status $status"
  expect_same "full console: output" "$typical/output" out
fi

# A size limit on files makes the output fail as a full disk does. The
# console goes through a pipe, which the limit does not touch.
"$python3" -c 'print("A,B\nB,C\n\n" + "B->C\n" * 2000, end="")' >long
(ulimit -f 4; exec "$felbonto" long out) </dev/null 2>stderr |
  cat >console
[ "$(tail -n 1 console)" = "Az output file irasa nem sikerult!" ] ||
  fail "file size limit: no message"
[ "$(stat -c %s out)" -le 4096 ] || fail "file size limit: output too long"

# UTF-16 reads as junk: refused before the output file is created.
message 'Az input file UTF-16 kodolasu, mentse ANSI vagy UTF-8 kodolassal!'
printf '\xff\xfeA\0,\0B\0\n\0' >utf16le
printf '\xfe\xff\0A\0,\0B\0\n' >utf16be
expect_run "UTF-16 little-endian" 1 expected utf16le new
expect_run "UTF-16 big-endian" 1 expected utf16be new
# Without a mark, as iconv -t UTF-16LE writes it: every other byte NUL.
printf 'A\0,\0B\0\n\0\n\0' >utf16le_bare
printf '\0A\0,\0B\0\n\0\n' >utf16be_bare
expect_run "UTF-16 little-endian without a mark" 1 expected utf16le_bare new
expect_run "UTF-16 big-endian without a mark" 1 expected utf16be_bare new
[ -e new ] && fail "UTF-16: output created"

# A standard stream that is one of the two files: the run would empty a file
# the shell appends to, or read its own transcript or warnings back. Each is
# refused before the output file is opened and before the input is read,
# and what the shell kept of either file stays. Columns: the redirection,
# the file it names, the stream that carries the message, and what that
# file holds afterwards ("kept", "kept+message", "message" or "empty").
printf 'earlier content\n' >earlier
while read -r redirect target stream after; do
  label="$redirect $target"
  cp "$typical/input" in.txt
  cp earlier out.txt
  case $target in
    out.txt) text='Az output file es a konzol ugyanaz!' ;;
    in.txt) text='Az input file es a konzol ugyanaz!' ;;
  esac
  case $redirect in 2*) text=${text/konzol/hibakimenet} ;; esac
  rm -f console stderr
  case $redirect in
    '>') "$felbonto" in.txt out.txt </dev/null >"$target" 2>stderr ;;
    '>>') "$felbonto" in.txt out.txt </dev/null >>"$target" 2>stderr ;;
    '2>') "$felbonto" in.txt out.txt </dev/null 2>"$target" >console ;;
    '2>>') "$felbonto" in.txt out.txt </dev/null 2>>"$target" >console ;;
  esac
  status=$?
  [ "$status" -eq 1 ] || fail "$label: exit status $status"
  [ "$target" = out.txt ] && kept=earlier || kept=$typical/input
  case $after in
    kept) cp "$kept" expected ;;
    kept+message) { cat "$kept"; printf '%s\n' "$text"; } >expected ;;
    message) printf '%s\n' "$text" >expected ;;
    empty) : >expected ;;
  esac
  expect_same "$label: the file" expected "$target"
  if [ "$stream" != file ]; then
    printf '%s\n' "$text" >expected
    expect_same "$label: the message" expected "$stream"
  fi
  [ "$target" = in.txt ] && expect_same "$label: the output file is untouched" earlier out.txt
done <<'CASES'
> out.txt file message
>> out.txt file kept+message
2> out.txt console empty
2>> out.txt console kept
> in.txt stderr empty
>> in.txt stderr kept
2> in.txt console empty
2>> in.txt console kept
CASES

# Both streams into the input: there is nowhere to say so without writing
# into it, so nothing is said, and nothing waits for a key.
for redirect in '>>' '>'; do
  cp "$typical/input" in.txt
  cp earlier out.txt
  if [ "$redirect" = '>>' ]; then
    "$felbonto" in.txt out.txt </dev/null >>in.txt 2>&1
    status=$?
    expected=$typical/input
  else
    "$felbonto" in.txt out.txt </dev/null >in.txt 2>&1
    status=$?
    expected=/dev/null
  fi
  [ "$status" -eq 1 ] || fail "$redirect in.txt 2>&1: exit status $status"
  expect_same "$redirect in.txt 2>&1: the input" "$expected" in.txt
  expect_same "$redirect in.txt 2>&1: the output file is untouched" earlier out.txt
done

finish "fault"
