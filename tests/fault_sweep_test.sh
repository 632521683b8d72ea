#!/usr/bin/env bash
# Makes each I/O call of a run fail in turn (open, read, write, seek, close;
# with EIO, ENOSPC, EPIPE, EINTR, or a short write), over a few inputs, and
# checks every run: no hang and no crash; the input untouched; exit status 0
# only with the whole transcript and the whole output file; otherwise exit
# status 1, the output file a clean prefix of the right one, and a message
# last on the console unless the failed call was the console's own write.
#
#   fault_sweep_test.sh FELBONTO FAULT_SHIM GOLDEN_DIR
set -u
felbonto=$(realpath "$1")
shim=$(realpath "$2")
golden=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/e2e_helpers.sh"
cd "$work" || exit 1
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0

messages='Az input file nem nyithato meg!
A file nem nyithato meg!
Az input file olvasasa nem sikerult!
Az output file irasa nem sikerult!
Nincs eleg memoria!'

# run_with K KIND: one run with the K-th call failing; its status.
run_with() {
  rm -f "$work/calls"
  timeout 20 env LD_PRELOAD="$shim" FELBONTO_FAIL_CALL="$1" \
    FELBONTO_FAIL_KIND="$2" FELBONTO_CALL_LOG="$work/calls" \
    "$felbonto" input out </dev/null >console 2>stderr
}

is_prefix() {  # is_prefix PART WHOLE
  [ ! -e "$1" ] && return 0
  cmp -s -n "$(stat -c %s "$1")" "$1" "$2" &&
    [ "$(stat -c %s "$1")" -le "$(stat -c %s "$2")" ]
}

runs=0
for name in typical five_schemas crlf_input not_lossless; do
  case=$golden/$name
  cp "$case/input" input
  rm -f out
  run_with 0 EIO
  total=$(head -n 1 calls)
  for kind in EIO ENOSPC EPIPE EINTR SHORT; do
    for ((k = 1; k <= total; ++k)); do
      label="$name: call $k of $total fails with $kind"
      rm -f out
      run_with "$k" "$kind"
      status=$?
      runs=$((runs + 1))
      failed_call=$(sed -n 2p calls 2>/dev/null)
      label="$label ($failed_call)"
      cmp -s input "$case/input" || fail "$label: input changed"
      case $status in
        0)
          cmp -s out "$case/output" || fail "$label: status 0, output wrong"
          cmp -s console "$case/console" ||
            fail "$label: status 0, transcript wrong"
          ;;
        1)
          is_prefix out "$case/output" ||
            fail "$label: output is no clean prefix"
          last=$(tail -n 1 console)
          if ! grep -qxF -- "$last" <<<"$messages"; then
            case $failed_call in
              "write 1" | "close 1" | "fclose 1") ;;
              *) fail "$label: no message, last line: $last" ;;
            esac
          fi
          ;;
        124) fail "$label: hangs" ;;
        *) fail "$label: exit status $status" ;;
      esac
    done
  done
done
echo "$runs runs"
finish "fault sweep"
