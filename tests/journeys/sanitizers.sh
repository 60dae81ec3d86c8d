# The sanitizers' options for every runner that starts the game's binaries, so that a run by hand and one through
# scripts/test see the same settings. Sourced; `sanitizer_options DRIVE` exports them for the build DRIVE belongs to.
# Ours go first and a value the developer set himself follows, so that where both name an option his holds.
# shellcheck shell=bash
sanitizer_options() {
    local drive="$1" root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    # The leak check passes over what system libraries keep for the process (cmake/lsan.supp; pango's font thread
    # loads fontconfig's configuration at every start), and otherwise fails every run at exit.
    export LSAN_OPTIONS="suppressions=$root/cmake/lsan.supp:print_suppressions=0 ${LSAN_OPTIONS:-}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1 ${UBSAN_OPTIONS:-}"
    # The thread sanitizer passes over what the tree has judged in system libraries (cmake/tsan.supp), stops at the
    # first report and shows both stacks of a lock-order inversion.
    export TSAN_OPTIONS="suppressions=$root/cmake/tsan.supp:halt_on_error=1:second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
    # Named explicitly, the symbolizer names the frames of a sanitizer's report, also of one made while the program
    # exits; otherwise the report shows raw addresses.
    local symbolizer
    if symbolizer="$(command -v llvm-symbolizer)"; then
        export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$symbolizer}"
        case "$TSAN_OPTIONS" in
            *external_symbolizer_path=*) ;;
            *) export TSAN_OPTIONS="external_symbolizer_path=$symbolizer $TSAN_OPTIONS" ;;
        esac
    fi
    # The thread sanitizer names where the memory of a race lies, also of one that a suppression then passes over
    # (inside fontconfig, say), by the file it is mapped from. Fontconfig maps its caches, which are no program or
    # library, and the symbolizer says so on the error output of every run: read into the heap instead, they are heap
    # blocks like the rest.
    if grep -q __tsan_init "$drive"; then
        export FONTCONFIG_USE_MMAP="${FONTCONFIG_USE_MMAP:-0}"
    fi
}
