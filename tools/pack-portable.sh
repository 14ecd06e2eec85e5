#!/usr/bin/env bash
# Builds both programs as for the Debian package and packs them for any x86-64 Linux into
# kestrel-tools-<version>-linux-x86_64.tar.gz in the top folder, with the Qt libraries, the X platform plugin and
# every library that a desktop without Qt may lack, all found relative to the programs' own folder. Prints the
# archive's path. Usage: tools/pack-portable.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/legs/common.sh
build=$1
configure_release "$build" >&2
cmake --build "$build" --parallel "$(nproc)" --target tallyard scoutkestrel >&2
version=$(sed -n 's/^project(kestrel_tools VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=kestrel-tools-$version-linux-x86_64
archive=$PWD/$name.tar.gz
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
top=$stage/$name
mkdir -p "$top/lib" "$top/plugins/platforms"

# Only the X platform plugin: the windows are plain widgets, drawn without OpenGL, and take the desktop's look
# from no theme plugin.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
cp "$plugins/platforms/libqxcb.so" "$top/plugins/platforms/"
cp "$build/bin/tallyard" "$build/bin/scoutkestrel" "$top/"

# What every desktop brings and what must match its drivers and its system: the C library and loader, the C++
# runtime, OpenGL and EGL, the X client library and libxcb, fontconfig and freetype, D-Bus; and whatever those
# load themselves, which that system has in the version they need.
system='^(ld-linux-x86-64|libc|libm|libdl|libpthread|librt|libresolv|libstdc\+\+|libgcc_s|libGL|libEGL|libGLX|libGLdispatch|libOpenGL|libX11|libxcb|libfontconfig|libfreetype|libdbus-1)\.so'
# needed FILE...: "soname path" of every library that the files load, directly or not.
needed() { ldd "$@" | sed -n 's/^[[:space:]]*\([^ ]*\) => \(\/[^ ]*\) (0x.*$/\1 \2/p' | sort -u; }
needed "$top/tallyard" "$top/scoutkestrel" "$top/plugins/platforms/libqxcb.so" > "$stage/all"
grep -E "$system" "$stage/all" > "$stage/system"
needed $(cut -d' ' -f2 "$stage/system") | cat "$stage/system" - | cut -d' ' -f1 | sort -u > "$stage/from-system"
while read -r soname path; do
    grep -qxF "$soname" "$stage/from-system" || cp -L "$path" "$top/lib/$soname"
done < "$stage/all"

# Each file finds the bundled libraries from where it lies; Qt finds its plugin through qt.conf beside the programs.
strip --strip-unneeded "$top"/tallyard "$top"/scoutkestrel "$top"/lib/* "$top"/plugins/platforms/*
patchelf --set-rpath '$ORIGIN/lib' "$top/tallyard" "$top/scoutkestrel"
patchelf --set-rpath '$ORIGIN' "$top"/lib/*
patchelf --set-rpath '$ORIGIN/../../lib' "$top"/plugins/platforms/*
printf '[Paths]\nPrefix = .\nPlugins = plugins\n' > "$top/qt.conf"
cp LICENSE "$top/"
cp docs/linux-readme.txt "$top/README.txt"

rm -f "$archive"
tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner -czf "$archive" "$name"
echo "$archive"
