#!/usr/bin/env bash
# on_small_screen_linux.sh SIZE SCALE COMMAND...: runs a window test on a screen of SIZE (1280x800, the Steam Deck's,
# or smaller) on an X server of its own with a window manager that frames windows, the desktop scaled by SCALE.
set -euo pipefail
source "$(dirname "$0")/x_server.sh"
size=$1
scale=$2
shift 2
work=$(mktemp -d)
cleanup() {
    kill "${wm:-}" "${x_server:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_x_server "$size"
# The window manager runs the start-up command once it manages the screen.
openbox --config-file /dev/null --startup "touch $work/managed" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 300); do [ -e "$work/managed" ] && break; sleep 0.1; done
[ -e "$work/managed" ] || { echo "the window manager did not start" >&2; exit 1; }
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale KESTREL_TEST_FRAMED=1 "$@"
