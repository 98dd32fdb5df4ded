#include "framework/ShaderAssembly.h"

#include "framework/SafeMathRewrite.h"
#include "shaders/ShaderLibrary.h"

namespace fx {
namespace {

constexpr std::string_view kEntry = "void main()";
constexpr char kDeclarations[] = "vec2 fxUV;\nvec2 fxUV0;\nuniform sampler2D revealField;\n";

const char* Flag(bool on) { return on ? "1" : "0"; }

std::string DefineBlock(const FeatureSwitches& features) {
  return std::string("#define FX_GENERIC_INERTIA ") + Flag(features.genericInertia) +
         "\n#define FX_MAKE_3D " + Flag(features.make3D) + "\n#define FX_MOTION_REVEAL " +
         Flag(features.motionReveal) + "\n#define FX_BRAND " + Flag(features.brand);
}

std::string RewrittenBody(const std::string& effectText, const char* wrapper) {
  return SafeMathRewrite(shaders::CommonLibrary() + effectText + wrapper);
}

}  // namespace

bool IsPhysicsAware(std::string_view effectSource) {
  return effectSource.find("bodyVel") != std::string_view::npos ||
         effectSource.find("inertia") != std::string_view::npos;
}

std::string AssembleMainPass(std::string_view effectSource, const FeatureSwitches& features) {
  std::string effect(effectSource);
  ReplaceFirst(effect, kEntry, "void fxMainVob()");
  // The effect's own code reads the displaced coordinate; the library and the
  // wrapper keep reading i_uv.
  ReplaceAll(effect, "i_uv", "fxUV");
  return DefineBlock(features) + "\n" + kDeclarations + shaders::SafeMath() +
         RewrittenBody(effect, shaders::MainWrapper());
}

std::string AssembleHookPass(std::string_view effectSource, HookPass pass) {
  std::string effect(effectSource);
  // The effect's entry stays in the text but the wrapper never calls it.
  ReplaceFirst(effect, kEntry, "void fxUnusedMainVob()");
  const bool pre = pass == HookPass::Pre;
  return std::string(pre ? "#define FX_PRE 1\n" : "#define FX_STATE 1\n") + kDeclarations +
         shaders::SafeMath() +
         RewrittenBody(effect, pre ? shaders::PreWrapper() : shaders::StateWrapper());
}

}  // namespace fx
