#!/usr/bin/env bash
# Starts the editor as a user would on a machine without a registry: it must start the real finder that lies beside
# it, whose process then runs with the same configuration folder, and end. The finder is ended afterwards.
# Usage: editor_starts_finder.sh EDITOR (a built or an installed tallyard)
set -euo pipefail
editor=$1
finder=$(dirname "$(readlink -f "$editor")")/scoutkestrel
config=$(mktemp -d)
finder_pid=""
trap '[ -z "$finder_pid" ] || kill "$finder_pid" 2>/dev/null || true; rm -rf "$config"' EXIT

if ! XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen timeout 20 "$editor"; then
    echo "FAIL: $editor did not end by itself (it stays to warn when it cannot start $finder)"
    exit 1
fi
# The finder process is ours when it runs that executable with this check's configuration folder.
for _ in $(seq 200); do
    for pid in $(pgrep -x scoutkestrel || true); do
        [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$finder" ] || continue
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "XDG_CONFIG_HOME=$config" || continue
        finder_pid=$pid
    done
    [ -z "$finder_pid" ] || break
    sleep 0.1
done
[ -n "$finder_pid" ] || { echo "FAIL: $editor did not start $finder"; exit 1; }
echo "$editor started $finder (process $finder_pid)"
