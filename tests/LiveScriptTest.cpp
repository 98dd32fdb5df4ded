// The live window's script lines as a user writes them: a parameter by the name the
// panel shows, blanks and all, or in quotes, the value after it; and each mistake said
// with the script's file and line and the user's own words.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "host/core/base/HostError.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"
#include "host/live/LiveScript.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

namespace fs = std::filesystem;

class LiveScript : public ::testing::Test {
 protected:
  void SetUp() override {
    fxtest::SharedGlContext();
    library_.emplace(fxtest::kFlintgalePath);
    host_.emplace(*library_);
    host_->StartUp();
    script_ = (fs::temp_directory_path() / "fx_live_script.txt").string();
  }
  void TearDown() override { fs::remove(script_); }

  // Reads `line` as the script's second line and runs it on a new instance; answers
  // the error it gives, or "" with the value of `parameter` in `value`.
  std::string Run(const std::string& line, const std::string& parameter, float& value) {
    std::ofstream(script_) << "# a comment\n" << line << "\n";
    fxhost::HostInstance instance(*host_, FFGLViewportStruct{0, 0, 64, 36});
    try {
      const std::vector<fxhost::ScriptAction> actions = fxhost::ReadScript(script_);
      EXPECT_EQ(actions.size(), 1u) << line;
      for (const fxhost::ScriptAction& a : actions) fxhost::ApplyScriptSet(a, *host_, instance);
    } catch (const fxhost::HostError& e) {
      return e.what();
    }
    value = instance.GetParam(host_->ParameterIndex(parameter));
    return "";
  }

  std::optional<fxhost::PluginLibrary> library_;
  std::optional<fxhost::PluginHost> host_;
  std::string script_;
};

TEST_F(LiveScript, SetTakesTheShownNameAndSaysMistakesByLine) {
  const struct {
    const char* line;
    const char* parameter;  // and the value it takes, when the line is good
    float value;
    const char* says;       // else what is wrong, after "FILE:2: "
  } cases[] = {
      {"0 set Volume 3D 1", "Volume_3D", 1, nullptr},
      {"0 set \"Volume 3D\" 1", "Volume_3D", 1, nullptr},
      {"0 set Volume_3D 1", "Volume_3D", 1, nullptr},
      {"0 set volume 3d   1", "Volume_3D", 1, nullptr},
      {"0 set Motion Sens 0.4", "Motion_Sens", 0.4f, nullptr},
      // The longest name that matches; the rest, blanks and all, is the value.
      {"0 set Material Leaf Paper", "Material", 4, nullptr},
      {"0 set Material \"Leaf Paper\"", "Material", 4, nullptr},
      {"0 set Densty 0.5", nullptr, 0, "the plug-in has no parameter called \"Densty\"; did you mean Density?"},
      {"0 set Volume 3X 1", nullptr, 0, "the plug-in has no parameter called \"Volume 3X\"; did you mean Volume 3D?"},
      {"0 set Speed fast", nullptr, 0, "Speed: \"fast\" is not a number"},
      {"0 set Density", nullptr, 0, "set takes a parameter name and a value"},
      {"0 set \"Volume 3D 1", nullptr, 0, "set: the name's closing quote is missing"},
      {"0 set \"Volume 3D\"", nullptr, 0, "set takes a parameter name and a value"},
  };
  for (const auto& c : cases) {
    float value = -1;
    const std::string error = Run(c.line, c.parameter ? c.parameter : "Density", value);
    if (c.says) {
      EXPECT_EQ(error, script_ + ":2: " + c.says) << c.line;
    } else {
      EXPECT_EQ(error, "") << c.line;
      EXPECT_EQ(value, c.value) << c.line;
    }
  }
}

}  // namespace
