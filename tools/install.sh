# Installing the Debian packages that the commands and the legs need (tools/packages.sh names them), saying how many
# and why. Sourced by tools/legs/common.sh, and copied into the Debian 13 root that builds the project, where it does
# the same.

source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

# say TEXT: one line of what tools/dev is doing and why, told apart from the tools' own output.
say() {
    echo "tools/dev: $*" >&2
}

# install_packages WHY KEY...: installs what the commands or legs KEY (cmd:run, leg:native, ...) need and this
# machine lacks, after saying how many packages that makes and WHY.
install_packages() {
    local why=$1 key purposes=()
    shift
    for key; do
        [ -n "${needs[$key]:-}" ] ||
            { echo "no purposes are named for $key (tools/packages.sh, tools/legs.txt)" >&2; return 2; }
        purposes+=(${needs[$key]})
    done
    install_purposes "$why" "${purposes[@]}"
}

# install_purposes WHY PURPOSE...: installs the packages of those purposes that this machine lacks, after saying how
# many packages that makes and WHY.
install_purposes() {
    local why=$1 sudo="" purpose extra updated=""
    shift
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    # The lists hold plain names, split on spaces.
    local names=()
    for purpose in $(printf '%s\n' "$@" | sort -u); do
        # A fresh machine may not have read its package lists yet.
        extra=$(release_packages "$purpose") \
            || { [ -z "$updated" ] && $sudo apt-get update -q && updated=yes && extra=$(release_packages "$purpose"); }
        names+=(${packages[$purpose]} $extra)
    done
    local missing=() name
    for name in "${names[@]}"; do
        dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" || missing+=("$name")
    done
    ((${#missing[@]})) || return 0
    [ -n "$updated" ] || $sudo apt-get update -q
    say "installing $(install_plan "${missing[@]}") $why: ${missing[*]} and what they need"
    local holder
    holder=$(apt_lock_holder)
    [ -z "$holder" ] || say "waiting for another apt on this machine to end first: $holder holds its lock"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
        --no-install-recommends "${missing[@]}"
}

# install_plan PACKAGE...: how many packages installing these brings and their size, and how much of it is to
# download: "12 packages of 34.5 MB (all of it to download)". apt-get's simulation and its list of what it would
# download need neither root nor apt's lock, so the figures are right for any user and while another apt runs.
install_plan() {
    local plan count upgraded versions total fetch
    plan=$(LC_ALL=C apt-get -s install --no-install-recommends "$@" 2>/dev/null)
    count=$(sed -n 's/^\([0-9]*\) upgraded, \([0-9]*\) newly installed.*/\2/p' <<< "$plan")
    upgraded=$(sed -n 's/^\([0-9]*\) upgraded, .*/\1/p' <<< "$plan")
    # "Inst NAME [OLD] (VERSION SOURCES [ARCH])": the versions to be unpacked, whose records give their sizes.
    mapfile -t versions < <(sed -n 's/^Inst \([^ ]*\) \(\[[^]]*\] \)\{0,1\}(\([^ ]*\) .*/\1=\3/p' <<< "$plan")
    total=$( ((${#versions[@]} == 0)) || apt-cache show --no-all-versions "${versions[@]}" 2>/dev/null \
        | awk '/^Size: / { sum += $2 } END { print sum + 0 }')
    fetch=$(LC_ALL=C apt-get install --print-uris -qq --no-install-recommends "$@" 2>/dev/null \
        | awk '{ sum += $3 } END { print sum + 0 }')
    local text="$count packages"
    ((upgraded == 0)) || text+=" (and $upgraded upgraded)"
    text+=" of $(apt_size "${total:-0}")"
    if ((fetch == ${total:-0})); then
        text+=" (all of it to download)"
    else
        text+=" ($(apt_size "$fetch") of it to download)"
    fi
    echo "$text"
}

# apt_size BYTES: a size as apt-get gives it, in decimal units: 980 B, 12.3 kB, 171 MB.
apt_size() {
    awk -v bytes="$1" 'BEGIN {
        split("B kB MB GB", units, " ")
        for (i = 1; bytes >= 1000 && i < 4; i++) bytes /= 1000
        printf(bytes < 100 && i > 1 ? "%.1f %s\n" : "%.0f %s\n", bytes, units[i])
    }'
}

# apt_lock_holder: the process that holds the dpkg lock that apt takes first, as "process PID (COMMAND)"; nothing
# when none does. The kernel lists every file lock in /proc/locks, for any user to read.
apt_lock_holder() {
    local inode pid
    inode=$(stat -c %i /var/lib/dpkg/lock-frontend 2>/dev/null) || return 0
    pid=$(awk -v inode="$inode" '{ split($6, device, ":") } device[3] == inode { print $5; exit }' /proc/locks)
    [ -z "$pid" ] || echo "process $pid ($(tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null | cut -c1-60 | xargs))"
}
