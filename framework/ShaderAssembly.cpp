#include "framework/ShaderAssembly.h"

#include "ffgl/ffglex/SourceMarkers.h"
#include "framework/SafeMathRewrite.h"
#include "shaders/ShaderLibrary.h"

namespace fx {
namespace {

constexpr std::string_view kEntry = "void main()";
constexpr char kDeclarations[] = "vec2 fxUV;\nvec2 fxUV0;\nuniform sampler2D revealField;\n";
constexpr int kEffectSourceNumber = 1;

const char* Flag(bool on) { return on ? "1" : "0"; }

std::string DefineBlock(const FeatureSwitches& features) {
  return std::string("#define FX_GENERIC_INERTIA ") + Flag(features.genericInertia) +
         "\n#define FX_MAKE_3D " + Flag(features.make3D) + "\n#define FX_MOTION_REVEAL " +
         Flag(features.motionReveal) + "\n#define FX_BRAND " + Flag(features.brand);
}

// Appends `text` as file `name`, its marker on a line of its own.
void AppendFile(std::string& out, int number, std::string_view name, std::string_view text) {
  if (!out.empty() && out.back() != '\n') out += '\n';
  out += ffglex::SourceMarker(number, name);
  out += text;
}

void AppendFile(std::string& out, const shaders::ShaderFile& file, std::string_view text) {
  AppendFile(out, file.sourceNumber, file.name, text);
}

// The safe-math wrappers as they are, then the library, the effect and the
// wrapper with their built-in calls rewritten. Every file begins with a line
// break or a marker, so rewriting each on its own finds the calls rewriting
// them joined would; the markers' file names stay out of its reach.
std::string Body(std::string prefix, const std::string& effectText, std::string_view effectFile,
                 const shaders::ShaderFile& wrapper) {
  AppendFile(prefix, shaders::SafeMath(), shaders::SafeMath().text);
  for (const shaders::ShaderFile& file : shaders::CommonLibrary())
    AppendFile(prefix, file, SafeMathRewrite(file.text));
  AppendFile(prefix, kEffectSourceNumber, effectFile, SafeMathRewrite(effectText));
  AppendFile(prefix, wrapper, SafeMathRewrite(wrapper.text));
  return prefix;
}

}  // namespace

bool IsPhysicsAware(std::string_view effectSource) {
  return effectSource.find("bodyVel") != std::string_view::npos ||
         effectSource.find("inertia") != std::string_view::npos;
}

std::string AssembleMainPass(std::string_view effectSource, const FeatureSwitches& features,
                             std::string_view effectFile) {
  std::string effect(effectSource);
  ReplaceFirst(effect, kEntry, "void fxMainVob()");
  // The effect's own code reads the displaced coordinate; the library and the
  // wrapper keep reading i_uv.
  ReplaceAll(effect, "i_uv", "fxUV");
  return Body(DefineBlock(features) + "\n" + kDeclarations, effect, effectFile, shaders::MainWrapper());
}

std::string AssembleHookPass(std::string_view effectSource, HookPass pass, std::string_view effectFile) {
  std::string effect(effectSource);
  // The effect's entry stays in the text but the wrapper never calls it.
  ReplaceFirst(effect, kEntry, "void fxUnusedMainVob()");
  const bool pre = pass == HookPass::Pre;
  return Body(std::string(pre ? "#define FX_PRE 1\n" : "#define FX_STATE 1\n") + kDeclarations, effect, effectFile,
              pre ? shaders::PreWrapper() : shaders::StateWrapper());
}

}  // namespace fx
