# The source is divided into rooms, and includes point one way between them.

# Collects the C++ sources in and below the current folder.
function(collect_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Parsing the standard headers once saves most of the time that a small file takes to compile. It
# is off by default because a precompiled header holds absolute paths, so a fresh clone would find
# nothing in the compiler cache; with it off, a clone compiles only what no clone compiled before.
option(VOVUZAZUZ_PRECOMPILED_HEADERS "Precompile the standard headers" OFF)
function(precompile_standard_headers target)
    if(NOT VOVUZAZUZ_PRECOMPILED_HEADERS)
        return()
    endif()
    target_precompile_headers(${target} PRIVATE
        <algorithm> <any> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <span>
        <string> <string_view> <unordered_map> <utility> <variant> <vector> ${ARGN})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
endfunction()

# add_room(<target> <path> [USES <target>...])
#
# Makes a library of the current folder, whose headers are included as "<path>/...". Only that one
# folder is exposed, so a file that includes from a room which it does not use fails to compile.
function(add_room target path)
    cmake_parse_arguments(PARSE_ARGV 2 ROOM "" "" USES)
    collect_sources(sources)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ROOM_USES})

    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${path} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
    precompile_standard_headers(${target})
endfunction()
