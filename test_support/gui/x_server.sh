# Sourced by the test scripts and the test legs (tools/legs/common.sh) that show windows on an X server of their own.

# start_x_server SIZE: starts a virtual X server with one screen of SIZE (such as 1280x800) on a free display
# number, exports DISPLAY for it and sets x_server to its process, which the caller ends.
start_x_server() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$number_file" 2>/dev/null &
    x_server=$!
    for _ in $(seq 300); do [ -s "$number_file" ] && break; sleep 0.1; done
    if ! [ -s "$number_file" ]; then
        rm -f "$number_file"
        kill "$x_server" 2>/dev/null || true
        echo "no X server came up within 30 s" >&2
        return 1
    fi
    export DISPLAY=:$(cat "$number_file")
    rm -f "$number_file"
}
