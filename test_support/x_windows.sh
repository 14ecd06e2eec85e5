# Sourced by the tests that drive a program's windows with xdotool. While a program starts, Wine makes and drops
# windows of its own, and xdotool ends on the X error of a window that went while it looked at it; these look
# again instead, for a bounded time. Other tests may show windows of the same title on the same display at the
# same time; with WINEPREFIX set, only windows of processes that run in that prefix count.

# ours WINDOW: whether the window belongs to a process of our Wine prefix (any window, without one).
ours() {
    local pid
    [ -n "${WINEPREFIX:-}" ] || return 0
    pid=$(xdotool getwindowpid "$1" 2>/dev/null) && grep -qzxF "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null
}

# window_titled PATTERN [SECONDS]: prints the id of a shown window of that title, once one is there (60 s at most).
window_titled() {
    local pattern=$1 deadline=$((SECONDS + ${2:-60})) id
    while ((SECONDS < deadline)); do
        for id in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null); do
            if ours "$id"; then
                echo "$id"
                return 0
            fi
        done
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
