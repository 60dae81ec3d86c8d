# The working folder of a kill journey and the morvane-server that outlives its kills: what the kill journeys share.
# Sourced once `bin` is set, with the journey's name and the tools it needs:
#   . tests/journeys/kill-server.sh NAME [TOOL...]
# Sets `work`, the folder of the journey's runs, `connection`, the server's connection file, `server_pid` and, for a
# sanitized `bin`, the sanitizers' options (sanitizers.sh). At the end the server is stopped, a sanitizer's report in
# its log or a server that had ended before then fails the journey (server.sh), and the folder is removed; a journey
# that failed keeps it, and says where, with the server's log and the games' output (each run's .out and .err files)
# in it. MORVANE_KEEP keeps it always.
kill_journey="$1"
# The server's helpers (and with them kill-tree.sh and sanitizers.sh) before the end's trap, which stops the server
# and reads its log, also at a start that fails before the server runs.
# shellcheck source=SCRIPTDIR/server.sh
. "$(dirname "${BASH_SOURCE[0]}")/server.sh"
shift
for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$kill_journey: needs $tool (scripts/setup installs it)" >&2; exit 2; }
done
work="$(mktemp -d)"
server_pid=""
kill_journey_end() {
    local status=$?
    journey_server_check "$work/server.log" || { [ "$status" = 0 ] && status=1; }
    if [ "$status" = 0 ] && [ -z "${MORVANE_KEEP:-}" ]; then
        rm -rf "$work"
    else
        echo "$kill_journey: kept $work, the server's log $work/server.log and the games' output beside it" >&2
    fi
    exit "$status"
}
trap kill_journey_end EXIT

# A sanitized server or game reads the same options as its tests.
sanitizer_options "${bin:?}/morvane-drive"
journey_server "$work/server" "$work/server.log"
for _ in $(seq 100); do [ -f "$work/server/connection.json" ] && break; sleep 0.1; done
connection="$work/server/connection.json"
[ -f "$connection" ] || { echo "$kill_journey: the server did not start" >&2; exit 2; }
