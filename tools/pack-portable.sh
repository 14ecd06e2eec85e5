#!/usr/bin/env bash
# Builds both programs as for the Debian package and packs them for any x86-64 Linux into
# kestrel-tools-<version>-linux-x86_64.tar.gz in the top folder: the programs in bin/, a start script for each
# beside bin/, the Qt libraries, the X and Wayland platform plugins and every library that a desktop without Qt may
# lack in lib/ and plugins/, all found relative to the programs, and the licences of the programs and of the fonts
# they carry. Prints the archive's path. Usage: tools/pack-portable.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/legs/common.sh
build=$1
configure_release "$build" >&2
cmake --build "$build" --parallel "$(nproc)" --target tallyard scoutkestrel >&2
version=$(tools/version.sh)
name=kestrel-tools-$version-linux-x86_64
archive=$PWD/$name.tar.gz
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
top=$stage/$name
mkdir -p "$top/bin" "$top/lib" "$top/plugins"

cp "$build/bin/tallyard" "$build/bin/scoutkestrel" "$top/bin/"
cp tools/portable-start.sh "$top/tallyard"
cp tools/portable-start.sh "$top/scoutkestrel"
# The X and Wayland platform plugins, Wayland's window roles and its title bars where the compositor draws none,
# with the EGL buffer integration: Qt draws title bars only where it has a buffer integration (the windows
# themselves are plain widgets, drawn without OpenGL). They take the desktop's look from no theme plugin.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
for plugin in platforms/libqxcb.so platforms/libqwayland-generic.so wayland-shell-integration/libxdg-shell.so \
    wayland-decoration-client/libbradient.so wayland-graphics-integration-client/libqt-plugin-wayland-egl.so; do
    mkdir -p "$top/plugins/$(dirname "$plugin")"
    cp "$plugins/$plugin" "$top/plugins/$plugin"
done

# What every desktop brings and what must match its drivers and its system, which the README names: the C library
# and loader, the C++ runtime, OpenGL and EGL, the X client library and libxcb, fontconfig and freetype, D-Bus, and
# Wayland's client library, which the system's EGL drivers load too and may need newer than this machine's.
# Every other library that a bundled file needs is bundled, with what it needs in turn; what the system's own
# libraries need, the system has.
system='^(ld-linux-x86-64|libc|libm|libdl|libpthread|librt|libresolv|libstdc\+\+|libgcc_s|libGL|libEGL|libGLX|libGLdispatch|libOpenGL|libX11|libxcb|libfontconfig|libfreetype|libdbus-1|libwayland-client)\.so'
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }
where() { ldd "$1" | sed -n "s|^[[:space:]]*$2 => \(/[^ ]*\) (0x.*$|\1|p"; }
mapfile -t queue < <(find "$top/bin" "$top/plugins" -type f)
while ((${#queue[@]})); do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    for soname in $(needed "$file"); do
        [[ $soname =~ $system ]] && continue
        [ -e "$top/lib/$soname" ] && continue
        path=$(where "$file" "$soname")
        [ -n "$path" ] || { echo "$file: $soname not found" >&2; exit 1; }
        cp -L "$path" "$top/lib/$soname"
        queue+=("$top/lib/$soname")
    done
done

# Each file finds the bundled libraries from where it lies; Qt finds its plugins through qt.conf beside the
# programs.
strip --strip-unneeded "$top"/bin/* "$top"/lib/* "$top"/plugins/*/*
patchelf --set-rpath '$ORIGIN/../lib' "$top"/bin/*
patchelf --set-rpath '$ORIGIN' "$top"/lib/*
patchelf --set-rpath '$ORIGIN/../../lib' "$top"/plugins/*/*
printf '[Paths]\nPrefix = ..\nPlugins = plugins\n' > "$top/bin/qt.conf"

# The programs carry Liberation Sans; its licence goes with them, beside the project's.
cp packaging/copyright "$top/COPYRIGHT"

cp LICENSE "$top/"
cp docs/linux-readme.txt "$top/README.txt"

# The same files give the same archive: names in order, fixed owners and modes, the time of the source's commit.
rm -f "$archive"
tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX --mtime="@$SOURCE_DATE_EPOCH" \
    -cf - "$name" | gzip -9n > "$archive"
echo "$archive"
