#!/usr/bin/env bash
# A large input with long names and many lines: the run completes, the echo
# is the whole input and the verdict comes out. Prints the time of each size,
# so the growth with the input's size can be read off.
#
#   large_input_test.sh FELBONTO PYTHON3 MEGABYTES...
set -euo pipefail
felbonto=$(realpath "$1")
python3=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for megabytes in "$@"; do
  # Two schemas over three 1000-byte names, then dependency lines of about
  # 2 kB each: every line is one equate step on a two-row matrix.
  "$python3" - "$megabytes" >"$work/input" <<'PY'
import sys
size = int(sys.argv[1]) * 1000 * 1000
a, b, c = ("A" * 1000, "B" * 1000, "C" * 1000)
out = sys.stdout
out.write(f"{a},{b}\n{b},{c}\n\n")
line = f"{b}->{c}\n"
out.write(line * (size // len(line)))
PY
  start=$(date +%s.%N)
  "$felbonto" "$work/input" "$work/output" </dev/null >"$work/console"
  end=$(date +%s.%N)
  cmp -s -n "$(stat -c %s "$work/input")" "$work/input" "$work/output" ||
    { echo "FAIL: echo differs from the input"; exit 1; }
  [ "$(tail -c 17 "$work/console")" = "vesztesegmentes" ] ||
    { echo "FAIL: no verdict"; exit 1; }
  printf '%s MB input: %.2f s, console %s bytes\n' "$megabytes" \
    "$(awk "BEGIN { print $end - $start }")" "$(stat -c %s "$work/console")"
done
