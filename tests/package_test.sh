#!/usr/bin/env bash
# Builds the packages and checks what they hold; with --install, also installs
# the .deb (CI's fresh machine) and runs the installed tool and manual page.
#
#   package_test.sh LINUX_BUILD_DIR [WINDOWS_BUILD_DIR] [--install]
set -euo pipefail
linux=$(realpath "$1")
windows=${2:-}
install=${3:-}
[ "$windows" = --install ] && { install=--install; windows=; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect_entries() {
  local listing=$1
  shift
  for entry in "$@"; do
    grep -qx -- "$entry" <<<"$listing" || fail "package lacks $entry"
  done
}

(cd "$linux" && cpack -G "DEB;TGZ" >/dev/null)
deb=$(ls "$linux"/felbonto_*_amd64.deb)
expect_entries "$(dpkg-deb -c "$deb" | awk '{print $6}')" \
  ./usr/bin/felbonto ./usr/share/man/man1/felbonto.1.gz \
  ./usr/bin/felbonto-kit ./usr/share/man/man1/felbonto-kit.1.gz \
  ./usr/share/doc/felbonto/README.md \
  ./usr/share/doc/felbonto/examples/two_schemas.txt
expect_entries "$(dpkg-deb -c "$deb" | awk '{print $6}')" \
  ./usr/share/doc/felbonto/copyright ./usr/share/doc/felbonto/changelog.gz
# Debian's own checks of the package: not a word from them.
if command -v lintian >/dev/null; then
  report=$(lintian --allow-root --pedantic "$deb" 2>&1) || true
  [ -z "$report" ] || fail "lintian: $report"
fi
tgz=$(ls "$linux"/felbonto-*-Linux.tar.gz)
expect_entries "$(tar tzf "$tgz" | sed 's|^[^/]*/||')" \
  bin/felbonto share/man/man1/felbonto.1.gz share/doc/felbonto/README.md \
  bin/felbonto-kit share/man/man1/felbonto-kit.1.gz \
  share/doc/felbonto/copyright

if [ -n "$windows" ]; then
  (cd "$windows" && cpack -G ZIP >/dev/null)
  zip=$(ls "$(realpath "$windows")"/felbonto-*-win64.zip)
  expect_entries "$(cmake -E tar tf "$zip" | sed 's|^[^/]*/||')" \
    felbonto.exe felbonto-kit.exe README.md LICENSE examples/two_schemas.txt
fi

if [ "$install" = --install ]; then
  dpkg -i "$deb" >/dev/null
  set +e
  felbonto </dev/null >/tmp/felbonto_usage
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "installed felbonto: status $status"
  grep -q '^Hasznalat: felbonto' /tmp/felbonto_usage || fail "no usage line"
  set +e
  felbonto-kit 2>/tmp/felbonto_kit_usage
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "installed felbonto-kit: status $status"
  grep -q '^Hasznalat: felbonto-kit' /tmp/felbonto_kit_usage ||
    fail "no usage line from felbonto-kit"
  if command -v man >/dev/null; then
    man -w felbonto >/dev/null || fail "man felbonto finds no page"
    man -w felbonto-kit >/dev/null || fail "man felbonto-kit finds no page"
  fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "all package checks passed"
