# The precompiled header holds standard and third-party headers only. It is built in the build folder, so that the
# build needs nothing outside its checkout and no other checkout or user writes it.
# The compiled header names its source by its full path, so it differs from one checkout to the next; ccache hashes
# the summary beside it in its place: a key of the compiler and the flags, and the header as the preprocessor
# expands it from the checkout's top folder, which is the same text in every checkout until the header or a system
# header it reads changes. Objects built in one checkout are then found by the others. The compiled header depends
# on every header it read, so an update of a system package rebuilds it instead of failing every compile that uses it.
set(MORVANE_PCH_SOURCE cmake/Precompiled.h)
set(MORVANE_PCH_DIR ${CMAKE_BINARY_DIR}/pch)
set(MORVANE_PCH_FILE ${MORVANE_PCH_DIR}/Precompiled.h.pch)

string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type_upper)
set(pch_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type_upper}} -std=c++20 -fPIC -pthread -D_REENTRANT -fwrapv -ffp-contract=off")
string(SHA256 pch_key "${CMAKE_CXX_COMPILER}|${CMAKE_CXX_COMPILER_VERSION}|${pch_flags}")

# The header's own include paths: every third-party include directory it may touch.
set(pch_includes)
foreach(dep SDL2 PangoCairo Rsvg OpenAL Fmt Pugixml Box2D Curl OpenSSL)
    foreach(dir ${${dep}_INCLUDE_DIRS})
        list(APPEND pch_includes -isystem ${dir})
    endforeach()
endforeach()
separate_arguments(pch_flag_list UNIX_COMMAND "${pch_flags}")
set(pch_compile ${CMAKE_CXX_COMPILER} ${pch_flag_list} ${pch_includes} -x c++-header)
add_custom_command(OUTPUT ${MORVANE_PCH_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MORVANE_PCH_DIR}
    COMMAND ${pch_compile} ${CMAKE_SOURCE_DIR}/${MORVANE_PCH_SOURCE} -o ${MORVANE_PCH_FILE}.tmp
            -MD -MF ${MORVANE_PCH_FILE}.d -MT ${MORVANE_PCH_FILE}
    COMMAND ${pch_compile} ${MORVANE_PCH_SOURCE} -E -o ${MORVANE_PCH_DIR}/Precompiled.i
    COMMAND ${CMAKE_COMMAND} -DKEY=${pch_key} -DEXPANDED=${MORVANE_PCH_DIR}/Precompiled.i
            -DSUMMARY=${MORVANE_PCH_FILE}.sum -P ${CMAKE_SOURCE_DIR}/cmake/PrecompiledSummary.cmake
    COMMAND ${CMAKE_COMMAND} -E rename ${MORVANE_PCH_FILE}.tmp ${MORVANE_PCH_FILE}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DEPENDS ${CMAKE_SOURCE_DIR}/${MORVANE_PCH_SOURCE} ${CMAKE_SOURCE_DIR}/cmake/PrecompiledSummary.cmake
    DEPFILE ${MORVANE_PCH_FILE}.d
    COMMENT "Precompiling the shared header"
    VERBATIM)
add_custom_target(morvane_pch DEPENDS ${MORVANE_PCH_FILE})

function(morvane_use_precompiled target)
    add_dependencies(${target} morvane_pch)
    target_compile_options(${target} PRIVATE -include-pch ${MORVANE_PCH_FILE})
endfunction()
