# Waiting for a drive to reach a step: what the kill journeys share. Sourced.
#   . tests/journeys/wait-line.sh
# shellcheck source=SCRIPTDIR/kill-tree.sh
. "$(dirname "${BASH_SOURCE[0]}")/kill-tree.sh"

wait_line() { # FILE PID POLL: until FILE, the drive's output, holds a line that starts "memory:", or the drive PID
    # has ended, which the shell that waits started (a command substitution that plays a run, where the journey's
    # main shell is not the drive's parent): its number, once the machine has given it to another process, ends the
    # wait too. POLL is the seconds between looks: short where a kill's moment is measured from the line. The wait is
    # bounded only against a drive that hangs, by ten minutes: a drive on the virtual clock plays as fast as the
    # machine lets it, and a bound of a number of looks failed runs on a loaded machine, whose match had not yet
    # reached the step it would have reached seconds later. FILE may not be there yet, on a loaded machine, when the
    # first look comes before the drive's start has made it: that is no error to show.
    local deadline=$((SECONDS + 600))
    while [ "$SECONDS" -lt "$deadline" ]; do
        grep -qs '^memory:' "$1" && return 0
        own_process "$2" || break
        sleep "$3"
    done
    grep -qs '^memory:' "$1"
}

wait_held() { # PID [PARENT]: until the drive PID, which PARENT (this shell otherwise) started, has stopped itself at
    # its `hold` step; false when it ended first. At that step the whole game stands still until it gets SIGCONT, so that what the journey changes
    # meanwhile (a server stopped, a refusal lifted) comes at that step of the script, however loaded the machine.
    # Bounded, as `wait_line` is, only against a drive that hangs.
    local deadline=$((SECONDS + 600)) fields=""
    while [ "$SECONDS" -lt "$deadline" ]; do
        own_process "$1" "${2:-$BASHPID}" || return 1
        # The state follows the command's name, which is in brackets and may hold spaces.
        read -r -d '' fields 2>/dev/null <"/proc/$1/stat"
        fields="${fields##*) }"
        [ "${fields:0:1}" = T ] && return 0
        sleep 0.02
    done
    return 1
}
