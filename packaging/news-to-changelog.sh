#!/usr/bin/env bash
# Makes the Debian changelog from NEWS.md, gzipped as Debian keeps it (without a time stamp in the gzip header): one
# entry per version heading ("## 1.0 (16 December 2026)"), its points as the entry's items, wrapped, signed by
# MAINTAINER at noon UTC of the day named. A snapshot after the newest release (VERSION 1.0+git...) comes first with
# an entry of its own, at the time of its commit (SOURCE_DATE_EPOCH).
# Usage: news-to-changelog.sh NEWS MAINTAINER VERSION CHANGELOG_GZ
set -euo pipefail
news=$1 maintainer=$2 version=$3 changelog=$4
{
if [[ "$version" == *+* ]]; then
    echo "kestrel-tools ($version) unstable; urgency=medium"
    echo
    echo "  * A snapshot after ${version%%+*}, built from commit ${version##*.}; not a release."
    echo
    echo " -- $maintainer  $(date -u -R -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}")"
    echo
fi
awk -v maintainer="$maintainer" '
    function flush_item(    words, n, i, line) {
        if (item == "") return
        n = split(item, words, " ")
        line = "  *"
        for (i = 1; i <= n; i++) {
            if (length(line) + 1 + length(words[i]) > 78) { print line; line = "   " }
            line = line " " words[i]
        }
        print line
        item = ""
    }
    function flush_version(    command, date) {
        if (version == "") return
        flush_item()
        command = "date -u -R -d \"" day " 12:00 UTC\""
        command | getline date
        close(command)
        print ""
        print " -- " maintainer "  " date
        version = ""
    }
    /^## / {
        flush_version()
        if (!match($0, /^## [0-9][0-9.]* \(.*\)$/)) {
            print "NEWS.md: not a version heading: " $0 > "/dev/stderr"
            exit 1
        }
        version = $2
        day = substr($0, index($0, "(") + 1)
        sub(/\)$/, "", day)
        if (printed++) print ""
        print "kestrel-tools (" version ") unstable; urgency=medium"
        print ""
        next
    }
    version == "" { next }
    /^- / { flush_item(); item = substr($0, 3); next }
    /^  [^ ]/ && item != "" { item = item " " substr($0, 3); next }
    /^$/ { flush_item(); next }
    { print "NEWS.md: only points under a version heading: " $0 > "/dev/stderr"; exit 1 }
    END { flush_version() }
' "$news"
} | gzip -9n > "$changelog"
