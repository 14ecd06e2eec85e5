#!/usr/bin/env bash
# The keys of the roots that recipes make, in a copy of the tools: a root is made again when what its recipe runs
# changes, a file it copies into the root included, and when the minimal root does; not when a leg's row changes
# but the purposes it installs.
set -euo pipefail
tools=$(mktemp -d)
trap 'rm -rf "$tools"' EXIT
cp -r "$(dirname "$0")/.." "$tools/tools"
cd "$tools"
failed=0
# key ROOT [BASE]: the key of that root, with the tools as they are now in the copy.
key() {
    (
        source tools/packages.sh
        source tools/legs.sh
        source tools/roots/recipes.sh
        base_dir=${2:-/roots/base-1}
        "recipe_$1"
        recipe_key
    )
}
# check WHAT EXPECTED ROOT: after a change, the root's key is the same ("same") or not ("new").
check() {
    local now
    now=$(key "$3")
    local same=new
    [ "$now" != "${before[$3]}" ] || same=same
    [ "$same" = "$2" ] || { echo "FAIL: after a change to $1, the $3 root's key is $same"; failed=1; }
    before[$3]=$now
}
declare -A before=([build]=$(key build) [player]=$(key player))

[ "$(key build /roots/base-2)" != "${before[build]}" ] || { echo "FAIL: a new minimal root keeps the key"; failed=1; }
sed -i 's/^\(native *|[^|]*|[^|]*| \).*/\1every test, proved otherwise/' tools/legs.txt
check "a leg's text" same build
sed -i 's/^\(native *|[^|]*| \)compile qt tests/\1compile qt tests format/' tools/legs.txt
check "the native leg's purposes" new build
echo "# another line" >> tools/install.sh
check "tools/install.sh, which the build root runs" new build
check "tools/install.sh, which the player root does not run" same player
sed -i 's/fonts-dejavu-core/fonts-dejavu-core fonts-noto-core/' tools/roots/recipes.sh
check "the player's recipe" new player
check "the player's recipe, beside the build root's" same build
exit "$failed"
