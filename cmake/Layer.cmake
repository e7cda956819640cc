# frimble_layer(name DIR dir PREFIX include/prefix DEPS ... [EXCLUDE regex...]): one static library
# per layer folder, made of every .cpp below it, so adding a file needs no edit here.
#
# A layer's headers are included by their path from the repository root ("engine/scene/Scene.h"),
# but no target sees the repository root itself: each layer publishes only its own folder, through
# a link `<build>/include/<name>/<prefix>` to it, and sees what its DEPS publish. An include of a
# layer above (engine code naming "game/...") therefore fails to compile.
function(frimble_publish_headers name dir prefix)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${prefix})
    file(CREATE_LINK ${dir} ${root}/${prefix} SYMBOLIC)
  endif()
  set(${name}_INCLUDE_ROOT ${root} PARENT_SCOPE)
endfunction()

function(frimble_layer name)
  cmake_parse_arguments(L "" "DIR;PREFIX" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${L_DIR}/*.cpp)
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "The layer ${name} (${L_DIR}) has no sources")
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC frimble_flags ${L_DEPS})
  frimble_publish_headers(${name} ${L_DIR} ${L_PREFIX})
  target_include_directories(${name} PUBLIC ${${name}_INCLUDE_ROOT})
endfunction()
