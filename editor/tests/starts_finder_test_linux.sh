#!/usr/bin/env bash
# Runs tallyard as a user would on a machine without a registry: it must start the scoutkestrel beside it
# (a stand-in that leaves a mark) and end at once, without showing a window or waiting for the finder.
set -euo pipefail
tallyard=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/config" "$work/elsewhere"
cp "$tallyard" "$work/bin/tallyard"
cat > "$work/bin/scoutkestrel" <<STUB
#!/bin/sh
echo \$\$ > "$work/finder-pid"
pwd > "$work/finder-ran"
# Let go of the test's output, or the test runner would wait for this stand-in to end.
exec sleep 30 </dev/null >/dev/null 2>&1
STUB
chmod +x "$work/bin/scoutkestrel"
# A finder in the working folder or on PATH must not be the one started.
printf '#!/bin/sh\ntouch "%s/wrong-finder"\n' "$work" > "$work/elsewhere/scoutkestrel"
chmod +x "$work/elsewhere/scoutkestrel"

cd "$work/elsewhere"
start=$(date +%s)
XDG_CONFIG_HOME="$work/config" PATH="$work/elsewhere:$PATH" timeout 20 "$work/bin/tallyard"
took=$(( $(date +%s) - start ))

for _ in $(seq 100); do [ -e "$work/finder-ran" ] && break; sleep 0.1; done
[ -e "$work/finder-ran" ] || { echo "FAIL: the finder beside tallyard was not started"; exit 1; }
[ ! -e "$work/wrong-finder" ] || { echo "FAIL: a finder from the working folder or PATH was started"; exit 1; }
[ "$took" -lt 15 ] || { echo "FAIL: tallyard waited for the finder"; exit 1; }
[ ! -e "$work/config/kestrel/kestrel.ini" ] || { echo "FAIL: tallyard wrote a registry"; exit 1; }
kill "$(cat "$work/finder-pid")" 2>/dev/null || true
echo "tallyard started the finder beside it and ended"
