#!/usr/bin/env bash
# Makes every artefact of a release into release/: the Debian package, the
# Linux tarball, the Windows zip and the browser site's zip, each built
# from a clean tree, and SHA256SUMS over them.
#
#   tools/release.sh
#
# Needs the packages of every route (CONTRIBUTING.md, "Making a release").
set -euo pipefail
cd "$(dirname "$0")/.."
rm -rf build-release build-release-windows build-release-web release
mkdir release

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFELBONTO_TESTS=OFF
cmake --build build-release
(cd build-release && cpack -G "DEB;TGZ")
cp build-release/felbonto_*_amd64.deb build-release/felbonto-*-Linux.tar.gz \
  release/

cmake -S . -B build-release-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DFELBONTO_TESTS=OFF
cmake --build build-release-windows
(cd build-release-windows && cpack -G ZIP)
cp build-release-windows/felbonto-*-win64.zip release/

emcmake cmake -S . -B build-release-web -G Ninja -DFELBONTO_WEB_TESTS=OFF
cmake --build build-release-web
(cd build-release-web && cpack -G ZIP)
cp build-release-web/felbonto-web-*.zip release/

(cd release && sha256sum -- * >SHA256SUMS)
ls -l release
