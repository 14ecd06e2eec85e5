#!/usr/bin/env bash
# Cross-builds both programs for 64-bit Windows and packs them, side by side with a short text and the licence, into
# kestrel-tools-<version>-windows-x64.zip in the top folder. Usage: tools/pack-windows.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/legs/common.sh
build=$1
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)" --target tallyard scoutkestrel
version=$(sed -n 's/^project(kestrel_tools VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=$PWD/kestrel-tools-$version-windows-x64.zip
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
x86_64-w64-mingw32-strip -o "$stage/tallyard.exe" "$build/bin/tallyard.exe"
x86_64-w64-mingw32-strip -o "$stage/scoutkestrel.exe" "$build/bin/scoutkestrel.exe"
# Windows users read a text file with CR LF line ends.
sed 's/$/\r/' docs/windows-readme.txt > "$stage/README.txt"
sed 's/$/\r/' LICENSE > "$stage/LICENSE.txt"
rm -f "$zip"
(cd "$stage" && zip -q -X "$zip" tallyard.exe scoutkestrel.exe README.txt LICENSE.txt)
echo "$zip"
