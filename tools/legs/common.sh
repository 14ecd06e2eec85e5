# Shared by tools/dev and the test legs: installing what they need (tools/install.sh), the table of legs
# (tools/legs.sh), one way to configure and build, the release files to check, and a virtual X server.

source "$(dirname "${BASH_SOURCE[0]}")/../install.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../legs.sh"

# Every time that goes into what is built and packed: the time of the commit it is built from (as tools/version.sh
# tells it, from git or a source archive's SOURCE), so that building the same commit again gives the same files.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    source "$(dirname "${BASH_SOURCE[0]}")/../version.sh"
    if source_version 2>/dev/null; then SOURCE_DATE_EPOCH=$source_time; else SOURCE_DATE_EPOCH=$(date +%s); fi
fi
export SOURCE_DATE_EPOCH

# configure_and_build DIR [CMAKE ARGS...]
# Compiles go through ccache: a leg that compiles what an earlier one did with the same flags (the window-free core
# after the full build, any leg in a later run) takes it from the cache. Build folders differ from leg to leg; with
# debug information ccache would count the folder in and never hit. Paths below the checkout count relative to it,
# so that another clone of the project hits too; though not for a target of several files, as their one file
# names them by their full paths.
export CCACHE_NOHASHDIR=true
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# A cache of the project's own (unless one is set), in the folder that tools/dev clean removes.
user_cache=${XDG_CACHE_HOME:-$HOME/.cache}/kestrel-tools
export CCACHE_DIR=${CCACHE_DIR:-$user_cache/ccache}
configure_and_build() {
    configure "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_TESTS=ON "${@:2}"
    cmake --build "$1" --parallel "$(nproc)"
}

# configure DIR [CMAKE ARGS...]: a build folder with Ninja, compiling through ccache where it is installed (the
# first command installs no ccache).
configure() {
    local dir=$1 launcher= arg args=()
    ! command -v ccache >/dev/null || launcher=ccache
    for arg in "${@:2}"; do
        # CMake reads a toolchain file only when it first configures a folder, and warns when it is given one again.
        [[ "$arg" == -DCMAKE_TOOLCHAIN_FILE=* && -f "$dir/CMakeCache.txt" ]] || args+=("$arg")
    done
    cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" "${args[@]}"
}

# configure_release DIR [CMAKE ARGS...]: the Release build that players get, in the Debian package and in the
# portable archive alike, with Debian's hardening flags and, as every leg, warnings as errors; through ccache, so
# that the second of the two compiles nothing. Without debug information (-g0 after Debian's -g): both packs strip
# the programs, and compiling it would cost a third of the build.
configure_release() {
    local -x DEB_BUILD_MAINT_OPTIONS=hardening=+all
    configure "$1" -DCMAKE_BUILD_TYPE=Release -DKESTREL_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) -g0" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" -DKESTREL_WERROR=ON "${@:2}"
}

# run_ctest DIR: every test of a build, failures shown in full. A test may skip itself only where it cannot run on
# the system at all; each that did is named with the reason it gave.
run_ctest() {
    local status=0
    ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)" --timeout 300 || status=$?
    awk '/: Skipped$/ { getline reason } /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ { print "skipped: " $4 ": " reason }' \
        "$1/Testing/Temporary/LastTest.log"
    return "$status"
}

# released SUFFIX: the path of the file ending in SUFFIX (_amd64.deb, -linux-x86_64.tar.gz) of the release that the
# reproducible leg built from a clone, when that is the release of what is checked out: of its commit, with no
# change to a file that git tracks. Fails where there is none such (another commit, no such build, no git), and the
# caller builds its own.
released() {
    local first=build-reproducible/first/kestrel head
    head=$(git rev-parse HEAD 2>/dev/null) && [ "$(git -C "$first" rev-parse HEAD 2>/dev/null)" = "$head" ] &&
        [ -z "$(git status --porcelain --untracked-files=no)" ] && [ -s "$first/release/SHA256SUMS" ] || return 1
    local file
    for file in "$PWD/$first/release/"*"$1"; do [ ! -f "$file" ] || { echo "$file" && return 0; }; done
    return 1
}

# with_virtual_display COMMAND...: runs the command with DISPLAY set to an X server of its own, of one screen of
# 1280 x 1024, which ends with it. A leg that may exit within the command ends the server in its clean-up, with
# end_virtual_displays.
source "$(dirname "${BASH_SOURCE[0]}")/../../test_support/gui/x_server.sh"
virtual_displays=()
with_virtual_display() {
    local -x DISPLAY
    local status=0
    start_x_server 1280x1024 || return 1
    virtual_displays+=("$x_server")
    "$@" || status=$?
    end_virtual_displays
    return "$status"
}
end_virtual_displays() {
    ((${#virtual_displays[@]} == 0)) || kill "${virtual_displays[@]}" 2>/dev/null || true
    virtual_displays=()
}
