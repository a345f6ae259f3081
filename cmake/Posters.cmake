# Draws the printed matter into the default web space: the event flyers with their thumbnails under
# vrel_alpha/zelk/pdf/event, and the rubbish calendars under vrel_alpha/zelk/photo_img. posters.json in
# tools/posters says which JPEGs each SVG drawing gives.
add_executable(zelk2_posters tools/posters/main.cpp)
target_link_libraries(zelk2_posters PRIVATE Qt6::Gui Qt6::Svg)
set(ZELK2_POSTER_DIR ${ZELK2_WEBSPACE_DIR}/vrel_alpha/zelk)
file(GLOB ZELK2_POSTER_INPUTS CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/posters/*.svg
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/posters/posters.json)
add_custom_command(
    OUTPUT ${ZELK2_POSTER_DIR}/.posters-stamp
    COMMAND zelk2_posters --in ${CMAKE_CURRENT_SOURCE_DIR}/tools/posters --out ${ZELK2_POSTER_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${ZELK2_POSTER_DIR}/.posters-stamp
    DEPENDS zelk2_posters ${ZELK2_POSTER_INPUTS}
    COMMENT "Drawing the flyers and the rubbish calendars")
add_custom_target(posters ALL DEPENDS ${ZELK2_POSTER_DIR}/.posters-stamp)
add_dependencies(posters webspace)
add_dependencies(zelk2 posters)

# The photos that ship inside the program rather than in the web space: the trial-living houses and the
# clubs. photogen draws them from their own recipes into the build tree, and they are compiled into the
# resources as qrc:/img/<name>. Each one is named here, so that the resource build waits for it.
set(ZELK2_PACKAGED_DIR ${CMAKE_BINARY_DIR}/packaged)
set(ZELK2_PACKAGED_PHOTOS
    img/Ijyu011.jpg img/Ijyu012.jpg img/Ijyu013.jpg
    img/Ijyu021.jpg img/Ijyu022.jpg img/Ijyu023.jpg
    img/circle01.jpg img/circle02.jpg img/circle03.jpg)
list(TRANSFORM ZELK2_PACKAGED_PHOTOS PREPEND ${ZELK2_PACKAGED_DIR}/ OUTPUT_VARIABLE ZELK2_PACKAGED_OUTPUTS)
file(GLOB_RECURSE ZELK2_PACKAGED_INPUTS CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/photos/parts/*.svg
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/photos/packaged/recipes/*.json)
add_custom_command(
    OUTPUT ${ZELK2_PACKAGED_OUTPUTS}
    COMMAND zelk2_photogen
        --parts ${CMAKE_CURRENT_SOURCE_DIR}/tools/photos/parts
        --recipes ${CMAKE_CURRENT_SOURCE_DIR}/tools/photos/packaged/recipes
        --out ${ZELK2_PACKAGED_DIR}/img
    DEPENDS zelk2_photogen ${ZELK2_PACKAGED_INPUTS}
    COMMENT "Drawing the packaged photos")
set_source_files_properties(${ZELK2_PACKAGED_OUTPUTS} PROPERTIES GENERATED TRUE)
qt_add_resources(zelk2core zelk2packaged PREFIX "/" BASE ${ZELK2_PACKAGED_DIR}
    FILES ${ZELK2_PACKAGED_OUTPUTS})
