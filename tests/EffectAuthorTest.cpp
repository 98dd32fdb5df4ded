// An effect author's path, as the README walks it: scripts/new-effect makes
// effects in a folder of the author's own, one CMake project built against this
// build's framework; they build, pass fxhost check and render. A shader error is
// reported in the author's file and line by the build's check, and, with that
// check off, by the driver through fxhost check and the plug-in's log; a module a
// failed build left behind is said to be older than its sources.

#include <gtest/gtest.h>

#include <chrono>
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
#include "tests/TempPath.h"

namespace {

namespace fs = std::filesystem;
using fxtest::Outcome;
using fxtest::Shell;

class EffectAuthor : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fxtest::UniqueTempPath("fx_author_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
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

// The author's loop: the text past the build to the driver first (the build's check
// off), then the build's check on. fxhost check says the error once; the build's
// check names the pass whose function holds the line; a module the failed build
// left from before is called older than its sources, a copy of it without them is
// not judged.
TEST_F(EffectAuthor, AShaderErrorIsReportedInTheAuthorsFileAndLine) {
  const Outcome made = NewEffect("\"Vob Typo\" --state");
  ASSERT_EQ(made.status, 0) << made.output;
  const fs::path shader = dir_ / "typo" / "typo.glsl";
  std::ofstream(shader) << kTypoShader;
  const Outcome configured = Configure("-DFX_CHECK_EFFECT_SHADERS=OFF");
  ASSERT_EQ(configured.status, 0) << configured.output;
  const Outcome uncheckedBuild = BuildTargets("VobTypo");
  ASSERT_EQ(uncheckedBuild.status, 0) << uncheckedBuild.output;
  const std::string module = Module("typo", "VobTypo");

  const Outcome checked = Shell(std::string(FX_HOST_PATH) + " check " + module);
  EXPECT_EQ(checked.status, 1);
  EXPECT_NE(checked.output.find("FAIL gl state after INSTANTIATE_GL: stopped: INSTANTIATE_GL failed: typo.glsl:7:"),
            std::string::npos)
      << checked.output;
  EXPECT_NE(checked.output.find(" later checks stopped the same way: INSTANTIATE_GL failed\n"), std::string::npos)
      << checked.output;
  // Once in the first check's line, once in the plug-in's log of its first instance.
  std::size_t said = 0;
  const std::string error = "Glw' undeclared";
  for (std::size_t at = checked.output.find(error); at != std::string::npos; at = checked.output.find(error, at + 1))
    ++said;
  EXPECT_EQ(said, 2u) << checked.output;
  EXPECT_EQ(checked.output.find("warning"), std::string::npos) << checked.output;

  fxtest::SharedGlContext();
  {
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

  // The same text again, now through the build's check.
  const Outcome reconfigured = Configure("-DFX_CHECK_EFFECT_SHADERS=ON");
  ASSERT_EQ(reconfigured.status, 0) << reconfigured.output;
  const auto built = fs::last_write_time(module);
  std::ofstream(shader) << kTypoShader << "// saved again\n";
  fs::last_write_time(shader, built + std::chrono::seconds(1));
  const Outcome checkedBuild = BuildTargets("VobTypo");
  EXPECT_NE(checkedBuild.status, 0) << checkedBuild.output;
  EXPECT_NE(checkedBuild.output.find("typo.glsl:7: error: 'Glw' : undeclared identifier (in main(), the main pass)"),
            std::string::npos)
      << checkedBuild.output;
  EXPECT_EQ(fs::last_write_time(module), built);

  const std::string warning = "fxhost: warning: " + module + " is older than " + shader.string() +
                              ": it was not built again since that changed";
  for (const char* command : {" check ", " info "}) {
    const Outcome stale = Shell(std::string(FX_HOST_PATH) + command + module);
    EXPECT_NE(stale.output.find(warning), std::string::npos) << command << "\n" << stale.output;
  }
  const fs::path copy = dir_ / "VobTypo.so";
  fs::copy_file(module, copy);
  fs::last_write_time(copy, built);
  const Outcome copied = Shell(std::string(FX_HOST_PATH) + " info " + copy.string());
  EXPECT_EQ(copied.status, 0) << copied.output;
  EXPECT_EQ(copied.output.find("warning"), std::string::npos) << copied.output;
}

// Every check comes before anything is written, so a refused call can be made again
// as it was once its cause is fixed; a folder given with --in is made.
TEST_F(EffectAuthor, NewEffectChecksEverythingBeforeWritingAnything) {
  const fs::path in = dir_ / "not" / "yet";
  const std::string script = std::string(FX_SOURCE_DIR) + "/scripts/new-effect \"Vob Retry\" --in " + in.string();
  const Outcome refused = Shell(script + " --framework " + (dir_ / "no_build").string());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("no framework build in " + (dir_ / "no_build").string()), std::string::npos)
      << refused.output;
  EXPECT_FALSE(fs::exists(dir_ / "not"));

  const Outcome made = Shell(script + " --framework " + FX_BUILD_DIR);
  EXPECT_EQ(made.status, 0) << made.output;
  EXPECT_TRUE(fs::exists(in / "retry" / "retry.glsl")) << made.output;
  EXPECT_TRUE(fs::exists(in / "CMakeLists.txt")) << made.output;

  std::ofstream(dir_ / "a_file") << "";
  const Outcome notAFolder = Shell(std::string(FX_SOURCE_DIR) + "/scripts/new-effect \"Vob Retry\" --in " +
                                   (dir_ / "a_file").string() + " --framework " + FX_BUILD_DIR);
  EXPECT_EQ(notAFolder.status, 1);
  EXPECT_NE(notAFolder.output.find((dir_ / "a_file").string() + " is not a folder"), std::string::npos)
      << notAFolder.output;
}

}  // namespace
