# The tests, with BUILD_TESTING; each tool they need must be there.
if(NOT BUILD_TESTING)
  return()
endif()
find_package(GTest REQUIRED)
include(GoogleTest)

# Tools the end-to-end tests drive the programs with.
find_program(TMUX_PROGRAM tmux)
find_program(ZSH_PROGRAM zsh)
find_program(TIME_PROGRAM time PATHS /usr/bin NO_DEFAULT_PATH)
find_program(SHELLCHECK_PROGRAM shellcheck)
find_file(FAKETIME_LIBRARY libfaketime.so.1
          PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/faketime /usr/lib/faketime
                /usr/local/lib/faketime
          NO_DEFAULT_PATH)
if(NOT TMUX_PROGRAM OR NOT ZSH_PROGRAM OR NOT FAKETIME_LIBRARY OR NOT TIME_PROGRAM
   OR NOT SHELLCHECK_PROGRAM)
  message(FATAL_ERROR "The tests need tmux, zsh, libfaketime, GNU time and shellcheck (Debian packages tmux, zsh, faketime, time, shellcheck)")
endif()

# The label of the tests: the plain build's, or the sanitizers', whose
# runtimes report a leak and stop at undefined behaviour, wherever ctest
# runs them from. The sanitizers' tests have names of their own too: in
# one ctest run beside the plain build's, a property set for a name is
# set for every test of that name, in either tree.
if(SANITIZE)
  set(SUITE_TEST_LABEL sanitize)
  set(SUITE_TEST_PREFIX sanitize.)
  set(runtimes ${CMAKE_BINARY_DIR}/sanitizer_options.cmake)
  file(WRITE ${runtimes} "set(ENV{ASAN_OPTIONS} \"detect_leaks=1:abort_on_error=0\")\n"
       "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:halt_on_error=1\")\n")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${runtimes})
else()
  set(SUITE_TEST_LABEL unit)
  set(SUITE_TEST_PREFIX "")
endif()

# suite_test(NAME SOURCES file... LIBS target... [PROGRAMS target...])
# One test binary; PROGRAMS are built programs the test runs, each passed
# in as a definition NAME_PATH (dealhand -> DEALHAND_PATH).
function(suite_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  foreach(program IN LISTS T_PROGRAMS)
    string(TOUPPER ${program} upper)
    target_compile_definitions(${name} PRIVATE ${upper}_PATH="$<TARGET_FILE:${program}>")
    add_dependencies(${name} ${program})
  endforeach()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 TEST_PREFIX "${SUITE_TEST_PREFIX}"
                       PROPERTIES TIMEOUT 120 LABELS ${SUITE_TEST_LABEL})
endfunction()
