# Sourced by the tests that drive a program's windows with xdotool. While a program starts, Wine makes and drops
# windows of its own, and xdotool ends on the X error of a window that went while it looked at it; these look
# again instead, for a bounded time.

# window_titled PATTERN [SECONDS]: prints the id of a window whose title matches, once one is there (60 s at most).
window_titled() {
    local pattern=$1 deadline=$((SECONDS + ${2:-60})) ids
    while ((SECONDS < deadline)); do
        if ids=$(xdotool search --name "$pattern" 2>/dev/null) && [ -n "$ids" ]; then
            echo "${ids%%$'\n'*}"
            return 0
        fi
        sleep 0.1
    done
    echo "no window titled '$pattern' within ${2:-60} s" >&2
    return 1
}

# press_in PATTERN KEYS...: sends the keys to the window of that title; when the window goes between the search
# and the keys, it is looked up again (60 s at most).
press_in() {
    local pattern=$1 deadline=$((SECONDS + 60)) window
    shift
    while ((SECONDS < deadline)); do
        window=$(window_titled "$pattern" $((deadline - SECONDS))) || return 1
        xdotool key --window "$window" "$@" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "could not press $* in '$pattern' within 60 s" >&2
    return 1
}
