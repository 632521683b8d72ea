#!/usr/bin/env bash
# Runs the fuzzer for a bounded time from the seed corpus and the golden
# inputs; fails on any finding and leaves it in fuzz-findings/.
#
#   fuzz/run.sh FUZZER SECONDS
set -euo pipefail
fuzzer=$(realpath "$1")
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$root"/fuzz/seeds/*.in "$corpus"/
for dir in "$root"/tests/golden/*/; do
  [ -f "$dir/input" ] && cp "$dir/input" "$corpus/golden_$(basename "$dir").in"
done
cp "$root"/tests/fuzz_findings/*.in "$corpus"/ 2>/dev/null || true
mkdir -p fuzz-findings
# -timeout flags an input that runs too long.
"$fuzzer" -dict="$root/fuzz/felbonto.dict" -max_len=512 -timeout=30 \
  -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix=fuzz-findings/ "$corpus"
