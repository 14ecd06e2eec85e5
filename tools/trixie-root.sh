# Debian 13 roots for the legs that prove the tools there, sourced by them. A minimal root is made with debootstrap
# from the Debian mirror that this machine's own apt sources name, and the roots that the legs need are made from
# it. Each root is kept under a name that says what went into it, and is made again only when that changes. A leg
# never changes a root: it works in an overlay of its own in its build folder (build-roots/LEG), so that runs from
# several clones go side by side; while it works there it holds the root, which nobody may then remove. Everything
# lives under /var/cache/kestrel-tools (tools/dev clean removes it), never in the repository; the downloaded
# packages and the compiler cache of the roots stay there too. Needs root.

trixie_cache=${KESTREL_TRIXIE_CACHE:-/var/cache/kestrel-tools/trixie}

# The mounts of a root in use, innermost last; unmounted in reverse by leave_trixie_root.
trixie_mounts=()

# debian_mirror [APT_DIR [RELEASE]]: the Debian archive that the apt sources in APT_DIR (/etc/apt) take RELEASE
# (this machine's release) from, main included: a mirror or proxy that the machine reaches, where it may reach no
# other. Security, updates and other vendors' archives name other suites or components and are passed over. Prints
# nothing when there is none.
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

# trixie_mirror: sets trixie_mirror_url to the mirror to make the roots from, Debian's own where the machine names
# none.
trixie_mirror() {
    [ -z "${trixie_mirror_url:-}" ] || return 0
    trixie_mirror_url=$(debian_mirror)
    if [ -z "$trixie_mirror_url" ]; then
        trixie_mirror_url=http://deb.debian.org/debian
        echo "the apt sources of this machine name no Debian mirror: the roots come from $trixie_mirror_url" >&2
    fi
}

# trixie_hold NAME KEY MAKE: sets trixie_root_dir to the root NAME-KEY, first made by the shell function MAKE (given
# the folder to make it in) unless it is there. The root is held, shared, until the calling process ends; one root
# is made at a time on the machine, and whoever waits says so. Making it removes the other roots of that NAME that
# nobody holds.
trixie_hold() {
    local name=$1 key=$2 make=$3 root lock
    root=$trixie_cache/$name-$key
    mkdir -p "$trixie_cache"
    exec {lock}> "$root.lock"
    if ! flock -n -s "$lock"; then
        echo "waiting for the Debian 13 root $name, which another run is making (see $root.log)" >&2
        flock -s "$lock"
    fi
    if [ ! -d "$root" ]; then
        flock -u "$lock"
        flock -x "$lock"
        if [ ! -d "$root" ]; then
            # One root at a time: they share the downloaded packages, and apt takes their folder for itself.
            local making
            exec {making}> "$trixie_cache/making.lock"
            if ! flock -n "$making"; then
                echo "waiting for the Debian 13 root that another run is making" >&2
                flock "$making"
            fi
            echo "making the Debian 13 root $name in $root (log: $root.log)" >&2
            unmount_below "$root.new"
            rm -rf "$root.new"
            # In a process of its own, where a step that fails ends it (run as a condition, it would go on), and
            # whose mounts go with it.
            "$make" "$root.new" > "$root.log" 2>&1 &
            if ! wait $!; then
                tail -n 40 "$root.log" >&2
                echo "the Debian 13 root $name could not be made; all of it is in $root.log" >&2
                return 1
            fi
            mv "$root.new" "$root"
            trixie_prune "$name" "$root"
            exec {making}>&-
        fi
        flock -s "$lock"
    fi
    trixie_root_dir=$root
}

# trixie_prune NAME KEPT: removes the roots of that NAME other than KEPT that no run holds.
trixie_prune() {
    local name=$1 kept=$2 lock_file
    for lock_file in "$trixie_cache/$name"-*.lock; do
        [ "${lock_file%.lock}" = "$kept" ] || trixie_remove_unheld "${lock_file%.lock}" || true
    done
}

# trixie_clean: removes every root that no run holds, and with the last of them all the rest (the downloaded
# packages, the roots' compiler cache).
trixie_clean() {
    local lock_file left=0
    for lock_file in "$trixie_cache"/*.lock; do
        trixie_remove_unheld "${lock_file%.lock}" || left=1
    done
    ((left)) || rm -rf "$trixie_cache"
}

# trixie_remove_unheld ROOT: removes the root unless a run holds it, and then says so and fails. Its lock file stays
# for whoever waits on it.
trixie_remove_unheld() {
    local root=$1 lock status=0
    [ -e "$root.lock" ] || return 0
    exec {lock}> "$root.lock"
    if flock -n -x "$lock"; then
        unmount_below "$root"
        rm -rf "$root" "$root.new" "$root.log"
    else
        echo "left $root: a run on this machine holds it" >&2
        status=1
    fi
    exec {lock}>&-
    return "$status"
}

# trixie_base: holds the pristine minimal root, made with debootstrap from the machine's mirror.
trixie_base() {
    local key
    trixie_mirror
    key=$( (declare -f make_trixie_base; echo "$trixie_mirror_url") | sha256sum | cut -c1-16)
    trixie_hold base "$key" make_trixie_base
}
make_trixie_base() {
    local base=$1
    mkdir -p "$trixie_cache/debs"
    with_apt_proxy debootstrap --variant=minbase --cache-dir="$trixie_cache/debs" trixie "$base" "$trixie_mirror_url"
    # Services that packages install must not start in a root. A root that a crash leaves half made is made again,
    # so dpkg need not wait for each file to reach the disk, nor man-db index every manual page.
    printf '#!/bin/sh\nexit 101\n' > "$base/usr/sbin/policy-rc.d"
    chmod +x "$base/usr/sbin/policy-rc.d"
    echo force-unsafe-io > "$base/etc/dpkg/dpkg.cfg.d/kestrel-unsafe-io"
    echo 'man-db man-db/auto-update boolean false' | chroot "$base" debconf-set-selections
}

# trixie_root NAME SETUP: holds the root NAME, a copy of the minimal one in which the shell text SETUP has run
# (installing what the root is for, with apt-get); the root is made again when SETUP or the minimal root changes.
trixie_root() {
    local name=$1 setup=$2 key
    trixie_base
    trixie_base_dir=$trixie_root_dir
    trixie_setup=$setup
    key=$(printf '%s\n%s' "$trixie_base_dir" "$setup" | sha256sum | cut -c1-16)
    trixie_hold "$name" "$key" make_trixie_root
}
make_trixie_root() {
    local root=$1
    cp -a "$trixie_base_dir" "$root"
    trixie_mounts=()
    trap leave_trixie_root EXIT
    enter_trixie_root "$root"
    bind_into_trixie_root "$trixie_cache/debs" "$root/var/cache/apt/archives"
    chroot "$root" env DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "$trixie_setup"
}

# The root that builds and tests the project: what tools/dev installs on Debian 13 for the legs that the trixie leg
# runs there. Its setup holds the lists of just those legs, so that it changes with them alone.
trixie_build_root() {
    local legs=(leg:native leg:package) leg purpose purposes
    purposes=$(for leg in "${legs[@]}"; do echo "${needs[$leg]}"; done | tr ' ' '\n' | sort -u)
    trixie_root build "$(declare -f say install_packages install_plan apt_size apt_lock_holder release_packages offered)
declare -A packages=($(for purpose in $purposes; do printf '[%s]="%s" ' "$purpose" "${packages[$purpose]}"; done))
declare -A needs=($(for leg in "${legs[@]}"; do printf '[%s]="%s" ' "$leg" "${needs[$leg]}"; done))
install_packages 'for the legs native and package' ${legs[*]}"
}

# The root of a player's desktop without Qt: the C and C++ runtimes, the X, GL, fontconfig and D-Bus client
# libraries, Liberation Sans and DejaVu.
trixie_player_root() {
    trixie_root player "apt-get update -q
apt-get install -y -q --no-install-recommends libstdc++6 libx11-6 libgl1 libopengl0 libegl1 libfontconfig1 \
    libdbus-1-3 fonts-liberation fonts-dejavu-core"
}

# The root of a player's desktop with the compositors that players' desktops run, KWin (Plasma, the Steam Deck's),
# Mutter (GNOME) and weston, each able to start Xwayland, all without a GPU; D-Bus to start KWin in; the X tools
# that find windows, read their properties and take pictures of the screen. The player's libraries as in the player
# root, which stays without Qt: KWin brings the system's own.
trixie_desktop_root() {
    trixie_root desktop "apt-get update -q
apt-get install -y -q --no-install-recommends libstdc++6 libx11-6 libgl1 libopengl0 libegl1 libfontconfig1 \
    libdbus-1-3 fonts-liberation fonts-dejavu-core kwin-wayland kwin-style-breeze mutter weston xwayland dbus \
    dbus-user-session libgl1-mesa-dri xauth xdotool x11-utils x11-apps"
}

# trixie_overlay WORK: sets trixie_root_dir to WORK/root, a writable view of the held root whose changes go to
# WORK/changes and last until the next use of WORK; the root itself stays as it is. The packages downloaded for the
# roots are linked into the view's own package cache (on the same file system), so that apt there finds them without
# waiting for another run's apt, which would hold a shared one.
trixie_overlay() {
    local work lower=$trixie_root_dir
    work=$(realpath -m "$1")
    unmount_below "$work"
    rm -rf "$work"
    mkdir -p "$work/root" "$work/changes/var/cache/apt/archives" "$work/scratch"
    find "$trixie_cache/debs" -maxdepth 1 -name '*.deb' -exec cp -l -t "$work/changes/var/cache/apt/archives" {} + \
        2>/dev/null || true
    mount -t overlay overlay -o "lowerdir=$lower,upperdir=$work/changes,workdir=$work/scratch" "$work/root"
    trixie_mounts+=("$work/root")
    trixie_root_dir=$work/root
}

# enter_trixie_root ROOT: mounts what programs in the root need (/proc, /sys, /dev), and gives it this machine's name
# service and apt proxy. Callers set `trap leave_trixie_root EXIT` first, so that the mounts go however the leg ends.
enter_trixie_root() {
    local root=$1
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    apt-config dump | grep -E '^Acquire::https?::Proxy ' > "$root/etc/apt/apt.conf.d/50kestrel-proxy" || true
    mount -t proc proc "$root/proc"
    trixie_mounts+=("$root/proc")
    local system
    for system in sys dev; do
        mount --rbind "/$system" "$root/$system"
        mount --make-rslave "$root/$system"
        trixie_mounts+=("$root/$system")
    done
}

# bind_into_trixie_root FOLDER MOUNT_POINT: FOLDER of this machine, seen at MOUNT_POINT in a root in use.
bind_into_trixie_root() {
    mkdir -p "$1" "$2"
    mount --bind "$1" "$2"
    trixie_mounts+=("$2")
}

# copy_working_tree DIR: the working tree as it is, what git would commit of it, into DIR in a root; with the
# SOURCE file of a source archive, as the root has no git to tell the version of the commit checked out.
copy_working_tree() {
    mkdir -p "$1"
    git ls-files -z --cached --others --exclude-standard | tar --null -T - --ignore-failed-read -cf - \
        | tar -xf - -C "$1"
    (source tools/version.sh && source_record HEAD "$1/SOURCE")
}

# with_apt_proxy COMMAND...: runs the command with the proxy that apt on this machine goes through, if any.
with_apt_proxy() {
    local http="" https="" proxies=()
    eval "$(apt-config shell http Acquire::http::Proxy https Acquire::https::Proxy)"
    [ -z "$http" ] || proxies+=("http_proxy=$http")
    [ -z "$https" ] || proxies+=("https_proxy=$https")
    env "${proxies[@]}" "$@"
}

# unmount_below DIR: what a leg that was killed left mounted in DIR goes before anything there is removed; else the
# removal would run on into the machine's own /dev and /sys.
unmount_below() {
    local mount
    for mount in $(awk -v dir="$1/" 'index($2 "/", dir) == 1 { print $2 }' /proc/self/mounts | sort -r); do
        umount -l "$mount"
    done
}

leave_trixie_root() {
    local i
    for ((i = ${#trixie_mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${trixie_mounts[i]}" 2>/dev/null || umount -R -l "${trixie_mounts[i]}"
    done
    trixie_mounts=()
}
