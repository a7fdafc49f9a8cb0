# How emscripten links the web host's programs: for the page (one module
# of the four, started by web/page.js for each run), or for Node.js (one
# file a program, which reads and writes its descriptors, for the
# cross-check). Either way a read that waits for a key gives the page, or
# Node.js, its turn until the key comes (ASYNCIFY), and the program's end
# runs its exit handlers, so its output is written out (EXIT_RUNTIME).
set(WEB_RUNTIME page CACHE STRING "What the web build's programs run in: page or node")
set_property(CACHE WEB_RUNTIME PROPERTY STRINGS page node)

# Debian's emscripten finds its JavaScript optimizer's parser, acorn, only
# among Debian's Node.js modules.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# Every program of the build, the cross-check's own among them.
add_link_options(-sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=1)
if(WEB_RUNTIME STREQUAL node)
  add_link_options(-sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1)
else()
  # The page runs a program itself, to end it when its main returns
  # (page.js says how), and hands it the module's code, compiled once
  # (web/CMakeLists.txt says why).
  add_link_options(-sENVIRONMENT=web -sMODULARIZE=1 -sINVOKE_RUN=0 --no-entry
                   -sEXPORT_NAME=startPrograms
                   -sEXPORTED_FUNCTIONS=_page_run,_page_program_returned
                   -sEXPORTED_RUNTIME_METHODS=ccall,runtimeKeepalivePop)
endif()
