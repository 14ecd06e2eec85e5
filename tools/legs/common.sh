# Shared by tools/dev and the test legs: the packages the project needs and one way to configure and build.

# The same on every Debian release; those whose names differ between releases come from release_packages.
PACKAGES=(cmake ninja-build g++ clang clang-format pkg-config qt6-base-dev libgtest-dev libgmock-dev
          libxcb1-dev fonts-liberation findutils util-linux g++-mingw-w64-x86-64-posix wine
          dpkg-dev file procps lintian desktop-file-utils appstream xvfb openbox xdotool zip ccache patchelf git
          debootstrap weston imagemagick qt6-wayland fonts-liberation2)

# release_packages: the names that this machine's release gives to what the project needs, as apt-cache finds them
# rather than by release number.
release_packages() {
    # The sanitizer and libFuzzer runtime of the clang that the release's clang package brings.
    local clang
    clang=$(apt-cache depends clang | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
    [ -n "$clang" ] || return 1
    echo "libclang-rt-$clang-dev"
    # Wine's 64-bit half, where the release packs it apart from wine.
    if offered wine64; then echo wine64; fi
}

# offered PACKAGE: whether the release has a real package of that name to install.
offered() {
    apt-cache show "$1" 2>/dev/null | grep -q '^Package: '
}

install_packages() {
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    # A fresh machine may not have read its package lists yet.
    local names
    names=$(release_packages) || { $sudo apt-get update -q && names=$(release_packages); }
    local missing=()
    for p in "${PACKAGES[@]}" $names; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        $sudo apt-get update -q
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
            --no-install-recommends "${missing[@]}"
    fi
}

# configure_and_build DIR [CMAKE ARGS...]
# Compiles go through ccache: a leg that compiles what an earlier one did with the same flags (the window-free core
# after the full build) takes it from the cache. Build folders differ from leg to leg; with debug information ccache
# would count the folder in and never hit. Paths below the checkout count relative to it, so that another clone of
# the project hits too.
export CCACHE_NOHASHDIR=true
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
    cmake --build "$dir" --parallel "$(nproc)"
}

# configure_release DIR [CMAKE ARGS...]: the Release build that players get, in the Debian package and in the
# portable archive alike, with Debian's hardening flags and, as every leg, warnings as errors; through ccache, so
# that the second of the two compiles nothing.
configure_release() {
    local dir=$1
    shift
    local -x DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" -DKESTREL_WERROR=ON "$@"
}

# run_ctest DIR: every test of a build, failures shown in full.
run_ctest() {
    ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)" --timeout 300
}

# with_virtual_display COMMAND...: runs the command with DISPLAY set to an X server of its own, on a free display
# number, which ends with it.
with_virtual_display() {
    local number_file status=0
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
    local xvfb=$!
    for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
    DISPLAY=":$(cat "$number_file")" "$@" || status=$?
    kill "$xvfb"
    rm -f "$number_file"
    return "$status"
}
