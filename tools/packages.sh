# The Debian packages the project needs, by purpose, and the purposes of each command of tools/dev: the one place
# where packages are named. Each test leg names its purposes in tools/legs.txt; a package no purpose holds yet goes
# into the purpose it serves (or a new one). Sourced by tools/install.sh.

# Packages by purpose. Names that differ between Debian releases are added by release_packages.
declare -A packages=(
    [compile]="cmake ninja-build g++"
    [qt]="qt6-base-dev libxcb1-dev libfontconfig-dev pkg-config fonts-liberation2"
    [tests]="libgtest-dev libgmock-dev ccache procps xvfb openbox xdotool"
    [format]="clang-format"
    [clang]="clang"
    [mingw]="g++-mingw-w64-x86-64-posix zip"
    [wine]="wine"
    [deb]="dpkg-dev file"
    [deb-checks]="lintian desktop-file-utils appstream"
    [portable]="patchelf qt6-wayland"
    [portable-checks]="weston imagemagick"
    [roots]="debootstrap git"
    [release]="git"
    [compare]="diffoscope-minimal"
)

# The purposes of each command (cmd:NAME); tools/legs.sh adds each leg's (leg:NAME).
declare -A needs=(
    [cmd:run]="compile qt"
    [cmd:build]="compile qt tests"
    [cmd:bench]="compile qt tests"
    [cmd:fuzz]="compile clang"
    [cmd:package]="compile qt deb"
    [cmd:windows]="compile mingw"
    [cmd:portable]="compile qt deb portable"
    [cmd:release]="compile qt deb portable mingw release"
)

# release_packages PURPOSE: the names that this machine's release gives to what a purpose needs beyond its list, as
# apt-cache finds them rather than by release number. Fails when the package lists have not been read yet.
release_packages() {
    case $1 in
        clang)
            # The sanitizer and libFuzzer runtime of the clang that the release's clang package brings.
            local clang
            clang=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' \
                | head -n 1)
            [ -n "$clang" ] || return 1
            echo "libclang-rt-$clang-dev"
            ;;
        wine)
            # Wine's 64-bit half, where the release packs it apart from wine.
            apt-cache show wine >/dev/null 2>&1 || return 1
            if offered wine64; then echo wine64; fi
            ;;
    esac
}

# offered PACKAGE: whether the release has a real package of that name to install.
offered() {
    apt-cache show "$1" 2>/dev/null | grep -q '^Package: '
}
