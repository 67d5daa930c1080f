# The game's typeface, cut at build time to the characters the content uses (every character of
# every content file, and printable ASCII for the game's own lines): Noto Sans CJK's Japanese face
# from Debian's fonts-noto-cjk, subset with fonttools' pyftsubset. The content lint checks that
# every text's characters are in it.
set(SE_FONT_SOURCE /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(SE_FONT_FILE ${CMAKE_BINARY_DIR}/fonts/school-font.otf)
find_program(SE_PYFTSUBSET pyftsubset REQUIRED)
file(GLOB_RECURSE SE_CONTENT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.jsonc)
add_custom_command(
  OUTPUT ${SE_FONT_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E cat ${SE_CONTENT_FILES} > ${CMAKE_BINARY_DIR}/fonts/characters.txt
  COMMAND ${SE_PYFTSUBSET} ${SE_FONT_SOURCE} --font-number=0
          --text-file=${CMAKE_BINARY_DIR}/fonts/characters.txt --unicodes=U+0020-007E
          --output-file=${SE_FONT_FILE}
  DEPENDS ${SE_CONTENT_FILES} ${SE_FONT_SOURCE}
  COMMENT "Cutting the font to the characters of the content")
add_custom_target(school_font DEPENDS ${SE_FONT_FILE})
