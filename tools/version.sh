#!/usr/bin/env bash
# The one place that tells which version a source is: the release written in CMakeLists.txt alone for a commit tagged
# v<release>, and for any other commit the release it follows, its time and its name, as Debian orders snapshots
# after a release: 1.0+git20261218.143005.1a2b3c4 comes after 1.0 and before 1.0.1 or 1.1, and later commits after
# earlier ones. A source archive carries what git told of its commit in its top file SOURCE, which counts for that
# tree in place of git.
#
# Sourced: source_version [COMMIT] sets source_version, source_commit and source_time (the commit's time, seconds
# since 1970) for COMMIT of the repository (HEAD by default), or for the source archive's tree this file lies in.
# Run: prints the version of the tree this file lies in (for CMake).

source_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

source_version() {
    if [ -f "$source_top/SOURCE" ]; then
        source_version=$(sed -n 's/^version //p' "$source_top/SOURCE")
        source_commit=$(sed -n 's/^commit //p' "$source_top/SOURCE")
        source_time=$(sed -n 's/^time //p' "$source_top/SOURCE")
        return 0
    fi
    local release
    source_commit=$(git -C "$source_top" rev-parse --verify "${1:-HEAD}^{commit}") || return 1
    source_time=$(git -C "$source_top" log -1 --format=%ct "$source_commit")
    release=$(git -C "$source_top" show "$source_commit:CMakeLists.txt" |
        sed -n 's/^project(kestrel_tools VERSION \([0-9.]*\).*/\1/p')
    if git -C "$source_top" tag --points-at "$source_commit" | grep -qxF "v$release"; then
        source_version=$release
    else
        # The commit's name as seven hexadecimal digits, however many another clone's git would abbreviate it to.
        source_version=$release+git$(TZ=UTC date -d "@$source_time" +%Y%m%d.%H%M%S).${source_commit:0:7}
    fi
}

# source_record COMMIT FILE: writes what git tells of COMMIT, and the names of its files, into FILE: the SOURCE file
# of its source archive.
source_record() {
    source_version "$1"
    {
        echo "# What git told of this source when it was packed, for building it without git (tools/version.sh)."
        echo "version $source_version"
        echo "commit $source_commit"
        echo "time $source_time"
        git -C "$source_top" ls-tree -r --name-only "$source_commit" | sed 's/^/file /'
        echo "file SOURCE"
    } > "$2"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    source_version
    echo "$source_version"
fi
