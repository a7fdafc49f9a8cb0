# suite_program(NAME LIBRARY MANUAL): a program, the thin main.cpp of its
# folder over its library, installed with its manual page (NAME.SECTION).
function(suite_program name library manual)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${library})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  string(REGEX REPLACE "^.*\\.([0-9])$" "\\1" section ${manual})
  install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
