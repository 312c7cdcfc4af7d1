# The programs that the driver runs live in a folder of their own, not on
# PATH: CMAKE_INSTALL_LIBEXECDIR/wordskills. A program names itself with
# wordskills_program(NAME) in its own CMakeLists.txt: that installs it there
# and adds it to the `programs` target, which builds what a run of the
# package needs and nothing else (./play builds only that).
set(WORDSKILLS_PROGRAM_SUBDIR ${CMAKE_INSTALL_LIBEXECDIR}/wordskills)
# The data files: the pictures, the font and the games' words.
set(WORDSKILLS_DATA_SUBDIR ${CMAKE_INSTALL_DATADIR}/wordskills)
add_custom_target(programs)

function(wordskills_program name)
  # Sanitizer and fuzz builds bring their own runtime.
  if(WORDSKILLS_STATIC_LIBSTDCXX AND NOT WORDSKILLS_SANITIZE AND NOT WORDSKILLS_FUZZ)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${WORDSKILLS_PROGRAM_SUBDIR})
  add_dependencies(programs ${name})
endfunction()

# The one version number, for the tools' --version: #include "wordskills_version.h"
# in a target that links wordskills_version.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/wordskills_version.h
     CONTENT "// Made by CMake from the project's version.\n#pragma once\n#define WORDSKILLS_VERSION \"@PROJECT_VERSION@\"\n"
     @ONLY)
add_library(wordskills_version INTERFACE)
target_include_directories(wordskills_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
