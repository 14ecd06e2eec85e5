#!/usr/bin/env bash
# Cross-builds both programs for 64-bit Windows and packs them, side by side with a short text and the licence, into
# kestrel-tools-<version>-windows-x64.zip in the top folder. Usage: tools/pack-windows.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/legs/common.sh
build=$1
configure "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DKESTREL_TESTS=OFF >&2
cmake --build "$build" --parallel "$(nproc)" --target tallyard scoutkestrel >&2
version=$(tools/version.sh)
zip=$PWD/kestrel-tools-$version-windows-x64.zip
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
x86_64-w64-mingw32-strip -o "$stage/tallyard.exe" "$build/bin/tallyard.exe"
x86_64-w64-mingw32-strip -o "$stage/scoutkestrel.exe" "$build/bin/scoutkestrel.exe"
# Windows users read a text file with CR LF line ends.
sed 's/$/\r/' docs/windows-readme.txt > "$stage/README.txt"
sed 's/$/\r/' LICENSE > "$stage/LICENSE.txt"
# The same files give the same zip: fixed modes and the time of the source's commit (zip keeps local time), and no
# extra fields, which would hold the files' owners and times of access.
chmod 644 "$stage"/*
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*
rm -f "$zip"
(cd "$stage" && TZ=UTC zip -q -X "$zip" tallyard.exe scoutkestrel.exe README.txt LICENSE.txt)
echo "$zip"
