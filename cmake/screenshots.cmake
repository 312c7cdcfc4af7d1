# The software centres' screenshots are the README's pictures of
# docs/shots/, in its order, each captioned with its alternative text (and
# the game's heading, where the text does not name the game). Sets
# WORDSKILLS_SCREENSHOTS to the metainfo's <screenshot> elements.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
file(STRINGS ${PROJECT_SOURCE_DIR}/README.md readme_lines)
set(WORDSKILLS_SCREENSHOTS "")
set(heading "")
set(kind " type=\"default\"")
foreach(line IN LISTS readme_lines)
  if(line MATCHES "^### (.+)$")
    set(heading "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^## ")
    set(heading "")
  elseif(line MATCHES "^!\\[([^]]*)\\]\\((docs/shots/[^)]+\\.png)\\)")
    set(caption "${CMAKE_MATCH_1}")
    set(shot "${CMAKE_MATCH_2}")
    string(FIND "${caption}" "${heading}" named)
    if(heading AND NOT named EQUAL 0)
      string(SUBSTRING "${caption}" 0 1 first)
      string(SUBSTRING "${caption}" 1 -1 rest)
      string(TOLOWER "${first}" first)
      set(caption "${heading} — ${first}${rest}")
    endif()
    string(REPLACE "&" "&amp;" caption "${caption}")
    string(REPLACE "<" "&lt;" caption "${caption}")
    # A PNG's width and height are the big-endian words at offset 16.
    file(READ ${PROJECT_SOURCE_DIR}/${shot} size OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${size}" 0 8 width)
    string(SUBSTRING "${size}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    string(APPEND WORDSKILLS_SCREENSHOTS
           "    <screenshot${kind}>\n"
           "      <caption>${caption}</caption>\n"
           "      <image type=\"source\" width=\"${width}\" height=\"${height}\">"
           "${WORDSKILLS_HOMEPAGE}/${shot}</image>\n"
           "    </screenshot>\n")
    set(kind "")
  endif()
endforeach()
