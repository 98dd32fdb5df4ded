# fx_add_plugin(<target> <sources>...): an FFGL plug-in module that exports
# exactly plugMain and SetLogCallback.
function(fx_add_plugin target)
  add_library(${target} MODULE ${ARGN} ${PROJECT_SOURCE_DIR}/ffgl/PlugMain.cpp)
  target_link_libraries(${target} PRIVATE fx_framework)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    target_link_options(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/exports.def)
  else()
    target_link_options(${target} PRIVATE
      -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map -Wl,--no-undefined)
  endif()
endfunction()

# fx_embed_text(<target> <namespace> <files>...): compiles each text file into
# <target> as `const char <namespace>::<file name without extension>[]`.
function(fx_embed_text target namespace)
  foreach(file ${ARGN})
    get_filename_component(path ${file} ABSOLUTE)
    get_filename_component(name ${file} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${name}.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${path} -DOUTPUT=${out} -DNAMESPACE=${namespace}
              -DNAME=${name} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
      DEPENDS ${path} ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
      COMMENT "Embedding ${file}")
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()
