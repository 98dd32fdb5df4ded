# Run as a script: writes OUTPUT, a C++ source of a plug-in module that embeds the
# thumbnail in INPUT (WIDTH x HEIGHT RGBA8, rows top-down, as `fxhost thumbnail`
# writes it) and registers it for FF_GET_THUMBNAIL. An INPUT of any other length
# (empty: the effect could not render) gives a source without one, and says so.
file(SIZE "${INPUT}" bytes)
math(EXPR expected "${WIDTH} * ${HEIGHT} * 4")
if(NOT bytes EQUAL expected)
  message(WARNING "${TARGET} gets no thumbnail: ${INPUT} holds ${bytes} bytes, not ${WIDTH}x${HEIGHT} RGBA")
  file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT}: no thumbnail (the file is not one).\n")
else()
  file(READ "${INPUT}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," pixels "${hex}")
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT}: the thumbnail of ${TARGET}.\n"
    "#include \"ffgl/Thumbnail.h\"\n\n"
    "namespace {\n"
    "const unsigned char kPixels[] = {${pixels}};\n"
    "const ffgl::Thumbnail kThumbnail(${WIDTH}, ${HEIGHT}, kPixels);\n"
    "}  // namespace\n")
endif()
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
