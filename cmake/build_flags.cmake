# What every target of the project is compiled and linked with, carried by
# two INTERFACE targets that the console layer passes on to all its users.

add_library(suite_warnings INTERFACE)
target_compile_options(suite_warnings INTERFACE -Wall -Wextra -Wpedantic)

add_library(suite_build INTERFACE)
if(SANITIZE)
  target_compile_options(suite_build INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(suite_build INTERFACE -fsanitize=address,undefined)
elseif(FUZZ)
  target_compile_options(suite_build INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  target_link_options(suite_build INTERFACE -fsanitize=address,undefined)
else()
  # The C++ runtime linked in: its dynamic start-up would cost a short run
  # ten times the instructions of the run itself.
  target_link_options(suite_build INTERFACE -static-libstdc++ -static-libgcc)
endif()

if(FUZZ)
  enable_testing()
endif()
