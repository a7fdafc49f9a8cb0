# What every target of the project is compiled and linked with, carried by
# two INTERFACE targets that the console layer passes on to all its users.

add_library(suite_warnings INTERFACE)
target_compile_options(suite_warnings INTERFACE -Wall -Wextra -Wpedantic)

add_library(suite_build INTERFACE)
if(SANITIZE)
  target_compile_options(suite_build INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(suite_build INTERFACE -fsanitize=address,undefined)
elseif(EMSCRIPTEN)
  # WebAssembly, linked by emscripten as web/web.cmake says.
elseif(FUZZ)
  target_compile_options(suite_build INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  target_link_options(suite_build INTERFACE -fsanitize=address,undefined)
else()
  # What of the C++ runtime a target needs is linked in, so none of it is
  # loaded at start-up. The programs need none at all (suite_runtime_free
  # below); the tests do.
  target_link_options(suite_build INTERFACE -static-libstdc++ -static-libgcc)
  # Only the shared libraries a program uses are loaded (g++ on Debian
  # links so by itself, clang does not).
  target_link_options(suite_build INTERFACE LINKER:--as-needed)
  # On Windows each program is one file that needs no DLL beyond the
  # system's.
  if(WIN32)
    target_link_options(suite_build INTERFACE -static)
  endif()
endif()

# The code the programs are made of needs no C++ runtime: no exceptions,
# no run-time type information, and no locks around static objects, the
# programs having one thread. Tests and tools keep them.
add_library(suite_runtime_free INTERFACE)
target_compile_options(suite_runtime_free INTERFACE -fno-exceptions -fno-threadsafe-statics)
if(NOT SANITIZE AND NOT FUZZ)
  # The sanitizers check virtual calls against the type information.
  target_compile_options(suite_runtime_free INTERFACE -fno-rtti)
endif()

if(FUZZ)
  enable_testing()
endif()
