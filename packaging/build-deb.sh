#!/usr/bin/env bash
# Builds the Debian package in a build folder of its own (default build-package) and prints the package's path.
# A Release build with Debian's hardening flags; the package holds only the two programs and their desktop files.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-package}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTREL_GUI=ON \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >&2
cmake --build "$dir" --target package_contents --parallel 2 >&2
rm -f "$dir"/kestrel-tools_*.deb
(cd "$dir" && cpack --config CPackConfig.cmake >&2)
deb=$(ls "$dir"/kestrel-tools_*.deb)
realpath "$deb"
