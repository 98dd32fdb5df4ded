# The framework's source tree, whether this file is included by its own build or
# by an effect's project built against it (VobFXConfig.cmake).
get_filename_component(FX_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# The build checks every effect's assembled passes with glslangValidator, where the
# programs it builds can run on the build machine.
if(CMAKE_CROSSCOMPILING OR FX_BUILD_FUZZER)
  set(fx_check_by_default OFF)
else()
  set(fx_check_by_default ON)
endif()
option(FX_CHECK_EFFECT_SHADERS "Check each effect's passes with glslangValidator while building" ${fx_check_by_default})
if(FX_CHECK_EFFECT_SHADERS)
  find_program(FX_GLSLANG glslangValidator)
  if(NOT FX_GLSLANG)
    message(FATAL_ERROR "glslangValidator not found: scripts/install-deps installs it (glslang-tools), "
                        "or configure with -DFX_CHECK_EFFECT_SHADERS=OFF")
  endif()
endif()

# Every effect module embeds a thumbnail for the host's effect browser
# (FF_GET_THUMBNAIL): fxhost renders the effect's default look from a module built
# without one (fx_add_thumbnail). A native build renders with its own fxhost (or,
# for an effect built against an exported framework, with that build's fxhost); a
# cross build cannot run what it builds and embeds the pictures a native build of
# the same sources made, from FX_THUMBNAIL_DIR (that build's thumbnails/ folder,
# made by its target fx_thumbnails). Fuzzer builds have none (their modules need the
# fuzzer's runtime to load), nor ThreadSanitizer builds (they serve the threaded
# suites, which need none, and would render under the race detector).
if(CMAKE_CROSSCOMPILING)
  set(FX_THUMBNAIL_DIR "" CACHE PATH "A native build's thumbnails folder, whose pictures this build embeds")
  set(fx_thumbnails_from "${FX_THUMBNAIL_DIR}")
elseif(DEFINED FX_EXPORTED_FXHOST)
  set(fx_thumbnails_from "${FX_EXPORTED_FXHOST}")
  set(fx_thumbnail_renderer "${FX_EXPORTED_FXHOST}")
  set(fx_thumbnail_renderer_depends "${FX_EXPORTED_FXHOST}")
elseif(FX_BUILD_HOST)
  set(fx_thumbnails_from fxhost)
  set(fx_thumbnail_renderer $<TARGET_FILE:fxhost>)
  set(fx_thumbnail_renderer_depends fxhost)  # the target, defined later in this tree
endif()
if(fx_thumbnails_from AND NOT FX_BUILD_FUZZER AND NOT CMAKE_BUILD_TYPE STREQUAL "Threads")
  set(fx_thumbnails_by_default ON)
else()
  set(fx_thumbnails_by_default OFF)
endif()
option(FX_THUMBNAILS "Embed a thumbnail in every effect module" ${fx_thumbnails_by_default})
if(FX_THUMBNAILS AND NOT fx_thumbnails_from)
  message(FATAL_ERROR "FX_THUMBNAILS needs fxhost to render them (FX_BUILD_HOST), or in a cross build "
                      "FX_THUMBNAIL_DIR, the thumbnails/ folder of a native build of these sources")
endif()
set(FX_THUMBNAIL_WIDTH 160)
set(FX_THUMBNAIL_HEIGHT 90)
if(NOT TARGET fx_thumbnails)
  add_custom_target(fx_thumbnails)
endif()

# fx_add_plugin(<target> <sources>...): an FFGL plug-in module that exports
# exactly plugMain, SetLogCallback and FXGetParameterRules. Beside the module,
# "<module file>.sources" names the folder of its sources: fxhost warns when the
# module is older than them (a failed build leaves the module before).
function(fx_add_plugin target)
  add_library(${target} MODULE ${ARGN} ${FX_ROOT}/ffgl/PlugMain.cpp)
  file(GENERATE OUTPUT "$<TARGET_FILE:${target}>.sources" CONTENT "${CMAKE_CURRENT_SOURCE_DIR}\n")
  target_link_libraries(${target} PRIVATE fx_framework)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    target_link_options(${target} PRIVATE ${FX_ROOT}/cmake/exports.def)
  else()
    target_link_options(${target} PRIVATE -Wl,--version-script=${FX_ROOT}/cmake/exports.map)
    # An instrumented plug-in finds the sanitizer and coverage runtime in the
    # fuzzer that loads it, so only the ordinary build can insist on none undefined.
    if(NOT FX_BUILD_FUZZER)
      target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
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
              -DNAME=${name} -P ${FX_ROOT}/cmake/EmbedText.cmake
      DEPENDS ${path} ${FX_ROOT}/cmake/EmbedText.cmake
      COMMENT "Embedding ${file}")
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()

# fx_embed_binary(<target> <namespace> <name> <file>): compiles the bytes of a file
# into <target> as `const unsigned char <namespace>::<name>[]` and its length as
# `const std::size_t <namespace>::<name>_size`, so the module needs no file beside it.
function(fx_embed_binary target namespace name file)
  get_filename_component(path ${file} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${name}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${path} -DOUTPUT=${out} -DNAMESPACE=${namespace}
            -DNAME=${name} -P ${FX_ROOT}/cmake/EmbedBinary.cmake
    DEPENDS ${path} ${FX_ROOT}/cmake/EmbedBinary.cmake
    COMMENT "Embedding ${file}")
  target_sources(${target} PRIVATE ${out})
endfunction()

# fx_check_effect_shaders(<target>): before <target> (a module of one effect on
# FXBase) is linked, a program built from the same sources makes the effect as a
# host would and hands each pass it will compile (main, and pre and state when
# switched on) to glslangValidator; an error fails the build with the file and
# line of the effect's shader (or of the framework's). The sources compile a
# second time for it, without warnings (the module's compile reports those).
function(fx_check_effect_shaders target)
  if(NOT FX_CHECK_EFFECT_SHADERS)
    return()
  endif()
  set(checker ${target}_shader_check)
  add_executable(${checker}
    "$<FILTER:$<TARGET_PROPERTY:${target},SOURCES>,EXCLUDE,PlugMain\\.cpp$>")
  target_include_directories(${checker} PRIVATE "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  target_compile_definitions(${checker} PRIVATE "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  target_compile_options(${checker} PRIVATE -w)
  target_link_libraries(${checker} PRIVATE fx_effect_check "$<FILTER:$<TARGET_PROPERTY:${target},LINK_LIBRARIES>,EXCLUDE,_thumbnail_object$>")
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_passes)
  add_custom_command(OUTPUT ${folder}/checked
    COMMAND ${CMAKE_COMMAND} -E rm -f ${folder}/checked
    # Build machinery, not the plug-in: its leaks are nobody's concern here.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${checker}> ${FX_GLSLANG} ${folder}
    COMMAND ${CMAKE_COMMAND} -E touch ${folder}/checked
    DEPENDS ${checker}
    COMMENT "Checking the shaders of ${target} with glslangValidator"
    VERBATIM)
  add_custom_target(${target}_shaders DEPENDS ${folder}/checked)
  add_dependencies(${target} ${target}_shaders)
endfunction()

# fx_add_thumbnail(<target> [PICTURE <file.png>]): embeds the thumbnail of
# <target>, an effect module, when FX_THUMBNAILS is on; call it after
# fx_check_effect_shaders. A native build makes <target>_bare, the module without a
# thumbnail (the same sources and settings, read when the build is generated), and
# renders it with fxhost thumbnail into <build>/thumbnails/<target>.rgba, or scales
# PICTURE to the thumbnail's size instead; the module then embeds that. A cross
# build embeds FX_THUMBNAIL_DIR/<target>.rgba. An effect that cannot render (its
# shader check off) builds without a thumbnail, with a warning.
function(fx_add_thumbnail target)
  cmake_parse_arguments(FX "" "PICTURE" "" ${ARGN})
  if(NOT FX_THUMBNAILS)
    return()
  endif()
  if(CMAKE_CROSSCOMPILING)
    set(rgba ${FX_THUMBNAIL_DIR}/${target}.rgba)
    if(NOT EXISTS ${rgba})
      message(FATAL_ERROR "${rgba} is missing: build the target fx_thumbnails in a native build of these sources first")
    endif()
  else()
    set(rgba ${CMAKE_BINARY_DIR}/thumbnails/${target}.rgba)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/thumbnails)
    if(FX_PICTURE)
      get_filename_component(source ${FX_PICTURE} ABSOLUTE)
      set(source_depends ${source})
      set(comment "Scaling ${FX_PICTURE} to the thumbnail of ${target}")
    else()
      set(bare ${target}_bare)
      add_library(${bare} MODULE "$<TARGET_PROPERTY:${target},SOURCES>")
      target_include_directories(${bare} PRIVATE "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
      target_compile_definitions(${bare} PRIVATE "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
      # Build machinery: the module's own compile reports the warnings.
      target_compile_options(${bare} PRIVATE "$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>" -w)
      target_link_libraries(${bare} PRIVATE "$<FILTER:$<TARGET_PROPERTY:${target},LINK_LIBRARIES>,EXCLUDE,_thumbnail_object$>")
      target_link_options(${bare} PRIVATE "$<TARGET_PROPERTY:${target},LINK_OPTIONS>")
      set_target_properties(${bare} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
      # After the shader check, which shares the generated sources' rules: never both at once.
      if(TARGET ${target}_shaders)
        add_dependencies(${bare} ${target}_shaders)
      endif()
      set(source $<TARGET_FILE:${bare}>)
      set(source_depends ${bare})
      set(comment "Rendering the thumbnail of ${target}")
    endif()
    add_custom_command(OUTPUT ${rgba}
      # Build machinery, not the plug-in: its leaks and races are nobody's concern here.
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS=report_bugs=0
              ${fx_thumbnail_renderer} thumbnail ${source} --gl llvmpipe --empty-on-failure --out ${rgba}
      DEPENDS ${source_depends} ${fx_thumbnail_renderer_depends}
      COMMENT "${comment}"
      VERBATIM)
    add_custom_target(${target}_thumbnail DEPENDS ${rgba})
    add_dependencies(fx_thumbnails ${target}_thumbnail)
  endif()
  # Linked in as an object library, not among the module's sources, from which the
  # module without a thumbnail and the shader check take theirs.
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated/${target}_thumbnail.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${rgba} -DOUTPUT=${out} -DTARGET=${target} -DWIDTH=${FX_THUMBNAIL_WIDTH}
            -DHEIGHT=${FX_THUMBNAIL_HEIGHT} -P ${FX_ROOT}/cmake/EmbedThumbnail.cmake
    DEPENDS ${rgba} ${FX_ROOT}/cmake/EmbedThumbnail.cmake
    COMMENT "Embedding the thumbnail of ${target}")
  set(object ${target}_thumbnail_object)
  add_library(${object} OBJECT ${out})
  target_link_libraries(${object} PRIVATE fx_framework)  # compiled as the module is
  set_target_properties(${object} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(TARGET ${target}_thumbnail)
    add_dependencies(${object} ${target}_thumbnail)  # which renders it: never both at once
  endif()
  target_link_libraries(${target} PRIVATE ${object})
endfunction()

# fx_add_effect(<target> NAME <plug-in name> ID <four characters> CLASS <effect class>
#               SHADER <file.glsl> SOURCES <file.cpp>... [HEADER <class header>]
#               [VERSION <major.minor>] [NO_SHADER_CHECK] [THUMBNAIL <picture.png>])
# One effect plug-in in one call: the module, its information record and factory
# (generated), its shader embedded and declared as effect_glsl::<shader file name>
# (an fx::EffectShader: the text and its file name, for compile messages) in the
# generated header "<shader file name>.glsl.h", and the build's shader check
# (fx_check_effect_shaders) unless NO_SHADER_CHECK, and its thumbnail
# (fx_add_thumbnail): rendered, or THUMBNAIL's picture. HEADER defaults to <class>.h.
# VERSION, the plug-in version a host reads from the record, defaults to the
# version of the CMake project that makes the call, or 1.0 when it has none.
function(fx_add_effect target)
  cmake_parse_arguments(FX "NO_SHADER_CHECK" "NAME;ID;CLASS;SHADER;HEADER;VERSION;THUMBNAIL" "SOURCES" ${ARGN})
  string(LENGTH "${FX_ID}" id_length)
  if(NOT id_length EQUAL 4)
    message(FATAL_ERROR "fx_add_effect(${target}): ID must have four characters, not \"${FX_ID}\"")
  endif()
  if(NOT FX_VERSION)
    set(FX_VERSION "${PROJECT_VERSION}")
  endif()
  if(NOT FX_VERSION)
    set(FX_VERSION 1.0)
  endif()
  if(NOT FX_VERSION MATCHES "^([0-9]+)\\.([0-9]+)")
    message(FATAL_ERROR "fx_add_effect(${target}): VERSION must start with <major>.<minor>, not \"${FX_VERSION}\"")
  endif()
  set(version_numbers "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}")
  if(NOT FX_HEADER)
    set(FX_HEADER ${FX_CLASS}.h)
  endif()
  get_filename_component(shader_name ${FX_SHADER} NAME_WE)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated)
  file(WRITE ${generated}/${shader_name}.glsl.h
    "#pragma once\n// Generated by fx_add_effect from ${FX_SHADER}.\n#include \"framework/EffectShader.h\"\n\n"
    "namespace effect_glsl {\nnamespace text {\nextern const char ${shader_name}[];\n}\n"
    "inline constexpr fx::EffectShader ${shader_name}{text::${shader_name}, \"${FX_SHADER}\"};\n}\n")
  file(WRITE ${generated}/${target}_info.cpp
    "// Generated by fx_add_effect: the information record and factory of \"${FX_NAME}\".\n"
    "#include \"ffgl/CFFGLPluginInfo.h\"\n#include \"${FX_HEADER}\"\n\nnamespace {\n\n"
    "FFResult CreateEffect(CFFGLPlugin** instance) {\n  *instance = new ${FX_CLASS}();\n  return FF_SUCCESS;\n}\n\n"
    "const CFFGLPluginInfo kInfo(CreateEffect, \"${FX_ID}\", \"${FX_NAME}\", 2, 1, ${version_numbers}, FF_EFFECT, \"\", \"\");\n\n"
    "}  // namespace\n")
  fx_add_plugin(${target} ${FX_SOURCES} ${generated}/${target}_info.cpp)
  target_include_directories(${target} PRIVATE ${generated} ${CMAKE_CURRENT_SOURCE_DIR})
  fx_embed_text(${target} effect_glsl::text ${FX_SHADER})
  if(NOT FX_NO_SHADER_CHECK)
    fx_check_effect_shaders(${target})
  endif()
  if(FX_THUMBNAIL)
    fx_add_thumbnail(${target} PICTURE ${FX_THUMBNAIL})
  else()
    fx_add_thumbnail(${target})
  endif()
endfunction()
