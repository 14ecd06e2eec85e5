#!/usr/bin/env bash
# Runs scoutkestrel.exe under Wine as a user would: Go! with Alt+G, then, once the window says that the search is
# complete, Save and Exit with Alt+S (which would cut a running search short). The registry must then list the game's
# folder at the Windows location, the roaming application data. A prefix of its own with C: as a fixed drive. Wine's
# Z: is the whole Unix file system: without a third argument it goes; with "z-mount", z: leads to a folder that is a
# mount point of its own with the game in it, which Wine reports as a reparse point at the root of Z:\, and that root
# must be searched all the same (making the mount needs root; otherwise the test is skipped). Needs an X display.
# Usage: SCOUTKESTREL_EXE WAIT_FOR_TEXT_EXE [z-mount]
set -euo pipefail
source "$(dirname "$0")/../../test_support/x_windows.sh"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
cleanup() {
    wineserver -k 2>/dev/null || true
    ! mountpoint -q "$work/z" || umount "$work/z"
    rm -rf "$work"
}
trap cleanup EXIT
expected=('Data1=C:\Games\Kestrel')
if [ "${3:-}" = z-mount ]; then
    # The drives are searched from the last to the first.
    expected=('Data1=Z:\Kestrel' 'Data2=C:\Games\Kestrel')
    mkdir "$work/z"
    mount -t tmpfs -o size=1m kestrel-z "$work/z" 2>/dev/null ||
        { echo "SKIP: mounting a file system for Z: needs root"; exit 77; }
    mkdir -p "$work/z/Kestrel"
    : >"$work/z/Kestrel/race.bin"
fi
# One server for the prefix until the end: one that ended between two of its programs could meet the second on its
# way out.
mkdir "$WINEPREFIX"
wineserver -p
wineboot --init >/dev/null 2>&1
rm "$WINEPREFIX/dosdevices/z:"
[ "${3:-}" != z-mount ] || ln -s "$work/z" "$WINEPREFIX/dosdevices/z:"
mkdir -p "$WINEPREFIX/drive_c/Games/Kestrel"
: >"$WINEPREFIX/drive_c/Games/Kestrel/race.bin"
cp "$1" "$WINEPREFIX/drive_c/scoutkestrel.exe"
cp "$2" "$WINEPREFIX/drive_c/wait_for_text.exe"

wine 'C:\scoutkestrel.exe' &
finder=$!
title='^Scout Kestrel!$'
press_in "$title" alt+g
wine 'C:\wait_for_text.exe' 'Scout Kestrel!' 'Select the entries you do not want to appear in the kestrel.ini!'
for _ in $(seq 150); do
    kill -0 "$finder" 2>/dev/null || break
    # The window goes once Save and Exit is taken: a key that finds it gone is no failure.
    window=$(window_titled "$title" 1 2>/dev/null) && xdotool key --window "$window" alt+s 2>/dev/null || true
    sleep 0.2
done
wait "$finder" || { echo "FAIL: scoutkestrel.exe did not end after Save and Exit"; exit 1; }
registry=$(ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Kestrel/kestrel.ini)
[ "$(tr -d '\r' <"$registry" | grep '^Data')" = "$(printf '%s\n' "${expected[@]}")" ] ||
    { echo "FAIL: registry holds:"; cat "$registry"; exit 1; }
echo "scoutkestrel.exe saved ${expected[*]} in $registry"
