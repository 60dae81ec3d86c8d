# Flags shared by every target. Determinism needs wrapping integers and no fused multiply-add.
set(MORVANE_COMMON_FLAGS -fwrapv -ffp-contract=off -Wall -Wextra -Werror -Wno-unused-parameter
    -Wno-missing-field-initializers)

set(CMAKE_CXX_FLAGS_DEV "-O1 -gline-tables-only" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_DEV "-O1 -gline-tables-only" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_SANITIZE "${CMAKE_CXX_FLAGS_SANITIZE}" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined" CACHE STRING "" FORCE)
# The thread build looks for data races between the main thread, the frame's helpers and the workers.
set(CMAKE_CXX_FLAGS_THREADS "-O1 -gline-tables-only -fsanitize=thread -fno-omit-frame-pointer" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_THREADS "${CMAKE_CXX_FLAGS_THREADS}" CACHE STRING "" FORCE)
# Its runtime is linked as a shared library, as the address sanitizer's can be overridden: a test program that counts
# allocations defines the global operator new, which the static runtime defines too.
if(CMAKE_BUILD_TYPE STREQUAL "Threads")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.tsan-${CMAKE_SYSTEM_PROCESSOR}.so
        OUTPUT_VARIABLE tsan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(tsan_runtime_dir ${tsan_runtime} DIRECTORY)
    set(tsan_link "-fsanitize=thread -shared-libsan -Wl,-rpath,${tsan_runtime_dir}")
else()
    set(tsan_link "-fsanitize=thread")
endif()
set(CMAKE_EXE_LINKER_FLAGS_THREADS "${tsan_link}" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_THREADS "${tsan_link}" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_DEV "" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_DEV "" CACHE STRING "" FORCE)

add_link_options(-fuse-ld=lld)

# Objects name their sources relative to the checkout: `__FILE__` in a currency log reads src/game/..., and an object
# that one checkout compiled and another took from the compiler cache names no folder of the first.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -fdebug-compilation-dir=.)

# Dev and sanitize builds link shared libraries: faster links, and self-registering components survive.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    set(MORVANE_LIBRARY_KIND STATIC)
else()
    set(MORVANE_LIBRARY_KIND SHARED)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # The base directory makes a second checkout hit the same cache entries. ccache reads the headers a compile used
    # from its dependency file once the compiler is done, and keeps no entry when one of them changed after the
    # compile began: otherwise a header edited meanwhile (a rebase, a save in the editor) files an object built
    # from its old text under its new one, and every checkout with the new text is handed that object. It hashes the
    # precompiled header's summary in place of the header itself (see Precompiled.cmake).
    set(MORVANE_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true
        CCACHE_DEPEND=true CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_PCH_EXTSUM=true ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${MORVANE_LAUNCHER})
    set(CMAKE_C_COMPILER_LAUNCHER ${MORVANE_LAUNCHER})
endif()
