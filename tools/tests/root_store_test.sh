#!/usr/bin/env bash
# The store of roots, in a folder of its own: a root is made once and then found; a new key makes a new root and
# removes the old one; a root whose making fails is not kept; cleaning removes what nobody holds and then the whole
# store, but never a root that another run holds, which it names.
set -euo pipefail
cd "$(dirname "$0")"
source ../roots/store.sh
root_store=$(mktemp -d)
work=$(mktemp -d)
holder=""
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$root_store" "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
make_root() {
    mkdir "$1"
    echo "$1" >> "$work/made"
}
# held NAME KEY MAKE: the root that a run holds, which ends at once.
held() { (hold_stored "$@" 2>/dev/null && echo "$held_root"); }

[ "$(held one key1 make_root)" = "$root_store/one-key1" ] && [ -d "$root_store/one-key1" ] ||
    fail "the root one-key1 was not made"
[ "$(held one key1 false)" = "$root_store/one-key1" ] || fail "the root one-key1, which is there, was made again"
[ "$(held one key2 make_root)" = "$root_store/one-key2" ] || fail "the root one-key2 was not made"
[ ! -e "$root_store/one-key1" ] || fail "making one-key2 left one-key1, which nobody holds"
[ "$(wc -l < "$work/made")" = 2 ] || fail "made $(wc -l < "$work/made") roots, not 2"
[ -z "$(held two key1 false)" ] || fail "a root whose making failed was held"
[ ! -e "$root_store/two-key1" ] || fail "a root whose making failed is kept"

# Another run holds one-key2 until it is told to end.
mkfifo "$work/go"
(hold_stored one key2 false 2>/dev/null && touch "$work/holding" && read -r < "$work/go") &
holder=$!
until [ -e "$work/holding" ]; do sleep 0.1; done
held three key1 make_root >/dev/null
said=$(clean_store one three 2>&1)
[ -d "$root_store/one-key2" ] || fail "cleaning removed one-key2, which another run holds"
[ ! -e "$root_store/three-key1" ] || fail "cleaning left three-key1, which nobody holds"
[ "$said" = "left $root_store/one-key2: a run on this machine holds it" ] || fail "cleaning said: $said"
echo > "$work/go"
wait "$holder"
holder=""
clean_store one three
[ ! -e "$root_store" ] || fail "cleaning the last root left the store: $(ls "$root_store")"
exit "$failed"
