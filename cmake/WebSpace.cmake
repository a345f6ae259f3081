# Produces the default web space next to the program: build/<preset>/webspace.
set(ZELK2_WEBSPACE_DIR ${CMAKE_BINARY_DIR}/webspace)
file(GLOB_RECURSE ZELK2_WEBSPACE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/webspace/*)
add_custom_command(
    OUTPUT ${ZELK2_WEBSPACE_DIR}/.stamp
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/webspace ${ZELK2_WEBSPACE_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${ZELK2_WEBSPACE_DIR}/.stamp
    DEPENDS ${ZELK2_WEBSPACE_SOURCES}
    COMMENT "Laying out the default web space")
add_custom_target(webspace ALL DEPENDS ${ZELK2_WEBSPACE_DIR}/.stamp)
add_dependencies(zelk2 webspace)
