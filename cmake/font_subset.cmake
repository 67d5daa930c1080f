# The game's typefaces, cut at build time to the characters the content uses (every character of
# every content file, and printable ASCII for the game's own lines) with fonttools' pyftsubset:
# the print face, Noto Sans CJK's Japanese face from Debian's fonts-noto-cjk, and the chalk face
# of the blackboards and handwriting, Yusei Magic from fonts-yusei-magic. The browser ships both
# cuts; the content lint checks every text's characters against the cut that draws it.
set(SE_FONT_SOURCE /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(SE_FONT_FILE ${CMAKE_BINARY_DIR}/fonts/school-font.otf)
set(SE_CHALK_FONT_SOURCE /usr/share/fonts/truetype/yusei-magic/YuseiMagic-Regular.ttf)
set(SE_CHALK_FONT_FILE ${CMAKE_BINARY_DIR}/fonts/school-chalk.ttf)
find_program(SE_PYFTSUBSET pyftsubset REQUIRED)
file(GLOB_RECURSE SE_CONTENT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.jsonc)
set(SE_FONT_CHARACTERS ${CMAKE_BINARY_DIR}/fonts/characters.txt)
add_custom_command(
  OUTPUT ${SE_FONT_CHARACTERS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E cat ${SE_CONTENT_FILES} > ${SE_FONT_CHARACTERS}
  DEPENDS ${SE_CONTENT_FILES}
  COMMENT "Gathering the characters of the content")
foreach(face FONT CHALK_FONT)
  add_custom_command(
    OUTPUT ${SE_${face}_FILE}
    COMMAND ${SE_PYFTSUBSET} ${SE_${face}_SOURCE} --font-number=0
            --text-file=${SE_FONT_CHARACTERS} --unicodes=U+0020-007E
            --output-file=${SE_${face}_FILE}
    DEPENDS ${SE_FONT_CHARACTERS} ${SE_${face}_SOURCE}
    COMMENT "Cutting ${SE_${face}_SOURCE} to the characters of the content")
endforeach()
add_custom_target(school_font DEPENDS ${SE_FONT_FILE} ${SE_CHALK_FONT_FILE})
