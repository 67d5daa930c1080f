# The drawings of the School (content/school/art/*.svg, written here) rasterised once at build
# time by rsvg-convert (Debian's librsvg2-bin) into PNG, which the desktop and the browser build
# both load: no SVG reader runs in the game. A drawing's size in pixels is the one its own
# width and height give.
find_program(SE_RSVG_CONVERT rsvg-convert REQUIRED)
set(SE_ART_SOURCE ${PROJECT_SOURCE_DIR}/content/school/art)
set(SE_BUILT_ART ${PROJECT_BINARY_DIR}/art)
file(GLOB SE_ART_DRAWINGS CONFIGURE_DEPENDS ${SE_ART_SOURCE}/*.svg)
set(SE_ART_PICTURES)
foreach(drawing ${SE_ART_DRAWINGS})
  get_filename_component(stem ${drawing} NAME_WE)
  set(picture ${SE_BUILT_ART}/art/${stem}.png)
  add_custom_command(OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SE_BUILT_ART}/art
    COMMAND ${SE_RSVG_CONVERT} --format=png --output=${picture} ${drawing}
    DEPENDS ${drawing}
    COMMENT "Drawing art/${stem}.png"
    VERBATIM)
  list(APPEND SE_ART_PICTURES ${picture})
endforeach()
add_custom_target(se_art ALL DEPENDS ${SE_ART_PICTURES})
# An installed game finds them in its content folder, beside the files that name them.
install(FILES ${SE_ART_PICTURES} DESTINATION share/school-escape/content/school/art)
