# Draws the town's PR newsletter into the default web space: build/<preset>/webspace/vrel_alpha/zelk/pdf/kouhou.
# The issue's pages, texts and pictures live in tools/newsletter; the tool fails, naming the page and the block,
# when a text does not fit its box or a picture does not load, so a broken issue breaks the build.
add_executable(zelk2_newsletter tools/newsletter/main.cpp)
target_link_libraries(zelk2_newsletter PRIVATE Qt6::Gui Qt6::Svg)
set(ZELK2_NEWSLETTER_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/tools/newsletter)
set(ZELK2_NEWSLETTER_PDF ${ZELK2_WEBSPACE_DIR}/vrel_alpha/zelk/pdf/kouhou/hiyahara_kouhou_2027_01.pdf)
file(GLOB_RECURSE ZELK2_NEWSLETTER_INPUTS CONFIGURE_DEPENDS
    ${ZELK2_NEWSLETTER_SOURCE}/*.json
    ${ZELK2_NEWSLETTER_SOURCE}/*.html
    ${ZELK2_NEWSLETTER_SOURCE}/*.css
    ${ZELK2_NEWSLETTER_SOURCE}/*.svg)
add_custom_command(
    OUTPUT ${ZELK2_NEWSLETTER_PDF}
    COMMAND zelk2_newsletter --src ${ZELK2_NEWSLETTER_SOURCE} --out ${ZELK2_NEWSLETTER_PDF}
    DEPENDS zelk2_newsletter ${ZELK2_NEWSLETTER_INPUTS}
    COMMENT "Drawing the January 2027 issue of the town newsletter")
add_custom_target(newsletter ALL DEPENDS ${ZELK2_NEWSLETTER_PDF})
add_dependencies(newsletter webspace)
add_dependencies(zelk2 newsletter)
