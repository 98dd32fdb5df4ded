// The live window's script lines as a user writes them: a parameter by the name the
// panel shows, blanks and all, or in quotes, the value after it; and each mistake said
// with the script's file and line and the user's own words.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/base/HostError.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"
#include "host/live/LiveScript.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"
#include "tests/TempPath.h"

namespace {

namespace fs = std::filesystem;

// Reads `line` as a script's second line and runs it on a new instance of `host`;
// answers the error it gives, or "" with the value of `parameter` in `value`.
std::string RunLine(const fxhost::PluginHost& host, const std::string& script, const std::string& line,
                const std::string& parameter, float& value) {
  std::ofstream(script) << "# a comment\n" << line << "\n";
  fxhost::HostInstance instance(host, FFGLViewportStruct{0, 0, 64, 36});
  try {
    const std::vector<fxhost::ScriptAction> actions = fxhost::ReadScript(script);
    EXPECT_EQ(actions.size(), 1u) << line;
    for (const fxhost::ScriptAction& a : actions) fxhost::ApplyScriptSet(a, host, instance);
  } catch (const fxhost::HostError& e) {
    return e.what();
  }
  value = instance.GetParam(host.ParameterIndex(parameter));
  return "";
}

TEST(LiveScript, SetTakesTheShownNameAndSaysMistakesByLine) {
  fxtest::SharedGlContext();
  const fxhost::PluginLibrary library(fxtest::kFlintgalePath);
  fxhost::PluginHost host(library);
  host.StartUp();
  const std::string script = fxtest::UniqueTempPath("fx_live_script").string();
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
    const std::string error = RunLine(host, script, c.line, c.parameter ? c.parameter : "Density", value);
    if (c.says) {
      EXPECT_EQ(error, script + ":2: " + c.says) << c.line;
    } else {
      EXPECT_EQ(error, "") << c.line;
      EXPECT_EQ(value, c.value) << c.line;
    }
  }
  fs::remove(script);
}

}  // namespace
