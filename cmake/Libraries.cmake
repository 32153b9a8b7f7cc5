# The installed header-only libraries, as the target `header_libraries`.
#
# The web toolchain must never see the system's include folder, so each library is linked into a
# private one. The native builds use the same folder, and so compile the same headers.

set(HEADER_LIBRARY_DIR ${PROJECT_BINARY_DIR}/include/libraries)
file(MAKE_DIRECTORY ${HEADER_LIBRARY_DIR})

foreach(library fmt nlohmann rapidxml fast_float stb utf8cpp boost)
    if(NOT EXISTS /usr/include/${library})
        message(FATAL_ERROR "The headers of ${library} are missing: ./run installs them.")
    endif()
    file(CREATE_LINK /usr/include/${library} ${HEADER_LIBRARY_DIR}/${library} SYMBOLIC)
endforeach()

add_library(header_libraries INTERFACE)
target_include_directories(header_libraries SYSTEM INTERFACE ${HEADER_LIBRARY_DIR})
