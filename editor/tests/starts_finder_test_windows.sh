#!/usr/bin/env bash
# Runs tallyard.exe under Wine as a user would on a machine without a registry: it must start the scoutkestrel.exe
# beside it (a stand-in that leaves a mark) and end, without waiting for it. Usage: TALLYARD_EXE STUB_FINDER_EXE
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/elsewhere"
cp "$1" "$work/bin/tallyard.exe"
cp "$2" "$work/bin/scoutkestrel.exe"
# A finder in the working folder must not be the one started.
cp "$2" "$work/elsewhere/scoutkestrel.exe"
# The registry lives in the prefix's roaming application data, where no earlier test may have left one.
rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Kestrel/kestrel.ini

cd "$work/elsewhere"
timeout 120 wine "$work/bin/tallyard.exe"
for _ in $(seq 100); do [ -e "$work/bin/finder-ran" ] && break; sleep 0.1; done
[ -e "$work/bin/finder-ran" ] || { echo "FAIL: the finder beside tallyard.exe was not started"; exit 1; }
[ ! -e "$work/elsewhere/finder-ran" ] || { echo "FAIL: a finder from the working folder was started"; exit 1; }
ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Kestrel/kestrel.ini 2>/dev/null && { echo "FAIL: tallyard.exe wrote a registry"; exit 1; }
echo "tallyard.exe started the finder beside it and ended"
