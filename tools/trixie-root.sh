# Debian 13 roots for the legs that prove the tools there, sourced by them. One minimal root is made with
# debootstrap once per machine and copied for each use; each copy is remade only when what goes into it changes.
# All of it lives under /var/cache, never in the repository; the downloaded packages stay there too, so a remade
# root fetches nothing it had before. Needs root.

trixie_cache=${KESTREL_TRIXIE_CACHE:-/var/cache/kestrel-trixie}
trixie_mirror=http://deb.debian.org/debian

# The mounts of a root in use, innermost last; unmounted in reverse by leave_trixie_root.
trixie_mounts=()

# trixie_base: the pristine minimal root, made once, and again when the way it is made changes.
trixie_base() {
    local base=$trixie_cache/base
    [ "$(cat "$base/.kestrel-key" 2>/dev/null)" != "$(trixie_base_key)" ] || return 0
    unmount_below "$base"
    rm -rf "$base"
    mkdir -p "$trixie_cache/debs"
    debootstrap --variant=minbase --cache-dir="$trixie_cache/debs" trixie "$base" "$trixie_mirror" >&2
    # Services that packages install must not start in a root. A root that a crash leaves half made is made again,
    # so dpkg need not wait for each file to reach the disk, nor man-db index every manual page.
    printf '#!/bin/sh\nexit 101\n' > "$base/usr/sbin/policy-rc.d"
    chmod +x "$base/usr/sbin/policy-rc.d"
    echo force-unsafe-io > "$base/etc/dpkg/dpkg.cfg.d/kestrel-unsafe-io"
    echo 'man-db man-db/auto-update boolean false' | chroot "$base" debconf-set-selections
    trixie_base_key > "$base/.kestrel-key"
}
trixie_base_key() { declare -f trixie_base | sha256sum | cut -d' ' -f1; }

# trixie_root NAME SETUP: sets trixie_root_dir to a root NAME made from the minimal one, in which the shell text
# SETUP has run (installing what the root is for, with apt-get). The root is kept while SETUP stays the same. One
# root is made at a time; a leg that needs a root being made waits for it.
trixie_root() {
    local name=$1 setup=$2 key root lock
    root=$trixie_cache/$name
    trixie_root_dir=$root
    key=$(printf '%s\n%s' "$(trixie_base_key)" "$setup" | sha256sum | cut -d' ' -f1)
    mkdir -p "$trixie_cache"
    exec {lock}> "$trixie_cache/.lock"
    flock "$lock"
    if [ "$(cat "$root/.kestrel-key" 2>/dev/null)" != "$key" ]; then
        trixie_base
        unmount_below "$root"
        rm -rf "$root"
        cp -a "$trixie_cache/base" "$root"
        enter_trixie_root "$root"
        mount --bind "$trixie_cache/debs" "$root/var/cache/apt/archives"
        trixie_mounts+=("$root/var/cache/apt/archives")
        chroot "$root" env DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "$setup" >&2
        leave_trixie_root
        echo "$key" > "$root/.kestrel-key"
    fi
    exec {lock}>&-
}

# The root that builds and tests the project: what tools/dev installs on Debian 13 for the legs that the trixie leg
# runs there, remade when that changes.
trixie_build_root() {
    trixie_root build "$(cat tools/packages.sh
        declare -f say install_packages)
install_packages 'for the legs native and package' leg:native leg:package"
}

# The root of a player's desktop without Qt: the C and C++ runtimes, the X, GL, fontconfig and D-Bus client
# libraries, Liberation Sans and DejaVu.
trixie_player_root() {
    trixie_root player "apt-get update -q
apt-get install -y -q --no-install-recommends libstdc++6 libx11-6 libgl1 libopengl0 libegl1 libfontconfig1 \
    libdbus-1-3 fonts-liberation fonts-dejavu-core"
}

# enter_trixie_root ROOT: mounts what programs in the root need (/proc, /sys, /dev) and gives it this machine's
# name service. Callers set `trap leave_trixie_root EXIT` first, so that the mounts go however the leg ends.
enter_trixie_root() {
    local root=$1
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mount -t proc proc "$root/proc"
    trixie_mounts+=("$root/proc")
    mount --rbind /sys "$root/sys"
    mount --make-rslave "$root/sys"
    trixie_mounts+=("$root/sys")
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    trixie_mounts+=("$root/dev")
}

# unmount_below DIR: what a leg that was killed left mounted in DIR goes before anything there is removed; else the
# removal would run on into the machine's own /dev and /sys.
unmount_below() {
    local mount
    for mount in $(awk -v dir="$1/" 'index($2, dir) == 1 { print $2 }' /proc/self/mounts | sort -r); do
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
