# Signalling the processes a script started, and ending a step that runs beside the rest with all it started: what the
# journeys' runner, scripts/test and the journeys that start games and servers share. Sourced.
#   . tests/journeys/kill-tree.sh
# A process's number names it only while it lives: once it has ended and its parent has taken its status (bash takes
# that of a background job as soon as it ends), the system gives the number to a later process or thread, which on a
# machine shared by several runs may be another run's game or server. So these signal a number only while it still
# names a process that this shell started.

own_process() { # PID [PARENT]: PID is a process, not a thread, that PARENT (this shell otherwise) started
    # Read by the shell itself, with no program started, as the kill journeys look hundreds of times a second; and in
    # one piece: the system makes the file again at each read, and the process's state before its numbers changes
    # their place in it, so that a read line by line may find them cut.
    [ -n "$1" ] || return 1
    local fields="" group parent
    read -r -d '' fields 2>/dev/null <"/proc/$1/status"
    group="${fields#*$'\n'Tgid:$'\t'}"
    parent="${fields#*$'\n'PPid:$'\t'}"
    [ "${group%%$'\n'*}" = "$1" ] && [ "${parent%%$'\n'*}" = "${2:-$BASHPID}" ]
}

signal_own() { # SIGNAL PID...: sends SIGNAL to each PID that is still a process this shell started
    local signal="$1" pid
    shift
    for pid in "$@"; do
        own_process "$pid" && kill "-$signal" "$pid" 2>/dev/null
    done
    return 0
}

kill_tree() { # PID...: ends each PID that is still a process this shell started, and everything it started
    local pid
    for pid in "$@"; do
        own_process "$pid" && end_tree "$pid"
    done
    return 0
}

end_tree() { # PID: ends PID and its descendants, each held still first: a stopped process starts nothing more, and
    # a child that ends meanwhile keeps its number, as its stopped parent cannot take its status
    local pid
    kill -STOP "$1" 2>/dev/null || return 0
    for pid in $(ps -o pid= --ppid "$1"); do
        end_tree "$pid"
    done
    kill "$1" 2>/dev/null
    kill -CONT "$1" 2>/dev/null
}
