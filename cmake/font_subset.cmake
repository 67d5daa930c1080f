# The game's typefaces, cut at build time to the characters the content uses (every character of
# every content file, and printable ASCII for the game's own lines) with fonttools' pyftsubset:
# the print face, Noto Sans CJK's Japanese face from Debian's fonts-noto-cjk, and the chalk face
# of the blackboards and handwriting, Yusei Magic from fonts-yusei-magic, and the bold print face
# of signs and headings, Noto Sans CJK Bold, cut only to the characters of the drawings' words
# (content/school/drawing_words.jsonc, where every word a drawing writes lives), since nothing
# else is set in bold: a small file, so the page starts no later. The browser ships the three
# cuts; the content lint checks every text's characters against the cut that draws it.
set(SE_FONT_SOURCE /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(SE_FONT_FILE ${CMAKE_BINARY_DIR}/fonts/school-font.otf)
set(SE_CHALK_FONT_SOURCE /usr/share/fonts/truetype/yusei-magic/YuseiMagic-Regular.ttf)
set(SE_CHALK_FONT_FILE ${CMAKE_BINARY_DIR}/fonts/school-chalk.ttf)
set(SE_BOLD_FONT_SOURCE /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
set(SE_BOLD_FONT_FILE ${CMAKE_BINARY_DIR}/fonts/school-bold.otf)
find_program(SE_PYFTSUBSET pyftsubset REQUIRED)
file(GLOB_RECURSE SE_CONTENT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.jsonc)
set(SE_FONT_CHARACTERS ${CMAKE_BINARY_DIR}/fonts/characters.txt)
add_custom_command(
  OUTPUT ${SE_FONT_CHARACTERS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E cat ${SE_CONTENT_FILES} > ${SE_FONT_CHARACTERS}
  DEPENDS ${SE_CONTENT_FILES}
  COMMENT "Gathering the characters of the content")
set(SE_FONT_TEXT ${SE_FONT_CHARACTERS})
set(SE_CHALK_FONT_TEXT ${SE_FONT_CHARACTERS})
set(SE_BOLD_FONT_TEXT ${PROJECT_SOURCE_DIR}/content/school/drawing_words.jsonc)
foreach(face FONT CHALK_FONT BOLD_FONT)
  add_custom_command(
    OUTPUT ${SE_${face}_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND ${SE_PYFTSUBSET} ${SE_${face}_SOURCE} --font-number=0
            --text-file=${SE_${face}_TEXT} --unicodes=U+0020-007E
            --output-file=${SE_${face}_FILE}
    DEPENDS ${SE_${face}_TEXT} ${SE_${face}_SOURCE}
    COMMENT "Cutting ${SE_${face}_SOURCE} to the characters of the content")
endforeach()
add_custom_target(school_font DEPENDS ${SE_FONT_FILE} ${SE_CHALK_FONT_FILE} ${SE_BOLD_FONT_FILE})
