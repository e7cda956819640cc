# Compiler flags shared by every target of the project.
add_library(frimble_flags INTERFACE)
target_compile_options(frimble_flags INTERFACE -Wall -Wextra)
if(FRIMBLE_WERROR)
  target_compile_options(frimble_flags INTERFACE -Werror)
endif()
# GCC 12 at -O3 reports -Wrestrict inside std::string's own concatenation (a known false positive of
# that release, fixed in GCC 13). It names no fault of ours, so the Release build does without it;
# every other build keeps the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(frimble_flags INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()
if(FRIMBLE_SANITIZE)
  target_compile_options(frimble_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(frimble_flags INTERFACE -fsanitize=address,undefined)
endif()
