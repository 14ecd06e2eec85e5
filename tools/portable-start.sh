#!/bin/sh
# Starts the program of this script's name from bin/ beside it. Where the system's C library is older than the
# programs need, it says so in a sentence rather than leaving it to the loader's lines.
here=$(dirname "$(readlink -f "$0")")
program=$(basename "$(readlink -f "$0")")
floor=2.35
have=$(getconf GNU_LIBC_VERSION 2>/dev/null | sed -n 's/^glibc \([0-9][0-9]*\.[0-9][0-9]*\).*/\1/p')
if [ -n "$have" ]; then
    need_minor=${floor#*.}
    have_major=${have%%.*}
    have_minor=${have#*.}
    if [ "$have_major" -lt 2 ] || { [ "$have_major" -eq 2 ] && [ "$have_minor" -lt "$need_minor" ]; }; then
        echo "$program needs the GNU C library (glibc) $floor or newer; this system has $have." >&2
        exit 1
    fi
fi
exec "$here/bin/$program" "$@"
