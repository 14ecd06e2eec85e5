#!/usr/bin/env bash
# The table of legs, tools/legs.txt, which tools/dev test, CI, tools/dev clean and CONTRIBUTING.md all go by: every
# leg in tools/legs/ has its row and every row its leg, so that none is left out of a run; each names purposes that
# tools/packages.sh has and a root that has a recipe; and CONTRIBUTING.md lists the legs as the table does.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/packages.sh
source tools/legs.sh
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

for file in tools/legs/*; do
    [ ! -x "$file" ] || [ -n "${leg_root[$(basename "$file")]:-}" ] ||
        fail "$file has no row in tools/legs.txt: tools/dev test would never run it"
done
for leg in "${leg_names[@]}"; do
    [ -x "tools/legs/$leg" ] || fail "tools/legs.txt names the leg $leg, but tools/legs/$leg is no executable script"
    for purpose in ${needs[leg:$leg]}; do
        [ -n "${packages[$purpose]:-}" ] ||
            fail "the leg $leg needs the purpose $purpose, which tools/packages.sh lacks"
    done
    root=${leg_root[$leg]}
    [ "$root" = - ] || [ "$root" = base ] || grep -q "^recipe_$root() {" tools/roots/recipes.sh ||
        [ -n "${leg_root[$root]:-}" ] ||
        fail "the leg $leg runs in the root $root, which tools/roots/recipes.sh has no recipe for and is no leg"
done
[ "$(printf '%s\n' "${leg_names[@]}" | sort | uniq -d)" = "" ] || fail "tools/legs.txt names a leg twice"

listed=$(sed -n '/^<!-- the legs: tools\/legs.txt/,/^<!-- end of the legs -->/p' CONTRIBUTING.md | sed '1d;$d')
if [ "$listed" != "$(legs_markdown)" ]; then
    fail "CONTRIBUTING.md lists the legs otherwise than tools/legs.txt; the list as the table gives it:"
    legs_markdown
fi
exit "$failed"
