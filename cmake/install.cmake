# What `cmake --install` adds beside the driver, the two programs and the
# data files (installed by the top-level list): the picture tool, the menu
# entry, its icon, the manual page and the user's guide. wsprint installs
# itself.
if(TARGET cprtool)
  install(TARGETS cprtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(package_dir ${PROJECT_SOURCE_DIR}/tools/package)
install(FILES ${package_dir}/wordskills.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 256)
  install(FILES ${package_dir}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME wordskills.png)
endforeach()
install(FILES ${package_dir}/wordskills.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The user's guide with its pictures, laid out so that its links work.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/shots DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
