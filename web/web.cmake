# How emscripten links a program for the web host: for the page (one
# module a program, started by web/page.js as often as it is run), or for
# Node.js (one file that reads and writes its descriptors, for the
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
  # The page calls main itself, to end the program when main returns
  # (page.js says how).
  add_link_options(-sENVIRONMENT=web -sMODULARIZE=1 -sINVOKE_RUN=0
                   -sEXPORTED_FUNCTIONS=_main,_page_program_returned
                   -sEXPORTED_RUNTIME_METHODS=ccall,runtimeKeepalivePop)
endif()

# A program of the page: started by the function start_NAME.
function(web_program name)
  if(WEB_RUNTIME STREQUAL page)
    target_link_options(${name} PRIVATE -sEXPORT_NAME=start_${name})
  endif()
endfunction()
