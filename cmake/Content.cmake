# The content build: the game's art, sounds, fonts and game data, made from content/ into the
# folder that the program loads its assets from, as the target `content`.
#
# A desktop build carries the mobile build's content in ${PROJECT_BINARY_DIR}/assets; the web build
# carries its own in build/site/assets, where the site is served from. The planner decides which
# outputs come from which sources; this file runs it and gathers its commands.

# Debian's interpreter, which has Pillow and fontTools; another python3 may come first on the path.
find_program(CONTENT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(CONTENT_SOURCE_DIR ${PROJECT_SOURCE_DIR}/content)
set(CONTENT_TOOL ${PROJECT_SOURCE_DIR}/tools/content/build.py)
set(CONTENT_WORK_DIR ${PROJECT_BINARY_DIR}/content)
if(EMSCRIPTEN)
    set(CONTENT_BUILD web)
    set(default_assets_dir ${PROJECT_SOURCE_DIR}/build/site/assets)
else()
    set(CONTENT_BUILD mobile)
    set(default_assets_dir ${PROJECT_BINARY_DIR}/assets)
endif()
set(CONTENT_ASSETS_DIR ${default_assets_dir} CACHE PATH "Where the content build puts the assets")

# The program that turns the game-data JSON into its compressed binary form: the project's own
# unless another is named.
set(CONTENT_DATA_ENCODER "" CACHE FILEPATH "Encodes the game-data JSON as the .bin file")

# Any source that comes or goes plans the build anew, and so does a change to the board's art
# generator, which decides the names of the pictures it draws.
file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS ${CONTENT_SOURCE_DIR}/*)
file(GLOB board_art_generator CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/tools/content/pipeline/boardart/*.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CONTENT_TOOL} ${PROJECT_SOURCE_DIR}/tools/content/pipeline/plan.py ${board_art_generator})

set(plan ${CONTENT_WORK_DIR}/plan.cmake)
file(MAKE_DIRECTORY ${CONTENT_WORK_DIR})
execute_process(
    COMMAND ${CONTENT_PYTHON} ${CONTENT_TOOL} plan ${CONTENT_SOURCE_DIR} ${CONTENT_BUILD}
        ${CONTENT_ASSETS_DIR} ${CONTENT_WORK_DIR} ${PROJECT_SOURCE_DIR}/node_modules ${plan}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    RESULT_VARIABLE planned
    ERROR_VARIABLE plan_error)
if(NOT planned EQUAL 0)
    message(FATAL_ERROR "The content cannot be planned:\n${plan_error}")
endif()

set(CONTENT_OUTPUTS "")
include(${plan})

# The binary game data, zlib-compressed AMF3, is made from the JSON by the encoder, beside it.
if(CONTENT_DATA_ENCODER)
    set(DATAPACK_PROGRAM ${CONTENT_DATA_ENCODER})
    set(DATAPACK_DEPENDS ${CONTENT_DATA_ENCODER})
else()
    add_subdirectory(${PROJECT_SOURCE_DIR}/tools/datapack ${PROJECT_BINARY_DIR}/tools/datapack)
endif()
string(REGEX REPLACE "\\.json$" ".bin" CONTENT_BINARY_GAME_DATA ${CONTENT_GAME_DATA})
add_custom_command(
    OUTPUT ${CONTENT_BINARY_GAME_DATA}
    COMMAND ${DATAPACK_PROGRAM} ${CONTENT_GAME_DATA} ${CONTENT_BINARY_GAME_DATA}
    DEPENDS ${CONTENT_GAME_DATA} ${DATAPACK_DEPENDS}
    COMMENT "Encoding the game data"
    VERBATIM)
list(APPEND CONTENT_OUTPUTS ${CONTENT_BINARY_GAME_DATA})

add_custom_target(content ALL DEPENDS ${CONTENT_OUTPUTS})
