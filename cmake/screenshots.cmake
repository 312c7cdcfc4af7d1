# The software centres' screenshots: a handful of the guide's pictures that
# show each game, the certificate and the browser edition, the first the
# default. Each is captioned with the README's text for it (its alternative
# text, with the game's heading where the text does not name the game).
# Sets WORDSKILLS_SCREENSHOTS to the metainfo's <screenshot> elements.
set(screenshot_files
    docs/shots/01-name-entry.png
    docs/shots/03-menu.png
    docs/shots/07-turn.png
    docs/shots/30-abc-turn.png
    docs/shots/23-compound-level3.png
    docs/shots/11-certificate.png
    docs/shots/printout.png
    docs/shots/browser.png)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
file(STRINGS ${PROJECT_SOURCE_DIR}/README.md readme_lines)
set(heading "")
foreach(line IN LISTS readme_lines)
  if(line MATCHES "^### (.+)$")
    set(heading "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^## (.+)$")
    set(heading "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^!\\[([^]]*)\\]\\((docs/shots/[^)]+\\.png)\\)")
    set(caption "${CMAKE_MATCH_1}")
    set(shot "${CMAKE_MATCH_2}")
    # Headings that name no game add nothing to a caption.
    if(heading MATCHES "^(How to play|In a web browser)$")
      set(heading "")
    endif()
    string(FIND "${caption}" "${heading}" named)
    if(heading AND NOT named EQUAL 0)
      string(SUBSTRING "${caption}" 0 1 first)
      string(SUBSTRING "${caption}" 1 -1 rest)
      string(TOLOWER "${first}" first)
      set(caption "${heading} — ${first}${rest}")
    endif()
    string(REPLACE "&" "&amp;" caption "${caption}")
    string(REPLACE "<" "&lt;" caption "${caption}")
    set(caption_of_${shot} "${caption}")
  endif()
endforeach()

set(WORDSKILLS_SCREENSHOTS "")
set(kind " type=\"default\"")
foreach(shot IN LISTS screenshot_files)
  if(NOT DEFINED caption_of_${shot})
    message(FATAL_ERROR "${shot}: the README shows no such picture, so it has no caption")
  endif()
  # A PNG's width and height are the big-endian words at offset 16.
  file(READ ${PROJECT_SOURCE_DIR}/${shot} size OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${size}" 0 8 width)
  string(SUBSTRING "${size}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  string(APPEND WORDSKILLS_SCREENSHOTS
         "    <screenshot${kind}>\n"
         "      <caption>${caption_of_${shot}}</caption>\n"
         "      <image type=\"source\" width=\"${width}\" height=\"${height}\">"
         "${WORDSKILLS_HOMEPAGE}/${shot}</image>\n"
         "    </screenshot>\n")
  set(kind "")
endforeach()
