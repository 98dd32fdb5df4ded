/*
 * Sets the GL state a plug-in is called in and lists, as text, the values that differ from it
 * later. SetDefaultGlState writes and CheckGlState reads; both go through the same target and
 * pixel-store tables and the same LeftBuffer and LeftSampler rules, so a row added there serves
 * both. The values in kSettings are written one by one in the setter, so a new row there needs its
 * own call. The host's texture on unit 0 is the exception: the setter binds it, but the check
 * expects no texture bound anywhere.
 */
#include "host/core/plugin/GlStateCheck.h"

#include <algorithm>
#include <sstream>

namespace fxhost {
namespace {

// `query` must yield a single integer, as GetInt has room for one; enable flags come back as 0 or
// 1.
struct Setting {
  const char* name;
  GLenum query;
  GLint expected;
};

constexpr Setting kSettings[] = {
    {"current program", GL_CURRENT_PROGRAM, 0},
    {"active texture unit", GL_ACTIVE_TEXTURE, GL_TEXTURE0},
    {"vertex array", GL_VERTEX_ARRAY_BINDING, 0},
    {"cull face enabled", GL_CULL_FACE, GL_FALSE},
    {"front face", GL_FRONT_FACE, GL_CCW},
    {"blend enabled", GL_BLEND, GL_FALSE},
    {"blend equation rgb", GL_BLEND_EQUATION_RGB, GL_FUNC_ADD},
    {"blend equation alpha", GL_BLEND_EQUATION_ALPHA, GL_FUNC_ADD},
    {"blend src rgb", GL_BLEND_SRC_RGB, GL_ONE},
    {"blend dst rgb", GL_BLEND_DST_RGB, GL_ZERO},
    {"blend src alpha", GL_BLEND_SRC_ALPHA, GL_ONE},
    {"blend dst alpha", GL_BLEND_DST_ALPHA, GL_ZERO},
    {"depth test enabled", GL_DEPTH_TEST, GL_FALSE},
    {"depth func", GL_DEPTH_FUNC, GL_LESS},
    {"depth write mask", GL_DEPTH_WRITEMASK, GL_TRUE},
    {"scissor test enabled", GL_SCISSOR_TEST, GL_FALSE},
    {"stencil test enabled", GL_STENCIL_TEST, GL_FALSE},
};

// Texture and buffer targets: {name, target, binding query}.
struct Target {
  const char* name;
  GLenum target;
  GLenum binding;
};

// A unit keeps a separate binding for each of these targets, so unbinding 2D leaves a 3D texture
// in place and every target has to be visited.
constexpr Target kTextureTargets[] = {
    {"1D", GL_TEXTURE_1D, GL_TEXTURE_BINDING_1D},
    {"2D", GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D},
    {"3D", GL_TEXTURE_3D, GL_TEXTURE_BINDING_3D},
    {"1D array", GL_TEXTURE_1D_ARRAY, GL_TEXTURE_BINDING_1D_ARRAY},
    {"2D array", GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BINDING_2D_ARRAY},
    {"rectangle", GL_TEXTURE_RECTANGLE, GL_TEXTURE_BINDING_RECTANGLE},
    {"cube map", GL_TEXTURE_CUBE_MAP, GL_TEXTURE_BINDING_CUBE_MAP},
    {"buffer", GL_TEXTURE_BUFFER, GL_TEXTURE_BINDING_BUFFER},
    {"2D multisample", GL_TEXTURE_2D_MULTISAMPLE, GL_TEXTURE_BINDING_2D_MULTISAMPLE},
};

constexpr Target kBufferTargets[] = {
    {"array buffer", GL_ARRAY_BUFFER, GL_ARRAY_BUFFER_BINDING},
    {"element array buffer", GL_ELEMENT_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER_BINDING},
    {"uniform buffer", GL_UNIFORM_BUFFER, GL_UNIFORM_BUFFER_BINDING},
    {"pixel pack buffer", GL_PIXEL_PACK_BUFFER, GL_PIXEL_PACK_BUFFER_BINDING},
    {"pixel unpack buffer", GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING},
    {"draw indirect buffer", GL_DRAW_INDIRECT_BUFFER, GL_DRAW_INDIRECT_BUFFER_BINDING},
    {"transform feedback buffer", GL_TRANSFORM_FEEDBACK_BUFFER, GL_TRANSFORM_FEEDBACK_BUFFER_BINDING},
    {"copy read buffer", GL_COPY_READ_BUFFER, GL_COPY_READ_BUFFER_BINDING},
    {"copy write buffer", GL_COPY_WRITE_BUFFER, GL_COPY_WRITE_BUFFER_BINDING},
};

struct PixelStoreField {
  const char* name;
  GLenum unpack, pack;
  // The member pointer lets one row serve both layouts, since unpack and pack are each a
  // PixelStore.
  GLint PixelStore::*value;
};

constexpr PixelStoreField kPixelStore[] = {
    {"swap bytes", GL_UNPACK_SWAP_BYTES, GL_PACK_SWAP_BYTES, &PixelStore::swapBytes},
    {"LSB first", GL_UNPACK_LSB_FIRST, GL_PACK_LSB_FIRST, &PixelStore::lsbFirst},
    {"row length", GL_UNPACK_ROW_LENGTH, GL_PACK_ROW_LENGTH, &PixelStore::rowLength},
    {"skip rows", GL_UNPACK_SKIP_ROWS, GL_PACK_SKIP_ROWS, &PixelStore::skipRows},
    {"skip pixels", GL_UNPACK_SKIP_PIXELS, GL_PACK_SKIP_PIXELS, &PixelStore::skipPixels},
    {"alignment", GL_UNPACK_ALIGNMENT, GL_PACK_ALIGNMENT, &PixelStore::alignment},
    {"image height", GL_UNPACK_IMAGE_HEIGHT, GL_PACK_IMAGE_HEIGHT, &PixelStore::imageHeight},
    {"skip images", GL_UNPACK_SKIP_IMAGES, GL_PACK_SKIP_IMAGES, &PixelStore::skipImages},
};

// A query that GL rejects writes nothing, so it reads as 0 rather than as garbage.
GLint GetInt(GLenum query) {
  GLint value = 0;
  glGetIntegerv(query, &value);
  return value;
}

GLint TextureUnitCount() { return GetInt(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS); }

// GL enums print as plain numbers: a front face left at GL_CW reads "front face is 2304, expected
// 2305".
template <class T>
std::string Differs(const std::string& what, const T& actual, const T& expected) {
  std::ostringstream line;
  line << what << " is " << actual << ", expected " << expected;
  return line.str();
}

void CheckPixelStore(const HostLeftovers& leftovers, std::vector<std::string>& out) {
  for (const PixelStoreField& f : kPixelStore) {
    // Compared with what the host left, not with GL's defaults: if rowLength was 2049 and the
    // plug-in leaves 0, the line is "unpack row length is 0, expected 2049".
    if (GLint value = GetInt(f.unpack); value != leftovers.unpack.*f.value)
      out.push_back(Differs(std::string("unpack ") + f.name, value, leftovers.unpack.*f.value));
    if (GLint value = GetInt(f.pack); value != leftovers.pack.*f.value)
      out.push_back(Differs(std::string("pack ") + f.name, value, leftovers.pack.*f.value));
  }
}

void SetPixelStore(const PixelStore& unpack, const PixelStore& pack) {
  for (const PixelStoreField& f : kPixelStore) {
    glPixelStorei(f.unpack, unpack.*f.value);
    glPixelStorei(f.pack, pack.*f.value);
  }
}

// The buffer a host leaves bound on `target`, 0 when none.
GLint LeftBuffer(const HostLeftovers& leftovers, GLenum target) {
  // Only the two pixel-transfer targets can carry a host's buffer; on the others the setter binds
  // 0 and the check reports whatever it finds.
  if (target == GL_PIXEL_UNPACK_BUFFER) return static_cast<GLint>(leftovers.unpackBuffer);
  if (target == GL_PIXEL_PACK_BUFFER) return static_cast<GLint>(leftovers.packBuffer);
  return 0;
}

GLint LeftSampler(const HostLeftovers& leftovers, GLint unit) {
  // The sampler sits on the first kHostSamplerUnits units and has to be there still afterwards;
  // higher units are expected to have none.
  return unit < kHostSamplerUnits ? static_cast<GLint>(leftovers.sampler) : 0;
}

void CheckTextureUnits(const HostLeftovers& leftovers, std::vector<std::string>& out) {
  // Binding queries answer for the active unit alone, so the loop has to switch units; the one
  // found here is put back at the end, and the check leaves the state as it was.
  const GLint active = GetInt(GL_ACTIVE_TEXTURE);
  const GLint units = TextureUnitCount();
  for (GLint unit = 0; unit < units; ++unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    const std::string prefix = "texture unit " + std::to_string(unit) + " ";
    for (const Target& t : kTextureTargets)
      if (GLint bound = GetInt(t.binding))
        out.push_back(Differs(prefix + t.name + " binding", bound, 0));
    if (GLint sampler = GetInt(GL_SAMPLER_BINDING); sampler != LeftSampler(leftovers, unit))
      out.push_back(Differs(prefix + "sampler binding", sampler, LeftSampler(leftovers, unit)));
  }
  glActiveTexture(static_cast<GLenum>(active));
}

}  // namespace

// An empty list means that no checked value differs. The active unit is compared first, with
// kSettings, before CheckTextureUnits starts switching it.
std::vector<std::string> CheckGlState(const ExpectedGlState& expected) {
  std::vector<std::string> out;
  for (const Setting& s : kSettings)
    if (GLint actual = GetInt(s.query); actual != s.expected) out.push_back(Differs(s.name, actual, s.expected));
  const HostLeftovers& leftovers = expected.leftovers;
  for (const Target& b : kBufferTargets)
    if (GLint bound = GetInt(b.binding); bound != LeftBuffer(leftovers, b.target))
      out.push_back(Differs(b.name, bound, LeftBuffer(leftovers, b.target)));
  CheckPixelStore(leftovers, out);

  // This query can write two values, front and back, which is too many for GetInt; the first is
  // compared.
  GLint polygonMode[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  if (polygonMode[0] != GL_FILL) out.push_back(Differs("polygon mode", polygonMode[0], GL_FILL));

  GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  if (!mask[0] || !mask[1] || !mask[2] || !mask[3]) out.push_back("colour write mask is not all true");

  // One name is expected on both targets, because the setter binds GL_FRAMEBUFFER, which sets draw
  // and read together; a plug-in that restores only one of them is reported.
  const GLint framebuffer = static_cast<GLint>(expected.framebuffer);
  if (GLint draw = GetInt(GL_DRAW_FRAMEBUFFER_BINDING); draw != framebuffer)
    out.push_back(Differs("draw framebuffer", draw, framebuffer));
  if (GLint read = GetInt(GL_READ_FRAMEBUFFER_BINDING); read != framebuffer)
    out.push_back(Differs("read framebuffer", read, framebuffer));

  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const FFGLViewportStruct& v = expected.viewport;
  const GLint want[4] = {static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLint>(v.width),
                         static_cast<GLint>(v.height)};
  // Compared as a whole, so one wrong number gives one line with both rectangles, such as
  // "viewport is (0,0,64,64), expected (0,0,640,360)".
  if (!std::equal(viewport, viewport + 4, want)) {
    std::ostringstream line;
    line << "viewport is (" << viewport[0] << "," << viewport[1] << "," << viewport[2] << ","
         << viewport[3] << "), expected (" << want[0] << "," << want[1] << "," << want[2] << ","
         << want[3] << ")";
    out.push_back(line.str());
  }

  CheckTextureUnits(leftovers, out);
  return out;
}

void SetDefaultGlState(const ExpectedGlState& state) {
  glUseProgram(0);
  const GLint units = TextureUnitCount();
  for (GLint unit = 0; unit < units; ++unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    for (const Target& t : kTextureTargets) glBindTexture(t.target, 0);
    // Takes the plain index of the unit, not a GL_TEXTURE0-based enum, and does not depend on the
    // active unit.
    glBindSampler(static_cast<GLuint>(unit), static_cast<GLuint>(LeftSampler(state.leftovers, unit)));
  }
  // Has to follow the loop, which ends on the last unit and clears the bindings of each: done
  // earlier, the host's texture would be unbound again and unit 0 would not stay active.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, state.leftovers.texture);
  // Comes before the buffers because the element array binding belongs to the vertex array:
  // clearing that first would change whichever vertex array is still bound.
  glBindVertexArray(0);
  for (const Target& b : kBufferTargets) glBindBuffer(b.target, static_cast<GLuint>(LeftBuffer(state.leftovers, b.target)));
  SetPixelStore(state.leftovers.unpack, state.leftovers.pack);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Like glBlendEquation, sets the colour and the alpha half together, so the two calls cover six
  // rows of kSettings.
  glBlendFunc(GL_ONE, GL_ZERO);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
  const FFGLViewportStruct& v = state.viewport;
  glViewport(static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLsizei>(v.width),
             static_cast<GLsizei>(v.height));
}

}  // namespace fxhost
