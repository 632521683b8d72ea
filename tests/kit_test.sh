#!/usr/bin/env bash
# felbonto-kit through the real binary: `generate` against the pinned
# exercises, and every usage error (status 2, one line naming it, the usage,
# nothing on standard output).
#
#   kit_test.sh FELBONTO_KIT FIXTURE_DIR
set -u
kit=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for fixture in "$fixtures"/[123]-*; do
  name=$(basename "$fixture")
  level=${name%%-*}
  rest=${name#*-}
  case $rest in
    *-4294967295) target=${rest%-4294967295} seed=4294967295 count=1 ;;
    *) target=$rest seed=1 count=3 ;;
  esac
  "$kit" generate --level "$level" --target "$target" --seed "$seed" \
    --count "$count" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "$name: status $status"
  cmp -s "$fixture" "$work/out" || fail "$name: output differs"
  [ -s "$work/err" ] && fail "$name: wrote to standard error"
done

# usage_error EXPECTED_FIRST_LINE ARGS...
usage_error() {
  local expected=$1
  shift
  "$kit" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  local what="felbonto-kit $*"
  [ "$status" -eq 2 ] || fail "$what: status $status"
  [ -s "$work/out" ] && fail "$what: wrote to standard output"
  [ "$(head -n 1 "$work/err")" = "$expected" ] ||
    fail "$what: first line '$(head -n 1 "$work/err")'"
  grep -q '^Hasznalat: felbonto-kit' "$work/err" || fail "$what: no usage"
}

ok=(--level 1 --target lossy --seed 5)
usage_error "hianyzo alparancs"
usage_error "ismeretlen alparancs: make" make
usage_error "ismeretlen kapcsolo: --levle" generate --levle 1
usage_error "varatlan argumentum: 1" generate 1
usage_error "hianyzo ertek: --seed" generate --level 1 --target lossy --seed
usage_error "hianyzo ertek: --level" generate --level --target lossy
usage_error "tobbszor megadott kapcsolo: --level" generate "${ok[@]}" --level 2
usage_error "hianyzo kapcsolo: --target" generate --level 1 --seed 5
usage_error "rossz szint (1, 2 vagy 3): 4" generate --level 4 --target lossy --seed 5
usage_error "rossz szint (1, 2 vagy 3): 01x" generate --level 01x --target lossy --seed 5
usage_error "ismeretlen cel: lossles" generate --level 1 --target lossles --seed 5
usage_error "rossz mag (0 es 4294967295 kozott): 4294967296" \
  generate --level 1 --target lossy --seed 4294967296
usage_error "rossz mag (0 es 4294967295 kozott): -1" \
  generate --level 1 --target lossy --seed -1
usage_error "rossz darabszam (1 es 10000 kozott): 0" generate "${ok[@]}" --count 0
usage_error "a darabszam tul nagy: a magok 4294967295 fole ernenek: 2" \
  generate --level 1 --target lossy --seed 4294967295 --count 2

[ "$failures" -eq 0 ] || exit 1
echo "all felbonto-kit checks passed"
