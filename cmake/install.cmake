# The driver, the tools on PATH, the data files, the menu entry with its
# icons and software-centre data, the manual pages and the user's guide.
# The programs the driver runs install themselves (cmake/programs.cmake).
#
#   bin/                        wordskills (the driver), wsprint, cprtool
#   libexec/wordskills/         launcher, the games, wsprogress, the page renderer
#   share/wordskills/           the pictures, the font and the games' data

set(package_dir ${PROJECT_SOURCE_DIR}/tools/package)

# The driver: the build tree's driver/ makes the installed one, which finds
# the installed folders from its own, wherever the prefix is.
install(PROGRAMS $<TARGET_FILE:wordskills_installed> DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME wordskills)

# The package's data files (cmake/games_list.cmake); the folders in data/
# are the art's sources.
list(TRANSFORM WORDSKILLS_DATA_FILES PREPEND ${WORDSKILLS_DATA_DIR}/ OUTPUT_VARIABLE data_files)
install(FILES ${data_files} DESTINATION ${WORDSKILLS_DATA_SUBDIR})

install(TARGETS cprtool wsprint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The page renderer, loaded by the launcher from its own folder.
install(TARGETS wordskills-page LIBRARY DESTINATION ${WORDSKILLS_PROGRAM_SUBDIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The manual pages, with the version: section 1, as the programs are in bin/.
# They name the guide as it lies installed: a distribution that compresses
# it says so (debian/rules: README.md.gz).
set(WORDSKILLS_GUIDE_NAME "README.md" CACHE STRING
    "The guide's file name in the documentation folder, as the manual page names it")
foreach(page wordskills wsprint cprtool)
  configure_file(${package_dir}/${page}.1.in ${PROJECT_BINARY_DIR}/man/${page}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The menu entry, its icons and the software centres' description. The
# project's id and web addresses are placeholders until it is published:
# whoever publishes it sets them (README, "Installing").
set(WORDSKILLS_APP_ID "org.example.wordskills" CACHE STRING
    "The AppStream component id; the menu entry is installed as ID.desktop")
set(WORDSKILLS_HOMEPAGE "https://wordskills.example.org" CACHE STRING
    "The project's web address; the software centres' screenshots are under docs/shots/ there")
set(WORDSKILLS_BUGTRACKER "${WORDSKILLS_HOMEPAGE}/issues" CACHE STRING
    "Where the software centres send users to report a fault")
set(WORDSKILLS_HELP "${WORDSKILLS_HOMEPAGE}/#how-to-play" CACHE STRING
    "The software centres' help link: the guide's \"How to play\"")
install(FILES ${package_dir}/wordskills.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${WORDSKILLS_APP_ID}.desktop)
foreach(size 16 32 48 64 128 256)
  install(FILES ${package_dir}/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME wordskills.png)
endforeach()
include(cmake/screenshots.cmake)
include(cmake/releases.cmake)
configure_file(${package_dir}/wordskills.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${WORDSKILLS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${WORDSKILLS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The user's guide with its pictures, laid out so that its links work.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/NEWS
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/shots DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(FILES ${PROJECT_SOURCE_DIR}/docs/progress-report.png ${PROJECT_SOURCE_DIR}/docs/class-page.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# `ninja uninstall` removes what the last install put in place.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing the installed files"
  VERBATIM)
