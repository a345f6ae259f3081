# Draws the directory's photos into the default web space: build/<preset>/webspace/vrel_alpha/zelk/img.
# photogen composes each photo from the SVG parts by its recipe and fails, naming the list and the entry,
# when a photo that the directory names has no recipe.
add_executable(zelk2_photogen tools/photogen/main.cpp)
target_link_libraries(zelk2_photogen PRIVATE Qt6::Gui Qt6::Svg Qt6::Concurrent)
set(ZELK2_PHOTO_DIR ${ZELK2_WEBSPACE_DIR}/vrel_alpha/zelk/img)
file(GLOB_RECURSE ZELK2_PHOTO_INPUTS CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/photos/parts/*.svg
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/photos/recipes/*.json
    ${CMAKE_CURRENT_SOURCE_DIR}/data/directory/*.json)
add_custom_command(
    OUTPUT ${ZELK2_PHOTO_DIR}/.stamp
    COMMAND zelk2_photogen
        --parts ${CMAKE_CURRENT_SOURCE_DIR}/tools/photos/parts
        --recipes ${CMAKE_CURRENT_SOURCE_DIR}/tools/photos/recipes
        --directory ${CMAKE_CURRENT_SOURCE_DIR}/data/directory
        --out ${ZELK2_PHOTO_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${ZELK2_PHOTO_DIR}/.stamp
    DEPENDS zelk2_photogen ${ZELK2_PHOTO_INPUTS}
    COMMENT "Drawing the directory's photos")
add_custom_target(photos ALL DEPENDS ${ZELK2_PHOTO_DIR}/.stamp)
add_dependencies(photos webspace)
add_dependencies(zelk2 photos)
