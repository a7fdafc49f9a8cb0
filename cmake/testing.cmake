# Tests are built when GoogleTest is there; the test command insists on it.
if(FUZZ)
  set(SUITE_TESTS OFF)
  return()
endif()
if(REQUIRE_TESTS)
  find_package(GTest REQUIRED)
else()
  find_package(GTest QUIET)
endif()

set(SUITE_TESTS ${GTest_FOUND})
if(NOT SUITE_TESTS)
  message(STATUS "GoogleTest not found: building the programs only")
  return()
endif()

enable_testing()
include(GoogleTest)

# Tools the end-to-end tests drive the programs with.
find_program(TMUX_PROGRAM tmux)
find_program(TIME_PROGRAM time PATHS /usr/bin NO_DEFAULT_PATH)
find_file(FAKETIME_LIBRARY libfaketime.so.1
          PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/faketime /usr/lib/faketime
                /usr/local/lib/faketime
          NO_DEFAULT_PATH)
if(REQUIRE_TESTS AND (NOT TMUX_PROGRAM OR NOT FAKETIME_LIBRARY OR NOT TIME_PROGRAM))
  message(FATAL_ERROR "The tests need tmux, libfaketime and GNU time (Debian packages tmux, faketime, time)")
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120)
endfunction()
