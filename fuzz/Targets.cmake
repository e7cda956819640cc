# The fuzz targets, shared by fuzz/ (libFuzzer executables) and tests/ (the seed corpus of each run
# as an ordinary test). Each target is fuzz/<name>.cpp with LLVMFuzzerTestOneInput, plus the sources
# and libraries listed here; its seeds are collected into ${FRIMBLE_FUZZ_SEEDS}/<name> at build time.
set(FRIMBLE_FUZZ_DIR ${PROJECT_SOURCE_DIR}/fuzz)
set(FRIMBLE_FUZZ_SEEDS ${CMAKE_BINARY_DIR}/fuzz/seeds)

set(FRIMBLE_FUZZ_TARGETS
    datatable_text datatable_binary template settings json dictionary config versionlist http network
    animclip recipe png cliplength font)

set(fuzz_datatable_text_SOURCES DataTableFuzz.cpp)
set(fuzz_datatable_text_LIBS game framework sdk engine)
set(fuzz_datatable_binary_SOURCES DataTableFuzz.cpp)
set(fuzz_datatable_binary_LIBS game framework sdk engine)
set(fuzz_template_LIBS game framework sdk engine)
set(fuzz_settings_LIBS framework engine)
set(fuzz_json_LIBS game framework sdk engine)
set(fuzz_dictionary_LIBS game framework sdk engine)
set(fuzz_config_LIBS framework engine)
set(fuzz_versionlist_LIBS framework engine)
set(fuzz_http_LIBS framework engine)
set(fuzz_network_LIBS game framework sdk engine)
set(fuzz_animclip_LIBS engine)
set(fuzz_recipe_LIBS frimble_sound_synth)
set(fuzz_png_LIBS engine)
set(fuzz_cliplength_LIBS engine)
set(fuzz_font_LIBS platform_text engine)

# What the targets share (quiet logs, a scratch folder, a framework world, a loopback server).
function(frimble_fuzz_support)
  if(TARGET fuzz_support)
    return()
  endif()
  add_library(fuzz_support STATIC ${FRIMBLE_FUZZ_DIR}/FuzzSupport.cpp ${FRIMBLE_FUZZ_DIR}/FrameworkObject.cpp
                                  ${FRIMBLE_FUZZ_DIR}/Loopback.cpp)
  target_include_directories(fuzz_support PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(fuzz_support PUBLIC framework engine)
endfunction()

# frimble_fuzz_executable(executable name main...): target `name`'s input function and sources with
# the given main (libFuzzer's, or the corpus driver).
function(frimble_fuzz_executable executable name)
  set(sources ${FRIMBLE_FUZZ_DIR}/${name}.cpp ${ARGN})
  foreach(source IN LISTS fuzz_${name}_SOURCES)
    if(IS_ABSOLUTE ${source})
      list(APPEND sources ${source})
    else()
      list(APPEND sources ${FRIMBLE_FUZZ_DIR}/${source})
    endif()
  endforeach()
  add_executable(${executable} ${sources})
  target_include_directories(${executable} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${executable} PRIVATE fuzz_support ${fuzz_${name}_LIBS} frimble_flags)
endfunction()

# The seeds of every target, from the shipped assets, the generated sounds and sprites, a system
# font and the small hand-made inputs under fuzz/corpus/ (see collect-seeds.py).
function(frimble_fuzz_seeds)
  if(TARGET fuzz_seeds)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  file(GLOB_RECURSE seed_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Assets/GameMain/*
       ${PROJECT_SOURCE_DIR}/Assets-src/*.json ${FRIMBLE_FUZZ_DIR}/corpus/*)
  set(stamp ${CMAKE_BINARY_DIR}/fuzz/seeds.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${FRIMBLE_FUZZ_DIR}/collect-seeds.py --source ${PROJECT_SOURCE_DIR}
            --generated ${CMAKE_BINARY_DIR}/generated --out ${FRIMBLE_FUZZ_SEEDS}
            --sprites ${CMAKE_BINARY_DIR}/tools/scratch/sprites --targets ${FRIMBLE_FUZZ_TARGETS}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${FRIMBLE_FUZZ_DIR}/collect-seeds.py ${seed_inputs} generated_assets
    COMMENT "Collecting the fuzz seeds" VERBATIM)
  add_custom_target(fuzz_seeds ALL DEPENDS ${stamp})
endfunction()
