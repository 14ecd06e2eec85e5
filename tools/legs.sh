# The table of test legs, tools/legs.txt, read: leg_names in the order tools/dev test runs them; for each leg its
# root (leg_root, "-" for none), what it proves (leg_proves) and the purposes whose packages it needs, as
# needs[leg:NAME] beside the commands' in tools/packages.sh. Sourced, after tools/packages.sh.

declare -A needs leg_root=() leg_proves=()
leg_names=()
read_legs() {
    local name root purposes proves
    while IFS=$'\t' read -r name root purposes proves; do
        leg_names+=("$name")
        leg_root[$name]=$root
        needs[leg:$name]=$purposes
        leg_proves[$name]=$proves
    done < <(sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*|[[:space:]]*/\t/g' \
        "$(dirname "${BASH_SOURCE[0]}")/legs.txt")
}
read_legs

# legs_markdown: the table as CONTRIBUTING.md shows it.
legs_markdown() {
    local name root
    echo "| leg | what it proves | Debian 13 root |"
    echo "|---|---|---|"
    for name in "${leg_names[@]}"; do
        root=${leg_root[$name]}
        [ "$root" != - ] || root=""
        echo "| \`$name\` | ${leg_proves[$name]} |${root:+ \`$root\`} |"
    done
}

# leg_roots LEG...: the roots that those legs run in, each once, in their order.
leg_roots() {
    local leg
    for leg; do [ "${leg_root[$leg]}" = - ] || echo "${leg_root[$leg]}"; done | awk '!seen[$0]++'
}
