# morvane_library(NAME DIR [DEPS ...]): one library of every source under src/DIR, globbed so that adding a
# file touches no list.
function(morvane_library name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARGN})
        return()
    endif()
    add_library(${name} ${MORVANE_LIBRARY_KIND} ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${MORVANE_COMMON_FLAGS})
    target_compile_options(${name} PUBLIC -fwrapv -ffp-contract=off)
    target_link_libraries(${name} PUBLIC ${ARGN})
    morvane_use_precompiled(${name})
endfunction()

# Links a library whole, so that components which register themselves from static initialisers stay in.
function(morvane_link_whole target)
    foreach(library ${ARGN})
        get_target_property(kind ${library} TYPE)
        target_link_libraries(${target} PRIVATE ${library})
        if(kind STREQUAL "STATIC_LIBRARY")
            # As linker options, since the libraries also reach the program plainly through each other, and CMake
            # refuses one library linked both with and without a feature. One option per library: CMake drops
            # repeated options, which kept only the first library whole.
            target_link_options(${target} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:${library}>,--no-whole-archive")
        endif()
    endforeach()
endfunction()

# morvane_program(NAME SOURCES... LIBRARIES ...)
function(morvane_program name)
    cmake_parse_arguments(P "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${P_SOURCES})
    # -fPIC as in the libraries, so that programs share the one precompiled header.
    target_compile_options(${name} PRIVATE ${MORVANE_COMMON_FLAGS} -fPIC)
    morvane_link_whole(${name} ${P_LIBRARIES})
    morvane_use_precompiled(${name})
endfunction()

# morvane_fuzzer(NAME SOURCES... [LIBRARIES ...]): the libFuzzer program fuzz-NAME, with coverage and the
# sanitizers, in any build type. It is built on request only (`--target fuzz-NAME`), so that no default build needs
# libFuzzer. Run it as `fuzz-NAME -max_total_time=SECONDS CORPUS_DIR`.
function(morvane_fuzzer name)
    cmake_parse_arguments(F "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(fuzz-${name} EXCLUDE_FROM_ALL ${F_SOURCES})
    target_include_directories(fuzz-${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(fuzz-${name} PRIVATE ${MORVANE_COMMON_FLAGS} -g -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    if(F_LIBRARIES)
        target_link_libraries(fuzz-${name} PRIVATE ${F_LIBRARIES})
    endif()
endfunction()
