# An uninstall that takes back what `cmake --install` put in place: every
# file it listed in install_manifest.txt, and every folder it made, which
# it notes as it begins (in install_folders.txt, kept across installs to
# the same place). A folder that was there before, or that holds anything
# else, stays.
#   cmake --build BUILD --target uninstall

# suite_install_folder(FOLDER...): folders, relative to the prefix, that
# the install writes into.
function(suite_install_folder)
  set_property(TARGET uninstall APPEND PROPERTY INSTALL_FOLDERS ${ARGN})
endfunction()

set(record ${PROJECT_BINARY_DIR}/install_folders.txt)
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
          -DRECORD=${record} -P ${CMAKE_CURRENT_LIST_DIR}/uninstall_script.cmake
  COMMENT "Removing what the install put in place")
# The first step of every install, before any file is put in place; the
# folders are all those the project's install rules name.
install(CODE "set(SUITE_FOLDERS \"$<TARGET_PROPERTY:uninstall,INSTALL_FOLDERS>\")
set(SUITE_RECORD \"${record}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/note_install_folders.cmake\")")
