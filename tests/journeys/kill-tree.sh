# Ending a step that runs beside the rest, with all it started: what the journeys' runner and scripts/test share.
# Sourced.
#   . tests/journeys/kill-tree.sh

kill_tree() { # PID...: ends each process and everything it started, held still meanwhile so that it starts nothing more
    local pid
    for pid in "$@"; do
        kill -STOP "$pid" 2>/dev/null || continue
        # shellcheck disable=SC2046
        kill_tree $(ps -o pid= --ppid "$pid")
        kill "$pid" 2>/dev/null
        kill -CONT "$pid" 2>/dev/null
    done
}
