# What the journeys of two game clients on one morvane-server share: the server in a folder of its own, one
# morvane-drive per client, the reading of their output and the "N passed, M failed" count. Sourced, with BIN given.
#   . two-clients/clients.sh BIN
bin="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
drive_timeout=1500 # seconds a client may take; a hung client ends the journey rather than the test run
# A sanitized server or client reads the same options as its tests.
# shellcheck source=SCRIPTDIR/../sanitizers.sh
. "$here/../sanitizers.sh"
sanitizer_options "$bin/morvane-drive"
# shellcheck source=SCRIPTDIR/../kill-tree.sh
. "$here/../kill-tree.sh"
# shellcheck source=SCRIPTDIR/../server.sh
. "$here/../server.sh"
# shellcheck source=SCRIPTDIR/../wait-line.sh
. "$here/../wait-line.sh"
server_pid=""
cleanup() {
    local status=$?
    # A sanitizer's report that the server wrote, also as it ended, fails the journey.
    journey_server_check "$work/server.log" || { failed=$((${failed:-0} + 1)); status=1; }
    # A failed check keeps the clients' output, dumps and pictures and the server's log, which tell what it saw;
    # MORVANE_KEEP keeps them always.
    if [ "${failed:-0}" = 0 ] && [ -z "${MORVANE_KEEP:-}" ]; then
        rm -rf "$work"
    else
        echo "kept $work, the server's log $work/server.log and each client's output NAME.out beside it" >&2
    fi
    exit "$status"
}
trap cleanup EXIT

journey_server "$work/server" "$work/server.log"
for _ in $(seq 100); do [ -f "$work/server/connection.json" ] && break; sleep 0.1; done
connection="$work/server/connection.json"

new_players() { # NAME...: data folders of players who skip the tutorial
    local player
    for player in "$@"; do
        mkdir -p "$work/$player/data"
        echo '{"Cheat_TutorialSkip": 1}' >"$work/$player/data/preferences.json"
    done
}

# NAME CLOCK SCRIPT...: one client with a data folder of its own runs the scripts one after another. Its output is
# NAME.out and NAME.err, its pid NAME.pid, and its pictures are moved to SHOTS when the journey sets `shots`, named
# MATCH-NAME-PICTURE where the journey sets `match`, so that a later match of the same player keeps them.
drive() {
    local name="$1" clock="$2"
    shift 2
    mkdir -p "$work/$name"
    cat "$@" | sed "s|__HERE__|$here|; s|^include \.\./|include $here/../|; s|^include \([a-z]\)|include $here/\1|" \
        >"$work/$name.drive"
    # A game killed on purpose is no finding: the shell's "Killed" for it goes nowhere, its own errors to its file.
    {
        (cd "$work/$name" && echo $BASHPID >"$work/$name.pid" && exec timeout -k 10 "$drive_timeout" stdbuf -oL \
            "$bin/morvane-drive" $clock --server "$connection" --data-dir "$work/$name/data" "$work/$name.drive") \
            >"$work/$name.out" 2>"$work/$name.err"
    } 2>/dev/null
    local status=$?
    if [ -n "${shots:-}" ]; then
        mkdir -p "$shots"
        for picture in "$work/$name"/*.png; do
            [ -f "$picture" ] && mv "$picture" "$shots/${match:+$match-}$name-$(basename "$picture")"
        done
    fi
    return $status
}

together() { # NAME...: the games of these players, each started by `drive` in the background, have all stopped at
    # their scripts' `hold` step, their lobbies loaded and the button that starts the search next; then all go on at
    # the same moment. Players who tap Battle together meet, as the search waits only seconds for a partner before it
    # gives the player a bot: a loaded machine that finished one lobby a minute after the other's would otherwise part
    # them. False, with those that were held sent on, when a game ended before its hold.
    local name limit game held=() status=0
    for name in "$@"; do
        game=""
        # The game is the child of the time limit that the drive's subshell started. NAME.pid may still name the
        # time limit of the player's last drive, which has ended: a number the machine gave again since names no
        # game of this player's folder.
        for _ in $(seq 6000); do
            limit="$(cat "$work/$name.pid" 2>/dev/null)"
            for game in $(pgrep -P "${limit:-0}" 2>/dev/null); do
                grep -qsF -- "$work/$name/data" "/proc/$game/cmdline" && break
                game=""
            done
            [ -n "$game" ] && break
            sleep 0.1
        done
        if [ -n "$game" ] && wait_held "$game" "$limit"; then
            held+=("$game")
        else
            status=1
        fi
    done
    [ ${#held[@]} -gt 0 ] && kill -CONT "${held[@]}"
    return $status
}

kill_game() { # NAME JOB: kills NAME's game with SIGKILL, where JOB is the `drive` in the background that runs it
    local timeout
    timeout="$(cat "$work/$1.pid" 2>/dev/null)"
    # The game is the child of the time limit that the drive's subshell started; a time limit that has ended left its
    # number, and so its children's, to the machine's other processes.
    own_process "$timeout" "$2" && pkill -KILL -P "$timeout"
}

season() { # A B: both play one bot match first, so that their next start looks for a human partner
    drive "$1" --seed=1 "$here/season.drive" &
    local first=$! status=0
    drive "$2" --seed=2 "$here/season.drive" || status=1
    wait $first || status=1
    return $status
}

room_of() { grep -o '"_lastRoomName":"[^"]*"' "$work/$1.out" | tail -n 1 | cut -d'"' -f4; }

friend_code() { # HOST PID: the four digits that the host's friend room shows, or nothing once the host has ended.
    # PID is the host's `drive`, which the journey's main shell started in the background: this runs in a command
    # substitution of that shell.
    local code=""
    for _ in $(seq 300); do
        code="$(grep -o 'roomCodeText "[0-9]\{4\}"' "$work/$1.out" 2>/dev/null | grep -o '[0-9]\{4\}')"
        [ -n "$code" ] && break
        own_process "$2" $$ || break
        sleep 0.1
    done
    echo "$code"
}

passed=0
failed=0
report() { # NAME OK WHY
    if [ "$2" = 1 ]; then
        passed=$((passed + 1))
        echo "ok      $1"
    else
        failed=$((failed + 1))
        echo "FAILED  $1: $3"
        for f in "$work"/*.err; do tail -n 5 "$f" | sed "s|^|    $(basename "$f"): |"; done
    fi
}
