# Shared by tools/dev and the test legs: installing what they need, one way to configure and build, and a virtual X
# server.

source "$(dirname "${BASH_SOURCE[0]}")/../packages.sh"

# say TEXT: one line of what tools/dev is doing and why, told apart from the tools' own output.
say() {
    echo "tools/dev: $*" >&2
}

# install_packages WHY KEY...: installs what the commands or legs KEY (cmd:run, leg:native, ...) need and this
# machine lacks, after saying how many packages that makes and WHY.
install_packages() {
    local why=$1 sudo="" key purposes="" purpose extra updated=""
    shift
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    for key; do
        [ -n "${needs[$key]:-}" ] || { echo "tools/packages.sh names no packages for $key" >&2; return 2; }
        purposes+=" ${needs[$key]}"
    done
    # The lists hold plain names, split on spaces.
    local names=()
    for purpose in $(tr ' ' '\n' <<< "$purposes" | sort -u); do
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

# Every time that goes into what is built and packed: the time of the commit it is built from (as tools/version.sh
# tells it, from git or a source archive's SOURCE), so that building the same commit again gives the same files.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    source "$(dirname "${BASH_SOURCE[0]}")/../version.sh"
    if source_version 2>/dev/null; then SOURCE_DATE_EPOCH=$source_time; else SOURCE_DATE_EPOCH=$(date +%s); fi
fi
export SOURCE_DATE_EPOCH

# configure_and_build DIR [CMAKE ARGS...]
# Compiles go through ccache: a leg that compiles what an earlier one did with the same flags (the window-free core
# after the full build) takes it from the cache. Build folders differ from leg to leg; with debug information ccache
# would count the folder in and never hit. Paths below the checkout count relative to it, so that another clone of
# the project hits too.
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
# that the second of the two compiles nothing.
configure_release() {
    local -x DEB_BUILD_MAINT_OPTIONS=hardening=+all
    configure "$1" -DCMAKE_BUILD_TYPE=Release -DKESTREL_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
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
