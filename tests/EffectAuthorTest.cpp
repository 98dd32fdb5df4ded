// An effect author's path, as the README walks it: scripts/new-effect makes
// effects in a folder of the author's own, one CMake project built against this
// build's framework; they build, pass fxhost check and render. A shader error is
// reported in the author's file and line by the build's check, and, with that
// check off, by the driver through fxhost check and the plug-in's log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/base/HostError.h"
#include "host/core/gl/HostFramebuffer.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"
#include "host/core/plugin/PluginLog.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"
#include "tests/Shell.h"

namespace {

namespace fs = std::filesystem;
using fxtest::Outcome;
using fxtest::Shell;

class EffectAuthor : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("fx_author_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Outcome NewEffect(const std::string& arguments) const {
    return Shell(std::string(FX_SOURCE_DIR) + "/scripts/new-effect " + arguments + " --in " + dir_.string() +
                 " --framework " + FX_BUILD_DIR);
  }
  // Unoptimised: these modules are built to be tried, not timed.
  Outcome Configure(const std::string& options = "") const {
    return Shell("cmake -S " + dir_.string() + " -B " + Build().string() + " -DCMAKE_BUILD_TYPE=None " + options);
  }
  Outcome BuildTargets(const std::string& targets) const {
    return Shell("cmake --build " + Build().string() + " -j2 --target " + targets);
  }
  fs::path Build() const { return dir_ / "build"; }
  std::string Module(const std::string& folder, const std::string& target) const {
    return (Build() / folder / (target + ".so")).string();
  }

  fs::path dir_;
};

TEST_F(EffectAuthor, NewEffectsBuildOutsideTheTreePassCheckAndRender) {
  // Every hook is on in one effect and off in another.
  const struct {
    const char *name, *options, *folder, *target;
  } effects[] = {
      {"\"Vob Plain\"", "", "plain", "VobPlain"},
      {"\"Vob Pre State\"", "--pre --state", "pre_state", "VobPreState"},
      {"\"Vob Every Hook\"", "--pre --history --state --brand", "every_hook", "VobEveryHook"},
  };
  std::string targets;
  for (const auto& e : effects) {
    const Outcome made = NewEffect(std::string(e.name) + " " + e.options);
    ASSERT_EQ(made.status, 0) << made.output;
    targets += std::string(" ") + e.target;
  }
  const Outcome configured = Configure();
  ASSERT_EQ(configured.status, 0) << configured.output;
  const Outcome built = BuildTargets(targets);
  ASSERT_EQ(built.status, 0) << built.output;

  for (const auto& e : effects) {
    const std::string module = Module(e.folder, e.target);
    const Outcome checked = Shell(std::string(FX_HOST_PATH) + " check " + module);
    EXPECT_EQ(checked.status, 0) << e.target << "\n" << checked.output;
    // Rendered by the framework build's fxhost.
    const Outcome described = Shell(std::string(FX_HOST_PATH) + " info " + module);
    EXPECT_NE(described.output.find("thumbnail     160x90"), std::string::npos) << e.target << "\n" << described.output;
    const fs::path out = dir_ / (std::string("out_") + e.folder);
    const Outcome rendered =
        Shell(std::string(FX_HOST_PATH) + " render " + module + " --size 64x36 --frames 1 --out " + out.string());
    EXPECT_EQ(rendered.status, 0) << e.target << "\n" << rendered.output;
    EXPECT_TRUE(fs::exists(out / "frame_0000.png")) << e.target;
  }
}

// "Glw" for a parameter that does not exist, on line 7, read by the main and the
// memory pass.
constexpr char kTypoShader[] =
    "// A typo on line 7.\n"
    "\n"
    "vec4 fxState(vec2 uv) { return stateAt(uv); }\n"
    "\n"
    "void main() {\n"
    "  vec2 uv = i_uv / maxUV;\n"
    "  fragColor = safePM(srcPM(uv) * Glw);\n"
    "}\n";

TEST_F(EffectAuthor, AShaderErrorIsReportedInTheAuthorsFileAndLine) {
  const Outcome made = NewEffect("\"Vob Typo\" --state");
  ASSERT_EQ(made.status, 0) << made.output;
  std::ofstream(dir_ / "typo" / "typo.glsl") << kTypoShader;
  const Outcome configured = Configure();
  ASSERT_EQ(configured.status, 0) << configured.output;

  const Outcome checkedBuild = BuildTargets("VobTypo");
  EXPECT_NE(checkedBuild.status, 0) << checkedBuild.output;
  EXPECT_NE(checkedBuild.output.find("typo.glsl:7: error: 'Glw' : undeclared identifier (main, state)"),
            std::string::npos)
      << checkedBuild.output;
  EXPECT_FALSE(fs::exists(Module("typo", "VobTypo")));

  // The same text past the build, to the driver.
  const Outcome reconfigured = Configure("-DFX_CHECK_EFFECT_SHADERS=OFF");
  ASSERT_EQ(reconfigured.status, 0) << reconfigured.output;
  const Outcome uncheckedBuild = BuildTargets("VobTypo");
  ASSERT_EQ(uncheckedBuild.status, 0) << uncheckedBuild.output;
  const std::string module = Module("typo", "VobTypo");

  const Outcome checked = Shell(std::string(FX_HOST_PATH) + " check " + module);
  EXPECT_EQ(checked.status, 1);
  EXPECT_NE(checked.output.find("INSTANTIATE_GL failed: typo.glsl:7:"), std::string::npos) << checked.output;

  fxtest::SharedGlContext();
  fxhost::PluginLibrary library(module);
  fxhost::PluginHost host(library);
  host.Initialise();
  fxhost::HostFramebuffer target(64, 36);
  const std::size_t mark = fxhost::PluginLogMark();
  EXPECT_THROW(fxhost::HostInstance(host, {0, 0, 64, 36}, target.Name()), fxhost::HostError);
  std::string logged;
  for (const std::string& message : fxhost::PluginMessagesSince(mark)) logged += message + "\n";
  EXPECT_NE(logged.find("typo.glsl:7:"), std::string::npos) << logged;
  EXPECT_NE(logged.find("Glw"), std::string::npos) << logged;
  EXPECT_EQ(host.Deinitialise(), FF_SUCCESS);
}

}  // namespace
