# The Debian mirror that the roots are made from: the archive that this machine's own apt sources take its release
# from, a mirror or proxy that the machine reaches, where it may reach no other. Sourced.

# debian_mirror [APT_DIR [RELEASE]]: the Debian archive that the apt sources in APT_DIR (/etc/apt) take RELEASE
# (this machine's release) from, main included. Security, updates and other vendors' archives name other suites or
# components and are passed over. Prints nothing when there is none.
debian_mirror() {
    local apt=${1:-/etc/apt} release=${2:-}
    [ -n "$release" ] || release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    local lists=() sources=() file
    for file in "$apt/sources.list" "$apt"/sources.list.d/*.list; do [ -f "$file" ] && lists+=("$file"); done
    for file in "$apt"/sources.list.d/*.sources; do [ -f "$file" ] && sources+=("$file"); done
    {
        # One line per source: deb [options] URI SUITE COMPONENT...
        ((${#lists[@]} == 0)) || awk -v release="$release" '
            { sub(/#.*/, "") }
            $1 == "deb" {
                i = 2
                if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
                for (c = i + 2; c <= NF; c++) if ($(i + 1) == release && $c == "main") { print $i; exit }
            }' "${lists[@]}"
        # Paragraphs of fields (deb822); a field goes on over the lines that begin with a space.
        ((${#sources[@]} == 0)) || awk -v release="$release" -v RS= -F '\n' '
            function has(name, word) { return (" " tolower(value[name]) " ") ~ ("[ \t]" word "[ \t]") }
            {
                delete value
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^#/) continue
                    if ($i ~ /^[ \t]/) { value[name] = value[name] " " $i; continue }
                    name = tolower(substr($i, 1, index($i, ":") - 1))
                    value[name] = substr($i, index($i, ":") + 1)
                }
                if (has("types", "deb") && !has("enabled", "no") && has("suites", release) &&
                    has("components", "main")) {
                    split(value["uris"], uris, " ")
                    print uris[1]
                    exit
                }
            }' "${sources[@]}"
    } | head -n 1 | sed 's/[[:space:]]//g'
}

# root_mirror: sets root_mirror_url to the mirror to make the roots from, Debian's own where the machine names none.
root_mirror() {
    [ -z "${root_mirror_url:-}" ] || return 0
    root_mirror_url=$(debian_mirror)
    if [ -z "$root_mirror_url" ]; then
        root_mirror_url=http://deb.debian.org/debian
        echo "the apt sources of this machine name no Debian mirror: the roots come from $root_mirror_url" >&2
    fi
}
