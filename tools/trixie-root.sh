# Debian 13 roots for the legs that prove the tools there, sourced by them. One minimal root is made with
# debootstrap once per machine and copied for each use; each copy is remade only when what goes into it changes.
# All of it lives under /var/cache, never in the repository; the downloaded packages stay there too, so a remade
# root fetches nothing it had before. Needs root.

trixie_cache=${KESTREL_TRIXIE_CACHE:-/var/cache/kestrel-trixie}
trixie_mirror=http://deb.debian.org/debian

# The mounts of a root in use, innermost last; unmounted in reverse by leave_trixie_root.
trixie_mounts=()

# trixie_base: the pristine minimal root, made once.
trixie_base() {
    local base=$trixie_cache/base
    [ -f "$base/.kestrel-complete" ] && return
    rm -rf "$base"
    mkdir -p "$trixie_cache/debs"
    debootstrap --variant=minbase --cache-dir="$trixie_cache/debs" trixie "$base" "$trixie_mirror" >&2
    # Services that packages install must not start in a root.
    printf '#!/bin/sh\nexit 101\n' > "$base/usr/sbin/policy-rc.d"
    chmod +x "$base/usr/sbin/policy-rc.d"
    touch "$base/.kestrel-complete"
}

# trixie_root NAME SETUP: sets trixie_root_dir to a root NAME made from the minimal one, in which the shell text
# SETUP has run (installing what the root is for, with apt-get). The root is kept while SETUP stays the same.
trixie_root() {
    local name=$1 setup=$2 key root
    root=$trixie_cache/$name
    trixie_root_dir=$root
    key=$(printf '%s' "$setup" | sha256sum | cut -d' ' -f1)
    if [ "$(cat "$root/.kestrel-key" 2>/dev/null)" != "$key" ]; then
        trixie_base
        rm -rf "$root"
        cp -a "$trixie_cache/base" "$root"
        enter_trixie_root "$root"
        mount --bind "$trixie_cache/debs" "$root/var/cache/apt/archives"
        trixie_mounts+=("$root/var/cache/apt/archives")
        chroot "$root" env DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "$setup" >&2
        leave_trixie_root
        echo "$key" > "$root/.kestrel-key"
    fi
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

leave_trixie_root() {
    local i
    for ((i = ${#trixie_mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${trixie_mounts[i]}" 2>/dev/null || umount -R -l "${trixie_mounts[i]}"
    done
    trixie_mounts=()
}
