#!/usr/bin/env bash
# The finder as started where no display answers, and where the user's QT_QPA_PLATFORM names Wayland while only an
# X server runs. Usage: display_choice_test.sh SCOUTKESTREL
set -euo pipefail
source "$(dirname "$0")/../../../../test_support/gui/x_server.sh"
finder=$1
work=$(mktemp -d)
cleanup() {
    if [ -n "${started:-}" ]; then
        kill "$started" 2>/dev/null || true
        wait "$started" 2>/dev/null || true
    fi
    kill "${x_server:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work" "$@"; }

# Nothing to show a window on: one sentence, and a plain failure rather than an abort.
status=0
bare "$finder" 2>"$work/said" || status=$?
[ "$status" -eq 1 ] || fail "ended with status $status without a display"
[ "$(cat "$work/said")" = "scoutkestrel: no X or Wayland display to show the window on" ] ||
    fail "said without a display: $(cat "$work/said")"
status=0
bare DISPLAY=:99999 QT_QPA_PLATFORM=xcb "$finder" 2>"$work/said" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$work/said")" -eq 1 ] || fail "with a display that does not answer: $(cat "$work/said")"
echo "without a display: one sentence and status 1"

# A preference for Wayland where only X answers: the window comes on X.
start_x_server 1280x1024
bare DISPLAY="$DISPLAY" QT_QPA_PLATFORM=wayland "$finder" &
started=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Scout Kestrel!$' >/dev/null ||
    fail "no window on X with QT_QPA_PLATFORM=wayland"
echo "QT_QPA_PLATFORM=wayland where only X answers: the window came on X"
