# A journey's own morvane-server: what the journeys that start one share. Sourced; `bin` is set before a server starts.
#   . tests/journeys/server.sh

# shellcheck source=SCRIPTDIR/clock.sh
. "$(dirname "${BASH_SOURCE[0]}")/clock.sh"
# shellcheck source=SCRIPTDIR/kill-tree.sh
. "$(dirname "${BASH_SOURCE[0]}")/kill-tree.sh"
# shellcheck source=SCRIPTDIR/sanitizers.sh
. "$(dirname "${BASH_SOURCE[0]}")/sanitizers.sh"

# What a sanitized server said by its status as each stop ended it, where that was not the 0 of an end signal.
server_statuses=""

journey_server() { # FOLDER LOG [SETTINGS]: starts a morvane-server on the data folder FOLDER, its output added to
    # LOG, with SETTINGS (a JSON object, {} by default) in FOLDER/settings.json, and sets `server_pid`. The settings
    # ask for workers for the journey's few games, each of which keeps a few connections, and with each a worker,
    # while it idles; a shared server's thousand are for a thousand players. Its clock keeps to the journeys' moment
    # (clock.sh).
    local folder="$1" log="$2" settings="${3:-}" rest
    [ -n "$settings" ] || settings='{}'
    rest="${settings#*\{}"
    rest="${rest#"${rest%%[![:space:]]*}"}"
    mkdir -p "$folder"
    if [ "${rest:0:1}" = "}" ]; then
        echo "{\"workerThreads\": 32, \"clockOffsetMs\": $journey_clock_offset_ms}" >"$folder/settings.json"
    else
        echo "{\"workerThreads\": 32, \"clockOffsetMs\": $journey_clock_offset_ms, $rest" >"$folder/settings.json"
    fi
    "${bin:?}/morvane-server" --data-dir "$folder" >>"$log" 2>&1 &
    server_pid=$!
}

journey_server_stop() { # stops the journey's server (`server_pid`), if it still runs, and notes the status it ends
    # with: a sanitized server that found a fault as it ended, a leak say, ends with the sanitizer's status
    local status
    [ -n "${server_pid:-}" ] || return 0
    signal_own TERM "$server_pid"
    wait "$server_pid" 2>/dev/null
    status=$?
    server_pid=""
    if [ "$status" != 0 ] && grep -qE '__(a|t)san_init' "${bin:?}/morvane-server"; then
        server_statuses+="${server_statuses:+, }$status"
    fi
    return 0
}

journey_server_check() { # LOG: stops the journey's server as journey_server_stop does and fails, with the first lines
    # of the report on the error output, when a server of the journey wrote a sanitizer's report into LOG, or a
    # sanitized one ended with a status other than 0 once stopped. Each runner that starts a server calls it as it
    # ends, as the server writes a leak's report only then.
    local log="$1"
    journey_server_stop
    if grep -qE "$sanitizer_report" "$log" 2>/dev/null; then
        echo "FAILED  the server wrote a sanitizer's report into $log:" >&2
        grep -m 1 -A 30 -E "$sanitizer_report" "$log" | sed 's/^/    /' >&2
        return 1
    fi
    if [ -n "$server_statuses" ]; then
        echo "FAILED  the sanitized server ended with status $server_statuses once stopped; the end of $log:" >&2
        tail -n 5 "$log" 2>/dev/null | sed 's/^/    /' >&2
        return 1
    fi
    return 0
}
