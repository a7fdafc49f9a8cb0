# Every stage of the test command as CTest tests of the `all` build, so
# that one ctest call runs them all and one label runs a stage alone: the
# tests of the sanitizers' and the fuzzers' builds (built by their own
# presets first), the same bytes on other hosts, the Windows console
# under Wine and the page in headless Chromium. The Wine server and the
# page's server are fixtures, the one started once for both Windows
# stages; the stages that use every core run alone.
if(NOT SUITE_STAGES)
  return()
endif()

# The other builds' tests, where those builds are there.
set(other_builds ${CMAKE_BINARY_DIR}/other_builds.cmake)
file(WRITE ${other_builds} "")
foreach(preset sanitize fuzz)
  set(tree ${PROJECT_SOURCE_DIR}/build/${preset})
  file(APPEND ${other_builds}
       "if(EXISTS \"${tree}/CTestTestfile.cmake\")\n  subdirs(\"${tree}\")\nendif()\n")
endforeach()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${other_builds})

add_test(NAME wine_server COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-server start)
add_test(NAME wine_server_end COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-server end)
set_tests_properties(wine_server PROPERTIES FIXTURES_SETUP wine LABELS "cross;wine" TIMEOUT 300)
set_tests_properties(wine_server_end PROPERTIES FIXTURES_CLEANUP wine LABELS "cross;wine")

# NAME LABEL SCRIPT: a stage, one script of tools/, passed when it ends
# with status 0; its own lines say which of its checks failed.
function(suite_stage name label script)
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tools/${script}
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 3600 RUN_SERIAL TRUE)
endfunction()
suite_stage(cross_check cross cross-check)
suite_stage(wine_check wine wine-check)
suite_stage(web_check web web-check)
set_tests_properties(cross_check wine_check PROPERTIES FIXTURES_REQUIRED wine)

# The page, built and served once on 127.0.0.1 for the page's stage.
add_test(NAME page_server COMMAND ${PROJECT_SOURCE_DIR}/tools/page-server start)
add_test(NAME page_server_end COMMAND ${PROJECT_SOURCE_DIR}/tools/page-server end)
set_tests_properties(page_server PROPERTIES FIXTURES_SETUP page LABELS web TIMEOUT 1200
                     RUN_SERIAL TRUE)
set_tests_properties(page_server_end PROPERTIES FIXTURES_CLEANUP page LABELS web)
set_tests_properties(web_check PROPERTIES FIXTURES_REQUIRED page)
