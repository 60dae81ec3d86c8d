# The sanitizers' options for every runner that starts the game's binaries, so that a run by hand, one through
# scripts/test and the tests see the same settings. Sourced; `sanitizer_options PROGRAM` exports them when PROGRAM is
# a sanitized build, and nothing otherwise.
# The options are those that CMakePresets.json gives ctest for that build's tests: the address sanitizer's build is
# the `sanitize` preset's, the thread sanitizer's the `threads` preset's. Each preset puts a value the developer set
# himself after its own ($penv{NAME}), so that where both name an option his holds; read here, it does the same.
# shellcheck shell=bash

# The lines that open a sanitizer's report, in a program's error output or a server's log: the address sanitizer's
# (a leak's too), the thread sanitizer's and the undefined behaviour sanitizer's.
# shellcheck disable=SC2034 # read by the runners that source this
sanitizer_report='ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer|runtime error:'

sanitizer_options() { # PROGRAM [SOURCE]: SOURCE, the checkout by default, is the presets' ${sourceDir}, where the
    # suppression files lie: a run on a copy of the programs gives the folder of its copy of them (copy-build.sh)
    local program="$1" root source preset entries entry name value
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    source="${2:-$root}"
    if grep -q __tsan_init "$program"; then
        preset=threads
    elif grep -q __asan_init "$program"; then
        preset=sanitize
    else
        return 0
    fi
    command -v jq >/dev/null || { echo "sanitizer_options: needs jq (scripts/setup installs it)" >&2; exit 2; }
    entries="$(jq -r --arg preset "$preset" \
        '.testPresets[] | select(.name == $preset) | .environment // {} | to_entries[] | "\(.key)=\(.value)"' \
        "$root/CMakePresets.json")" || { echo "sanitizer_options: cannot read $root/CMakePresets.json" >&2; exit 2; }
    while IFS= read -r entry; do
        [ -n "$entry" ] || continue
        name="${entry%%=*}"
        value="$(preset_macros "${entry#*=}" "$source")" ||
            { echo "sanitizer_options: the $preset preset's $name uses a macro other than \${sourceDir} and \$penv{NAME}" >&2; exit 2; }
        export "$name=$value"
    done <<<"$entries"
    sanitizer_tools "$program"
}

preset_macros() { # TEXT ROOT: TEXT, a value of CMakePresets.json, with ${sourceDir} as ROOT and each $penv{NAME} as
    # NAME's value here; fails on any other macro
    # shellcheck disable=SC2016 # the macro's own text, not an expansion
    local text="${1//'${sourceDir}'/$2}" out="" name penv='^([^$]*)[$]penv[{]([A-Za-z_][A-Za-z0-9_]*)[}](.*)$'
    while [[ "$text" =~ $penv ]]; do
        name="${BASH_REMATCH[2]}"
        out+="${BASH_REMATCH[1]}${!name:-}"
        text="${BASH_REMATCH[3]}"
    done
    [[ "$text" != *'$'* ]] || return 1
    printf '%s\n' "$out$text"
}

sanitizer_tools() { # PROGRAM: what a sanitized PROGRAM needs of this machine beside the options, which the presets
    # cannot give: scripts/test sets it before ctest too
    local symbolizer threads=0
    grep -q __tsan_init "$1" && threads=1
    # Named explicitly, the symbolizer names the frames of a sanitizer's report, also of one made while the program
    # exits; otherwise the report shows raw addresses.
    if symbolizer="$(command -v llvm-symbolizer)"; then
        if [ "$threads" = 1 ]; then
            case "${TSAN_OPTIONS:-}" in
                *external_symbolizer_path=*) ;;
                *) export TSAN_OPTIONS="external_symbolizer_path=$symbolizer ${TSAN_OPTIONS:-}" ;;
            esac
        else
            export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$symbolizer}"
        fi
    fi
    # The thread sanitizer names where the memory of a race lies, also of one that a suppression then passes over
    # (inside fontconfig, say), by the file it is mapped from. Fontconfig maps its caches, which are no program or
    # library, and the symbolizer says so on the error output of every run: read into the heap instead, they are heap
    # blocks like the rest.
    if [ "$threads" = 1 ]; then
        export FONTCONFIG_USE_MMAP="${FONTCONFIG_USE_MMAP:-0}"
    fi
}
