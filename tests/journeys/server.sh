# A journey's own morvane-server: what the journeys that start one share. Sourced; `bin` is set before a server starts.
#   . tests/journeys/server.sh

# A week's duel and idle seasons end at Monday 00:00 UTC, and each closes for its last hour: a journey that ran then
# could enter neither. One that starts in a week's last two hours keeps its servers two hours back, through the
# libfaketime that comes with faketime, so that its players find both open at whatever hour it runs; a server it
# starts again keeps the same time. The drive's own server counts from the start of the day, hours before them.
if [ -z "${server_clock_back:-}" ]; then
    server_clock_back=0
    # Monday 1970-01-05 00:00 UTC is 345,600 s from the epoch; a week is 604,800 s.
    if [ $((($(date +%s) - 345600) % 604800)) -ge $((604800 - 7200)) ]; then
        server_clock_back=1
    fi
fi
as_server() { # COMMAND...: runs COMMAND, a server, in place of this shell, on the journey's servers' clock
    if [ "$server_clock_back" = 1 ]; then
        local lib
        lib="$(find /usr/lib -path '*/faketime/libfaketimeMT.so.1' -print -quit 2>/dev/null)"
        [ -n "$lib" ] || { echo "journeys: needs faketime (scripts/setup installs it)" >&2; exit 2; }
        LD_PRELOAD="$lib${LD_PRELOAD:+:$LD_PRELOAD}" FAKETIME=-2h FAKETIME_DONT_FAKE_MONOTONIC=1 exec "$@"
    fi
    exec "$@"
}

journey_server() { # FOLDER LOG [SETTINGS]: starts a morvane-server on the data folder FOLDER, its output added to
    # LOG, with SETTINGS (a JSON object, {} by default) in FOLDER/settings.json, and sets `server_pid`. The settings
    # ask for workers for the journey's few games, each of which keeps a few connections, and with each a worker,
    # while it idles; a shared server's thousand are for a thousand players.
    local folder="$1" log="$2" settings="${3:-}" rest
    [ -n "$settings" ] || settings='{}'
    rest="${settings#*\{}"
    rest="${rest#"${rest%%[![:space:]]*}"}"
    mkdir -p "$folder"
    if [ "${rest:0:1}" = "}" ]; then
        echo '{"workerThreads": 32}' >"$folder/settings.json"
    else
        echo "{\"workerThreads\": 32, $rest" >"$folder/settings.json"
    fi
    (as_server "${bin:?}/morvane-server" --data-dir "$folder") >>"$log" 2>&1 &
    server_pid=$!
}
