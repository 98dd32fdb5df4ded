// Every assembled pass, and every debris program, compiles and links on the
// real driver without errors or warnings, and passes glslangValidator as a
// second, stricter reader.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "debris/DebrisShaders.h"
#include "debris/Materials.h"
#include "ffgl/ffglqs/ShaderTexts.h"
#include "framework/ShaderAssembly.h"
#include "host/core/plugin/PluginHost.h"
#include "passes/PassShaders.h"
#include "platform/Platform.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace plugin_glsl {
// A const object at namespace scope is local to its file by default, so extern is needed to reach
// the definition elsewhere. The array has no size here: use it as a C string, as sizeof will not
// compile.
extern const char flintgale[];
}

namespace {

// The fragment text as the quick-start layer composes it for Flintgale.
std::string ComposeForFlintgale(const std::string& assembled) {
  // Loads the built plug-in only to ask for its parameter names. Each becomes a float uniform
  // ahead of the assembled text, because GLSL needs a declaration before its first use. The hook
  // effect is composed this way too, so it sees the same uniforms.
  fxhost::PluginLibrary library(fxtest::kFlintgalePath);
  fxhost::PluginHost host(library);
  std::string text = std::string(ffglqs::glsl::plugin_header) + ffglqs::glsl::effect_snippet;
  for (const auto& param : host.Parameters()) text += "uniform float " + param.name + ";\n";
  return text + assembled;
}

// Shaders and programs have separate query functions, so the flag has to match the kind of object
// passed in.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminating zero and is 0 when there is no log. At least one
  // zeroed char keeps data() readable, so that case returns an empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

// The driver warns that the effect reads the global fxUV "uninitialized": it
// cannot see that the wrapper's main() assigns it before calling the effect.
// That one warning is expected; every other line of a log is a finding.
std::string WithoutKnownWarnings(const std::string& log) {
  // Walks the log line by line and drops blank lines, so "a\n\nb" comes back as "a\nb\n" and a log
  // with nothing to report as "". The last line needs no newline, as its end is then the end of
  // the log.
  std::string kept, line;
  for (std::size_t start = 0; start < log.size();) {
    std::size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    line = log.substr(start, end - start);
    if (!line.empty() && line.find("warning: `fxUV' used uninitialized") == std::string::npos)
      kept += line + "\n";
    start = end + 1;
  }
  return kept;
}

// Compiles and links with the given vertex stage; returns every log line.
std::string CompileAndLink(const std::string& fragment, const std::string& vertex) {
  // A shader-cache hit returns no log at all, which would hide every warning.
  platform::SetEnv("MESA_SHADER_CACHE_DISABLE", "true");
  // Comes after the variable is set and before the first GL call, since everything below needs a
  // current context.
  fxtest::SharedGlContext();
  std::string log;
  GLuint program = glCreateProgram();
  for (auto [stage, source] : {std::pair{GL_VERTEX_SHADER, vertex},
                               std::pair{GL_FRAGMENT_SHADER, fragment}}) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The marker keeps the result non-empty when a driver rejects a shader without writing a log,
    // so the caller's comparison with "" still fails.
    log += (ok ? "" : "compile failed\n") + InfoLog(shader, false);
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion here. It lives on through the link and goes
    // when the program is deleted.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  log += (linked ? "" : "link failed\n") + InfoLog(program, true);
  glDeleteProgram(program);
  return log;
}

// Returns true only if the command exits with 0, so a validator that is not installed counts as a
// rejection. The validator takes the stage from the .frag ending, and its output stays beside the
// shader, where the failure message points.
bool GlslangAccepts(const std::string& fragment, const std::string& name) {
  const std::string path = ::testing::TempDir() + name + ".frag";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the command reads it.
  std::ofstream(path) << fragment;
  return std::system(("glslangValidator " + path + " > " + path + ".log 2>&1").c_str()) == 0;
}

// One source with both hooks and an entry, so the main, pre and state assemblies can all be built
// from it.
constexpr char kHookEffect[] = R"(
vec4 fxPre(vec2 uv) { return vec4(fbm2(uv * 8.0), srcPM(uv).rg, pow(uv.x, 2.0)); }
vec4 fxState(vec2 uv) { return stateAt(uv) * exp(-stateDt) + preAt(uv) * 0.1; }
void main() { fragColor = safePM(srcPM(fxUV / maxUV) + stateAt(fxUV / maxUV) * 0.5); }
)";

struct PassCase {
  const char* name;
  std::string fragment;
  // Used when a row gives no vertex stage, as the effect passes do. The debris passes name the
  // framework's instead.
  std::string vertex = ffglqs::glsl::effect_vertex;
};

std::vector<PassCase> Passes() {
  const std::string framework = passes::glsl::framework_vertex;
  std::vector<PassCase> debrisPasses = {
      {"debris_simulation", debris::SimulationShader(), framework},
      {"debris_atlas", debris::AtlasShader(), framework},
      {"debris_looks", debris::LooksShader(), framework},
      {"debris_tiles", debris::TileShader(), framework},
      {"debris_empty_tiles", debris::RenderShader(0, debris::Visit::kEmptyTiles), framework},
  };
  // The shader for empty tiles is built once above, with shape 0. The other two visits are
  // compiled for every shape, which adds two rows per shape.
  for (int shape = 0; shape < debris::kShapeCount; ++shape)
    for (const debris::Visit visit : {debris::Visit::kListedTiles, debris::Visit::kAllPieces})
      debrisPasses.push_back({"debris_render", debris::RenderShader(shape, visit), framework});
  // The two Flintgale rows differ only in the last switch, FX_BRAND, so both sides of that define
  // get compiled.
  std::vector<PassCase> all = {
      {"flintgale_main", ComposeForFlintgale(fx::AssembleMainPass(plugin_glsl::flintgale, {true, true, true, false}))},
      {"flintgale_main_with_brand", ComposeForFlintgale(fx::AssembleMainPass(plugin_glsl::flintgale, {true, true, true, true}))},
      {"hook_effect_main", ComposeForFlintgale(fx::AssembleMainPass(kHookEffect, {false, false, false, false}))},
      {"hook_effect_pre", ComposeForFlintgale(fx::AssembleHookPass(kHookEffect, fx::HookPass::Pre))},
      {"hook_effect_state", ComposeForFlintgale(fx::AssembleHookPass(kHookEffect, fx::HookPass::State))},
  };
  all.insert(all.end(), debrisPasses.begin(), debrisPasses.end());
  return all;
}

TEST(ShaderCompile, EveryAssembledPassIsClean) {
  for (const PassCase& pass : Passes()) {
    // EXPECT lets the loop go on after a failure, so one run reports every broken pass, and the
    // validator still sees a shader the driver refused.
    EXPECT_EQ(WithoutKnownWarnings(CompileAndLink(pass.fragment, pass.vertex)), "") << pass.name;
    EXPECT_TRUE(GlslangAccepts(pass.fragment, pass.name)) << pass.name << ": see "
                                                         << ::testing::TempDir() << pass.name << ".frag.log";
  }
}

}  // namespace
