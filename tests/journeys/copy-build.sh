# The copy of a build that a journey's matches run on: the drive, its libraries (which it finds by the build folder's
# path), the content and the sanitizers' suppression files, so that a rebuild or a checkout while they run changes
# nothing under them. Sourced.
#   . tests/journeys/copy-build.sh
# shellcheck shell=bash

# shellcheck source=SCRIPTDIR/sanitizers.sh
. "$(dirname "${BASH_SOURCE[0]}")/sanitizers.sh"

copy_build() { # BUILT WORK: copies the build whose programs are in BUILT into WORK, sets `bin` to the copy's programs
    # and, for a sanitized build, the sanitizers' options, which then read the copy's suppression files
    local built="$1" work="$2" root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    mkdir -p "$work/build/bin" "$work/cmake"
    cp "$built/morvane-drive" "$work/build/bin/"
    if [ -d "$built/../lib" ]; then
        cp -r "$built/../lib" "$work/build/lib"
        export LD_LIBRARY_PATH="$work/build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
    fi
    cp -r "$root/content" "$work/content"
    cp "$root/cmake/"*.supp "$work/cmake/"
    bin="$work/build/bin"
    sanitizer_options "$bin/morvane-drive" "$work"
}
