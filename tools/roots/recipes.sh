# The Debian roots that the legs run in (tools/legs.txt names each leg's): base, the minimal one that debootstrap
# makes (tools/roots/make-minimal.sh), and those that a recipe below makes from it. Each is kept in the store
# (tools/roots/store.sh) under a key of what goes into it, and made again when that changes. A leg never changes a
# root: it works in an overlay of its own (tools/roots/inside.sh). Needs root. Sourced by tools/dev and the legs in
# roots, after tools/legs/common.sh.

roots_code=$(dirname "${BASH_SOURCE[0]}")
source "$roots_code/mirror.sh"
source "$roots_code/store.sh"
source "$roots_code/inside.sh"

# The release that the roots are of: its number, and its name, which debootstrap and apt take.
root_release=13 root_suite=trixie
# Everything lives here, never in the repository: the roots, their downloaded packages and their compiler cache.
root_store=${KESTREL_ROOT_STORE:-/var/cache/kestrel-tools/$root_suite}

# recipe_NAME: sets recipe to the commands that make the root NAME out of the minimal one, which bash runs there in
# a folder that holds recipe_files, files of the clone (paths from its top) that the commands use. The root's key
# is of both, so it is made again when either changes.

# The root of a player's desktop without Qt: the C and C++ runtimes, the X, GL, fontconfig and D-Bus client
# libraries, Liberation Sans and DejaVu.
recipe_player() {
    recipe_files=()
    recipe="apt-get update -q
apt-get install -y -q --no-install-recommends libstdc++6 libx11-6 libgl1 libopengl0 libegl1 libfontconfig1 \
    libdbus-1-3 fonts-liberation fonts-dejavu-core"
}

# The root of a player's desktop with the compositors that players' desktops run, KWin (Plasma, the Steam Deck's),
# Mutter (GNOME) and weston, each able to start Xwayland, all without a GPU; D-Bus to start KWin in; the X tools
# that find windows, read their properties and take pictures of the screen. The player's libraries as in the player
# root, which stays without Qt: KWin brings the system's own.
recipe_desktop() {
    recipe_files=()
    recipe="apt-get update -q
apt-get install -y -q --no-install-recommends libstdc++6 libx11-6 libgl1 libopengl0 libegl1 libfontconfig1 \
    libdbus-1-3 fonts-liberation fonts-dejavu-core kwin-wayland kwin-style-breeze mutter weston xwayland dbus \
    dbus-user-session libgl1-mesa-dri xauth xdotool x11-utils x11-apps"
}

# The root that builds and tests the project: what tools/dev installs there for the legs that the trixie leg runs
# in it. It names their purposes alone, so that it changes with those rather than with any leg's.
recipe_build() {
    recipe_files=(tools/install.sh tools/packages.sh)
    recipe="source tools/install.sh
install_purposes 'for the legs native and package' ${needs[leg:native]} ${needs[leg:package]}"
}

# hold_root NAME: sets root_dir to the root NAME (base, or a recipe's), held until the calling process ends, and
# made first where missing.
hold_root() {
    local key
    root_mirror
    key=$( (cat "$roots_code/make-minimal.sh" && echo "$root_suite $root_mirror_url") | sha256sum | cut -c1-16)
    hold_stored base "$key" make_minimal
    root_dir=$held_root
    [ "$1" != base ] || return 0
    declare -F "recipe_$1" >/dev/null || { echo "tools/roots/recipes.sh has no recipe for the root $1" >&2; return 2; }
    "recipe_$1"
    base_dir=$held_root
    hold_stored "$1" "$(recipe_key)" make_from_recipe
    root_dir=$held_root
}

# recipe_key: the key of the root that the recipe last set makes from the minimal root base_dir.
recipe_key() {
    (echo "$base_dir" && echo "$recipe" && cat /dev/null "${recipe_files[@]}") | sha256sum | cut -c1-16
}
make_minimal() {
    "$roots_code/make-minimal.sh" "$1" "$root_suite" "$root_mirror_url" "$root_store/debs"
}
make_from_recipe() {
    local root=$1
    cp -a "$base_dir" "$root"
    trap leave_root EXIT
    enter_root "$root"
    bind_into_root "$root_store/debs" "$root/var/cache/apt/archives"
    mkdir -p "$root/tmp/recipe"
    ((${#recipe_files[@]} == 0)) || cp --parents "${recipe_files[@]}" "$root/tmp/recipe/"
    chroot "$root" env DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "cd /tmp/recipe; $recipe"
    rm -rf "$root/tmp/recipe"
}

# clean_roots: removes the roots of every leg that no run holds, and with the last of them the rest of the store.
clean_roots() {
    clean_store base $(leg_roots "${leg_names[@]}")
}
