# Part of `cmake --install`: writes the driver for the prefix being
# installed to. In: template, output, program_subdir, data_subdir (each
# relative to the prefix, or absolute) and PROJECT_VERSION.
foreach(kind program data)
  set(dir "${${kind}_subdir}")
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  get_filename_component(dir "${dir}" ABSOLUTE)
  string(TOUPPER ${kind} KIND)
  set(WORDSKILLS_${KIND}_DIR "${dir}")
endforeach()
configure_file("${template}" "${output}" @ONLY)
