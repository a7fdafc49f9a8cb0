# What the four programs' --version prints (cards_about.h): the suite's
# version, and where the licence is: in the zip beside the programs, or
# beside the documentation under whatever prefix they are installed in
# (cmake --install --prefix may choose another than this build's).
if(WIN32)
  set(licence LICENSE)
  set(end_of_input "Ctrl+Z at the start of a line, then Enter, ends the input")
  set(manual "\"The manual: README.txt, beside the programs\\n\"")
else()
  set(licence "${CMAKE_INSTALL_DOCDIR}/copyright in the programs' prefix")
  set(end_of_input "Ctrl+D, or Ctrl+Z then Enter, ends the input")
  set(manual "\"The manual: man \" section \" \" name \"\\n\"")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/about.h.in ${PROJECT_BINARY_DIR}/about/cards_about.h @ONLY)
add_library(suite_about INTERFACE)
target_include_directories(suite_about INTERFACE ${PROJECT_BINARY_DIR}/about)

# suite_program(NAME LIBRARY MANUAL): a program, the thin main.cpp of its
# folder over its library, installed with its manual page (NAME.SECTION),
# compressed as Debian keeps them.
# The web page runs the four from one module of its own (web/).
function(suite_program name library manual)
  if(EMSCRIPTEN AND WEB_RUNTIME STREQUAL page)
    return()
  endif()
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${library} suite_runtime_free)
  if(EMSCRIPTEN)
    return()
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(WIN32)
    return()  # manual pages are for the POSIX hosts
  endif()
  string(REGEX REPLACE "^.*\\.([0-9])$" "\\1" section ${manual})
  suite_gzip(${CMAKE_CURRENT_SOURCE_DIR}/${manual} ${name}_manual page)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  suite_install_folder(${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

# suite_gzip(FILE TARGET OUT): FILE compressed into the build folder by
# TARGET, reproducibly (no name, no time stamp); OUT names the result.
function(suite_gzip file target out)
  get_filename_component(base ${file} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${base}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND gzip -9n -c ${file} > ${compressed}
                     DEPENDS ${file} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  set(${out} ${compressed} PARENT_SCOPE)
endfunction()
