# Working inside a root: a writable overlay of one's own over a held root, the mounts that programs there need, the
# machine's folders seen there, and the working tree copied in. Sourced by tools/roots/recipes.sh.

# The mounts of a root in use, innermost last; unmounted in reverse by leave_root.
root_mounts=()

# overlay_root WORK: sets root_dir to WORK/root, a writable view of the held root root_dir whose changes go to
# WORK/changes and last until the next use of WORK; the root itself stays as it is. The packages downloaded for the
# roots are linked into the view's own package cache (on the same file system), so that apt there finds them without
# waiting for another run's apt, which would hold a shared one.
overlay_root() {
    local work lower=$root_dir
    work=$(realpath -m "$1")
    unmount_below "$work"
    rm -rf "$work"
    mkdir -p "$work/root" "$work/changes/var/cache/apt/archives" "$work/scratch"
    find "$root_store/debs" -maxdepth 1 -name '*.deb' -exec cp -l -t "$work/changes/var/cache/apt/archives" {} + \
        2>/dev/null || true
    mount -t overlay overlay -o "lowerdir=$lower,upperdir=$work/changes,workdir=$work/scratch" "$work/root"
    root_mounts+=("$work/root")
    root_dir=$work/root
}

# enter_root ROOT: mounts what programs in the root need (/proc, /sys, /dev), and gives it this machine's name
# service and apt proxy. Callers set `trap leave_root EXIT` first, so that the mounts go however the leg ends.
enter_root() {
    local root=$1 system
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    apt-config dump | grep -E '^Acquire::https?::Proxy ' > "$root/etc/apt/apt.conf.d/50kestrel-proxy" || true
    mount -t proc proc "$root/proc"
    root_mounts+=("$root/proc")
    for system in sys dev; do
        mount --rbind "/$system" "$root/$system"
        mount --make-rslave "$root/$system"
        root_mounts+=("$root/$system")
    done
}

# bind_into_root FOLDER MOUNT_POINT: FOLDER of this machine, seen at MOUNT_POINT in a root in use.
bind_into_root() {
    mkdir -p "$1" "$2"
    mount --bind "$1" "$2"
    root_mounts+=("$2")
}

leave_root() {
    local i
    for ((i = ${#root_mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${root_mounts[i]}" 2>/dev/null || umount -R -l "${root_mounts[i]}"
    done
    root_mounts=()
}

# copy_working_tree DIR: the working tree as it is, what git would commit of it, into DIR in a root; with the
# SOURCE file of a source archive, as the root has no git to tell the version of the commit checked out.
copy_working_tree() {
    mkdir -p "$1"
    git ls-files -z --cached --others --exclude-standard | tar --null -T - --ignore-failed-read -cf - \
        | tar -xf - -C "$1"
    (source tools/version.sh && source_record HEAD "$1/SOURCE")
}
