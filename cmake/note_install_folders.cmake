# Run by `cmake --install` as it begins: notes in SUITE_RECORD each folder
# that it is about to make (SUITE_FOLDERS under the prefix, and their
# parents that are missing too), beside those noted by earlier installs,
# the deepest first, for the uninstall.
# As in install_manifest.txt, the folders are noted without DESTDIR. The
# first line names where the install goes; the notes of an earlier
# install elsewhere are not kept.
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(noted "")
if(EXISTS "${SUITE_RECORD}")
  file(STRINGS "${SUITE_RECORD}" noted)
  list(POP_FRONT noted earlier)
  if(NOT earlier STREQUAL "into ${target}")
    set(noted "")
  endif()
endif()
foreach(folder IN LISTS SUITE_FOLDERS)
  set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
  while(NOT IS_DIRECTORY "$ENV{DESTDIR}${path}")
    list(APPEND noted "${path}")
    if(path STREQUAL "/")
      break()  # DESTDIR itself is made
    endif()
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES noted)
# A folder sorts after its parent: descending, it comes before it.
list(SORT noted ORDER DESCENDING)
list(JOIN noted "\n" text)
file(WRITE "${SUITE_RECORD}" "into ${target}\n${text}\n")
