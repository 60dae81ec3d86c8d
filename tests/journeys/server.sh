# A journey's own morvane-server: what the journeys that start one share. Sourced; `bin` is set before a server starts.
#   . tests/journeys/server.sh

# shellcheck source=SCRIPTDIR/clock.sh
. "$(dirname "${BASH_SOURCE[0]}")/clock.sh"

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
