#!/usr/bin/env bash
# on_small_screen_windows.sh DPI COMMAND...: runs a Windows window test under Wine on a screen of 1280 x 800 of an X
# server of its own, the desktop at DPI (96, 120, 144: 100, 125 and 150 %), in a copy of the build's prefix.
set -euo pipefail
source "$(dirname "$0")/x_server.sh"
dpi=$1
shift
work=$(mktemp -d)
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    kill "${x_server:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Without what the users' temporary folders hold: tests running beside this one make and remove files there, and a
# file that goes while it is copied would fail the copy.
mkdir "$work/prefix"
tar -C "$WINEPREFIX" --exclude='./drive_c/users/*/Temp/*' --exclude='./drive_c/users/*/AppData/Local/Temp/*' -cf - . |
    tar -C "$work/prefix" -xf -
export WINEPREFIX=$work/prefix
# Wine's desktop takes the screen's size from the display it starts on: the first Wine command runs there too.
start_x_server 1280x800
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
wine "$@"
