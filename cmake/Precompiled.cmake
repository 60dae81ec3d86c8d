# The precompiled header holds standard and third-party headers only. It is built outside the checkout, in the
# user's cache folder, under a key of its content, the compiler and the flags, so that every checkout shares it and
# ccache hits across checkouts. The header is copied there and compiled from the copy, because the compiled header
# names its source file: compiled from a checkout, it would break once that checkout is gone. It depends on every
# header it read, so an update of a system package rebuilds it instead of failing every compile that uses it.
set(MORVANE_PCH_SOURCE ${CMAKE_SOURCE_DIR}/cmake/Precompiled.h)
if(DEFINED ENV{XDG_CACHE_HOME})
    set(cache_root $ENV{XDG_CACHE_HOME})
else()
    set(cache_root $ENV{HOME}/.cache)
endif()

file(READ ${MORVANE_PCH_SOURCE} pch_content)
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type_upper)
set(pch_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type_upper}} -std=c++20 -fPIC -pthread -D_REENTRANT -fwrapv -ffp-contract=off")
string(SHA256 pch_key "copied|${pch_content}|${CMAKE_CXX_COMPILER}|${CMAKE_CXX_COMPILER_VERSION}|${pch_flags}")
string(SUBSTRING ${pch_key} 0 24 pch_key)
set(MORVANE_PCH_DIR ${cache_root}/morvane/pch/${pch_key})
set(MORVANE_PCH_FILE ${MORVANE_PCH_DIR}/Precompiled.h.pch)
set(MORVANE_PCH_COPY ${MORVANE_PCH_DIR}/Precompiled.h)
# Written only when its content differs, which the key rules out: its time stamp stays what the compiled header saw.
configure_file(${MORVANE_PCH_SOURCE} ${MORVANE_PCH_COPY} COPYONLY)

# The header's own include paths: every third-party include directory it may touch.
set(pch_includes)
foreach(dep SDL2 PangoCairo Rsvg OpenAL Fmt Pugixml Box2D Curl OpenSSL)
    foreach(dir ${${dep}_INCLUDE_DIRS})
        list(APPEND pch_includes -isystem ${dir})
    endforeach()
endforeach()
separate_arguments(pch_flag_list UNIX_COMMAND "${pch_flags}")
add_custom_command(OUTPUT ${MORVANE_PCH_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MORVANE_PCH_DIR}
    COMMAND ${CMAKE_CXX_COMPILER} ${pch_flag_list} ${pch_includes} -x c++-header ${MORVANE_PCH_COPY}
            -o ${MORVANE_PCH_FILE}.tmp -MD -MF ${MORVANE_PCH_FILE}.d -MT ${MORVANE_PCH_FILE}
    COMMAND ${CMAKE_COMMAND} -E rename ${MORVANE_PCH_FILE}.tmp ${MORVANE_PCH_FILE}
    DEPENDS ${MORVANE_PCH_COPY}
    DEPFILE ${MORVANE_PCH_FILE}.d
    COMMENT "Precompiling the shared header"
    VERBATIM)
add_custom_target(morvane_pch DEPENDS ${MORVANE_PCH_FILE})

function(morvane_use_precompiled target)
    add_dependencies(${target} morvane_pch)
    target_compile_options(${target} PRIVATE -include-pch ${MORVANE_PCH_FILE})
endfunction()
