# A journey's own morvane-server: what the journeys that start one share. Sourced; `bin` is set before a server starts.
#   . tests/journeys/server.sh

# shellcheck source=SCRIPTDIR/clock.sh
. "$(dirname "${BASH_SOURCE[0]}")/clock.sh"
# shellcheck source=SCRIPTDIR/kill-tree.sh
. "$(dirname "${BASH_SOURCE[0]}")/kill-tree.sh"
# shellcheck source=SCRIPTDIR/sanitizers.sh
. "$(dirname "${BASH_SOURCE[0]}")/sanitizers.sh"

# How each of the journey's servers that did not end as a stop ends one ended: by itself before it was stopped, or
# with a status other than the 0 of an end signal once stopped (a sanitized server that found a fault as it ended, a
# leak say, ends with the sanitizer's status).
server_ends=""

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

journey_server_running() { # the journey's server (`server_pid`) still runs: a process of that number that this shell
    # started, and not one that has ended and waits for its status to be taken
    own_process "${server_pid:-}" && [ "$(ps -o stat= -p "$server_pid" 2>/dev/null | cut -c1)" != Z ]
}

journey_server_stop() { # stops the journey's server (`server_pid`), if it still runs, and notes how it ended when that
    # was not as a stop ends it
    local status
    [ -n "${server_pid:-}" ] || return 0
    if journey_server_running; then
        signal_own TERM "$server_pid"
        wait "$server_pid" 2>/dev/null
        status=$?
        [ "$status" = 0 ] || server_ends+="${server_ends:+; }it ended with status $status once stopped"
    else
        # Its number may be another process's by now: only its status is read. It ends by itself only when its
        # start or one of its loops fails, and with status 0 only when an end signal stops it.
        wait "$server_pid" 2>/dev/null
        status=$?
        if [ "$status" = 0 ]; then
            status="stopped by an end signal (SIGTERM or SIGINT) from outside"
        elif [ "$status" -gt 128 ]; then
            status="ended by signal $((status - 128))"
        else
            status="ended with status $status"
        fi
        server_ends+="${server_ends:+; }it had $status before the journey stopped it"
    fi
    server_pid=""
    return 0
}

journey_server_check() { # LOG: stops the journey's server as journey_server_stop does and fails, with the first lines
    # of the report on the error output, when a server of the journey wrote a sanitizer's report into LOG, had ended
    # before it was stopped, or ended with a status other than 0 once stopped. Each runner that starts a server calls
    # it as it ends, as the server writes a leak's report only then.
    local log="$1"
    journey_server_stop
    if grep -qE "$sanitizer_report" "$log" 2>/dev/null; then
        echo "FAILED  the server wrote a sanitizer's report into $log:" >&2
        grep -m 1 -A 30 -E "$sanitizer_report" "$log" | sed 's/^/    /' >&2
        return 1
    fi
    if [ -n "$server_ends" ]; then
        echo "FAILED  the journey's server did not end as a stop ends it: $server_ends; the end of $log:" >&2
        tail -n 5 "$log" 2>/dev/null | sed 's/^/    /' >&2
        return 1
    fi
    return 0
}
