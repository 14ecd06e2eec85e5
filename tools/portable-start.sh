#!/bin/sh
# Starts the program of this script's name from bin/ beside it. Where the system's C library is older than the
# programs need, or a library that they take from the system is missing, it says so in a sentence rather than
# leaving it to the loader's lines.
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
# Asked to trace, the loader lists what the program would load and starts nothing, as for ldd; every library that
# bin/ and lib/ lack comes from the system.
missing=$(LD_TRACE_LOADED_OBJECTS=1 "$here/bin/$program" 2>/dev/null |
    sed -n 's/^[[:space:]]*\([^ ]*\) => not found$/\1/p' | head -n 1)
if [ -n "$missing" ]; then
    case $missing in
        libX11* | libxcb*) source="the system's X libraries" ;;
        libGL* | libEGL* | libOpenGL*) source="the system's OpenGL libraries, which its graphics drivers bring" ;;
        libfontconfig* | libfreetype*) source="the system's font libraries, fontconfig and freetype" ;;
        libdbus*) source="D-Bus, the system's message bus" ;;
        libstdc++* | libgcc_s*) source="the C++ runtime of GCC 12 or newer" ;;
        *) source="the system" ;;
    esac
    echo "$program needs the library $missing, which comes with $source; this system lacks it." >&2
    exit 1
fi
exec "$here/bin/$program" "$@"
