#!/usr/bin/env bash
# Builds the Debian package in a build folder of its own (default build-package) and prints the package's path.
# The players' Release build, with Debian's hardening flags; the package holds only the two programs and their
# desktop files.
set -euo pipefail
# CPack gives the folders it makes and the members of the package the modes that the umask leaves; Debian's own
# tools build packages under this one.
umask 022
cd "$(dirname "$0")/.."
source tools/legs/common.sh
dir=${1:-build-package}
configure_release "$dir" -DKESTREL_GUI=ON >&2
cmake --build "$dir" --target package_contents --parallel 2 >&2
rm -f "$dir"/kestrel-tools_*.deb
(cd "$dir" && cpack --config CPackConfig.cmake >&2)
deb=$(ls "$dir"/kestrel-tools_*.deb)
realpath "$deb"
