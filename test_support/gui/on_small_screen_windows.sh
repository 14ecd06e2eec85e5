#!/usr/bin/env bash
# on_small_screen_windows.sh DPI COMMAND...: runs a Windows window test under Wine on a screen of 1280 x 800 of an X
# server of its own, the desktop at DPI (96, 120, 144: 100, 125 and 150 %), in a copy of WINEPREFIX, a prefix that no
# Wine changes meanwhile.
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
[ -d "$WINEPREFIX" ] || { echo "no Wine prefix at $WINEPREFIX: tools/legs/windows makes it" >&2; exit 1; }
cp -a "$WINEPREFIX" "$work/prefix"
export WINEPREFIX=$work/prefix
# Wine's desktop takes the screen's size from the display it starts on: the first Wine command runs there too.
start_x_server 1280x800
# Without a window manager on this display Wine would wait two seconds for one whenever a window goes.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
wine "$@"
