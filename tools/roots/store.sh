# The store of roots in the folder root_store (set by whoever sources this): each root is kept under its name and a
# key that says what went into it, NAME-KEY, beside its lock file and the log of its making. A run holds a root it
# uses with a shared lock, so that nobody removes it meanwhile; one root is made at a time on the machine. Sourced.

# hold_stored NAME KEY MAKE: sets held_root to the root NAME-KEY, first made by the shell function MAKE (given the
# folder to make it in) unless it is there. The root is held until the calling process ends; whoever waits says so.
# Making it removes the other roots of that NAME that nobody holds.
hold_stored() {
    local name=$1 key=$2 make=$3 root lock
    root=$root_store/$name-$key
    mkdir -p "$root_store"
    exec {lock}> "$root.lock"
    if ! flock -n -s "$lock"; then
        echo "waiting for the root $name, which another run is making (see $root.log)" >&2
        flock -s "$lock"
    fi
    if [ ! -d "$root" ]; then
        flock -u "$lock"
        flock -x "$lock"
        if [ ! -d "$root" ]; then
            # One root at a time: they share the downloaded packages, and apt takes their folder for itself.
            local making
            exec {making}> "$root_store/making.lock"
            if ! flock -n "$making"; then
                echo "waiting for the root that another run is making" >&2
                flock "$making"
            fi
            echo "making the root $name in $root (log: $root.log)" >&2
            unmount_below "$root.new"
            rm -rf "$root.new"
            # In a process of its own, where a step that fails ends it (run as a condition, it would go on), and
            # whose mounts go with it.
            "$make" "$root.new" > "$root.log" 2>&1 &
            if ! wait $!; then
                tail -n 40 "$root.log" >&2
                echo "the root $name could not be made; all of it is in $root.log" >&2
                return 1
            fi
            mv "$root.new" "$root"
            prune_stored "$name" "$root"
            exec {making}>&-
        fi
        flock -s "$lock"
    fi
    held_root=$root
}

# prune_stored NAME KEPT: removes the roots of that NAME other than KEPT that no run holds.
prune_stored() {
    local name=$1 kept=$2 lock_file
    for lock_file in "$root_store/$name"-*.lock; do
        [ "${lock_file%.lock}" = "$kept" ] || remove_unheld "${lock_file%.lock}" || true
    done
}

# clean_store NAME...: removes every root of those names that no run holds, and when no root at all is left, the
# whole store (the downloaded packages, the roots' compiler cache).
clean_store() {
    local name lock_file
    for name; do
        for lock_file in "$root_store/$name"-*.lock; do remove_unheld "${lock_file%.lock}" || true; done
    done
    for lock_file in "$root_store"/*.lock; do [ ! -d "${lock_file%.lock}" ] || return 0; done
    rm -rf "$root_store"
}

# remove_unheld ROOT: removes the root unless a run holds it, and then says so and fails. Its lock file stays while
# someone may wait on it.
remove_unheld() {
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

# unmount_below DIR: what a run that was killed left mounted in DIR goes before anything there is removed; else the
# removal would run on into the machine's own /dev and /sys.
unmount_below() {
    local mount
    for mount in $(awk -v dir="$1/" 'index($2 "/", dir) == 1 { print $2 }' /proc/self/mounts | sort -r); do
        umount -l "$mount"
    done
}
