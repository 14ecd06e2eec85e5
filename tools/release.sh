#!/usr/bin/env bash
# Builds the release of a commit (HEAD by default) from that commit's source archive, as anyone can build it again:
# kestrel-tools_<version>_amd64.deb, kestrel-tools-<version>-linux-x86_64.tar.gz,
# kestrel-tools-<version>-windows-x64.zip and the source archive kestrel-tools-<version>.tar.gz, with SHA256SUMS
# over the four, into OUT (release/ by default), and prints OUT. Every time recorded in them is the commit's own
# (SOURCE_DATE_EPOCH), nothing in them names the folder they were built in, and nothing comes from a compiler cache:
# the same commit, built again anywhere, gives the same files, byte for byte. In an unpacked source archive, without
# git, it builds the release of that archive's commit, the same files again, the source archive included: the
# archive's file SOURCE holds what git would tell (tools/version.sh).
# Usage: tools/release.sh [COMMIT [OUT]]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/legs/common.sh
source tools/version.sh
out=$(realpath -m "${2:-release}")
if [ -f SOURCE ]; then
    source_version
    [ -z "${1:-}" ] || [ "$1" = "$source_commit" ] || [ "$1" = HEAD ] ||
        { echo "this is the source of commit $source_commit alone: it cannot build the release of $1" >&2; exit 2; }
    say "building release $source_version of commit ${source_commit:0:12} from this source archive, in build-release"
else
    source_version "${1:-HEAD}"
    if [ "$source_commit" = "$(git rev-parse HEAD)" ] && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
        say "the release is built from commit ${source_commit:0:12} as committed;" \
            "changes not yet committed are not in it"
    fi
    say "building release $source_version of commit ${source_commit:0:12} from its source archive, in build-release"
fi
name=kestrel-tools-$source_version
SOURCE_DATE_EPOCH=$source_time
export SOURCE_DATE_EPOCH CCACHE_DISABLE=1

rm -rf build-release "$out"
mkdir -p "build-release/$name" "$out"
# The commit's files, from git or from this source archive, and SOURCE.
if [ -f SOURCE ]; then
    sed -n 's/^file //p' SOURCE | tar -cf - -T - | tar -xf - -C "build-release/$name"
else
    git archive --format=tar "$source_commit" | tar -xf - -C "build-release/$name"
    source_record "$source_commit" "build-release/$name/SOURCE"
fi
# A release's files bear the day that NEWS.md gives it.
release=${source_version%%+*}
if [ "$release" = "$source_version" ]; then
    day=$(sed -n "s/^## $release (\(.*\))\$/\1/p" "build-release/$name/NEWS.md")
    [ "$(TZ=UTC date -d "$day 12:00" +%F)" = "$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" +%F)" ] || {
        echo "NEWS.md dates $release to $day, but its commit ${source_commit:0:12} is of" \
            "$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%-d %B %Y') (UTC): the release's files would bear another day" >&2
        exit 1
    }
fi
# The source archive: those files in name order, with fixed owners and modes and the commit's time, so that the tree
# it unpacks to packs to the same archive again.
sed -n "s|^file |$name/|p" "build-release/$name/SOURCE" | LC_ALL=C sort |
    tar -C build-release --no-recursion --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX \
        --mtime="@$SOURCE_DATE_EPOCH" --format=gnu -cf - -T - | gzip -9n > "$out/$name.tar.gz"
# The Debian package and the portable archive share one build of the programs.
cd "build-release/$name"
deb=$(packaging/build-deb.sh build-linux)
portable=$(tools/pack-portable.sh build-linux)
windows=$(tools/pack-windows.sh build-windows)
mv "$deb" "$portable" "$windows" "$out/"
(cd "$out" && sha256sum -- "$name.tar.gz" kestrel-tools_"$source_version"_amd64.deb "$name-linux-x86_64.tar.gz" \
    "$name-windows-x64.zip" > SHA256SUMS)
echo "$out"
