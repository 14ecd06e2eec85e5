#!/usr/bin/env bash
# on_small_screen_windows.sh DPI COMMAND...: runs a Windows window test under Wine on a screen of 1280 x 800 of an X
# server of its own, the desktop at DPI (96, 120, 144: 100, 125 and 150 %), in a copy of the build's prefix.
set -euo pipefail
dpi=$1
shift
work=$(mktemp -d)
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    kill "${xvfb:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp -a "$WINEPREFIX" "$work/prefix"
export WINEPREFIX=$work/prefix
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
# Wine's desktop takes the screen's size from the display it starts on: the first Wine command runs there too.
export DISPLAY=:$(cat "$work/display")
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
wine "$@"
