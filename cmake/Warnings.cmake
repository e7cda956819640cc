# Compiler flags shared by every target of the project.
add_library(frimble_flags INTERFACE)
target_compile_options(frimble_flags INTERFACE -Wall -Wextra)
if(FRIMBLE_WERROR)
  target_compile_options(frimble_flags INTERFACE -Werror)
endif()
if(FRIMBLE_SANITIZE)
  target_compile_options(frimble_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(frimble_flags INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(frimble_flags INTERFACE ${PROJECT_SOURCE_DIR})
