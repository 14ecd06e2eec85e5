# The table of test legs, tools/legs.txt, read: leg_names in the order tools/dev test runs them; for each leg its
# root (leg_root, "-" for none, or the leg that runs it), what it proves (leg_proves) and the purposes whose
# packages it needs, as needs[leg:NAME] beside the commands' in tools/packages.sh. Sourced, after tools/packages.sh.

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

# legs_of_run: the legs that a run of every leg runs, in their order: all but those that another leg runs in its root.
legs_of_run() {
    local name
    for name in "${leg_names[@]}"; do [ -n "${leg_root[${leg_root[$name]}]:-}" ] || echo "$name"; done
}

# legs_within LEG: the legs that LEG runs in its root, in their order.
legs_within() {
    local name
    for name in "${leg_names[@]}"; do [ "${leg_root[$name]}" != "$1" ] || echo "$name"; done
}

# legs_markdown: the table as CONTRIBUTING.md shows it.
legs_markdown() {
    local name root
    echo "| leg | what it proves | Debian 13 root |"
    echo "|---|---|---|"
    for name in "${leg_names[@]}"; do
        root=${leg_root[$name]}
        if [ "$root" = - ]; then
            root=""
        elif [ -n "${leg_root[$root]:-}" ]; then
            root="\`${leg_root[$root]}\`, in the \`$root\` leg"
        else
            root="\`$root\`"
        fi
        echo "| \`$name\` | ${leg_proves[$name]} |${root:+ $root} |"
    done
}

# leg_roots LEG...: the roots that those legs enter themselves, each once, in their order. A leg that another leg
# runs in its root enters none: named alone, it runs on this machine.
leg_roots() {
    local leg root
    for leg; do
        root=${leg_root[$leg]}
        [ "$root" = - ] || [ -n "${leg_root[$root]:-}" ] || echo "$root"
    done | awk '!seen[$0]++'
}
