#!/usr/bin/env bash
# Runs scoutkestrel.exe under Wine as a user would: Go! with Alt+G, then Save and Exit with Alt+S, which the window
# takes once the scan has ended. The registry must then list the game's folder at the Windows location, the
# roaming application data. A prefix of its own with C: as the one fixed drive: Wine's Z: is the whole Unix file
# system. Needs an X display. Usage: SCOUTKESTREL_EXE
set -euo pipefail
source "$(dirname "$0")/../../test_support/x_windows.sh"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wineboot --init >/dev/null 2>&1
rm "$WINEPREFIX/dosdevices/z:"
mkdir -p "$WINEPREFIX/drive_c/Games/Kestrel"
: >"$WINEPREFIX/drive_c/Games/Kestrel/race.bin"
cp "$1" "$WINEPREFIX/drive_c/scoutkestrel.exe"

wine 'C:\scoutkestrel.exe' &
finder=$!
title='^Scout Kestrel!$'
press_in "$title" alt+g
for _ in $(seq 150); do
    kill -0 "$finder" 2>/dev/null || break
    # The window goes once Save and Exit is taken: a key that finds it gone is no failure.
    window=$(window_titled "$title" 1 2>/dev/null) && xdotool key --window "$window" alt+s 2>/dev/null || true
    sleep 0.2
done
wait "$finder" || { echo "FAIL: scoutkestrel.exe did not end after Save and Exit"; exit 1; }
registry=$(ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Kestrel/kestrel.ini)
grep -qx 'Data1=C:\\Games\\Kestrel' <(tr -d '\r' <"$registry") || { echo "FAIL: registry holds:"; cat "$registry"; exit 1; }
echo "scoutkestrel.exe saved C:\\Games\\Kestrel in $registry"
