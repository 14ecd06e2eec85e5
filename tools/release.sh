#!/usr/bin/env bash
# Builds the release of a commit (HEAD by default) from that commit's source archive, as anyone can build it again:
# kestrel-tools_<version>_amd64.deb, kestrel-tools-<version>-linux-x86_64.tar.gz,
# kestrel-tools-<version>-windows-x64.zip and the source archive kestrel-tools-<version>.tar.gz, with SHA256SUMS
# over the four, into OUT (release/ by default), and prints OUT. Every time recorded in them is the commit's own
# (SOURCE_DATE_EPOCH), nothing in them names the folder they were built in, and nothing comes from a compiler cache:
# the same commit, built again anywhere, gives the same files, byte for byte.
# Usage: tools/release.sh [COMMIT [OUT]]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/legs/common.sh
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
out=$(realpath -m "${2:-release}")
version=$(git show "$commit:CMakeLists.txt" | sed -n 's/^project(kestrel_tools VERSION \([0-9.]*\).*/\1/p')
name=kestrel-tools-$version
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH CCACHE_DISABLE=1
if [ "$commit" = "$(git rev-parse HEAD)" ] && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    say "the release is built from commit ${commit:0:12} as committed; changes not yet committed are not in it"
fi
say "building release $version of commit ${commit:0:12} from its source archive, in build-release"

rm -rf build-release "$out"
mkdir -p build-release "$out"
git archive --format=tar --prefix="$name/" "$commit" | gzip -9n > "$out/$name.tar.gz"
tar -xzf "$out/$name.tar.gz" -C build-release
# The Debian package and the portable archive share one build of the programs.
cd "build-release/$name"
deb=$(packaging/build-deb.sh build-linux)
portable=$(tools/pack-portable.sh build-linux)
windows=$(tools/pack-windows.sh build-windows)
mv "$deb" "$portable" "$windows" "$out/"
(cd "$out" && sha256sum -- "$name.tar.gz" kestrel-tools_"$version"_amd64.deb "$name-linux-x86_64.tar.gz" \
    "$name-windows-x64.zip" > SHA256SUMS)
echo "$out"
