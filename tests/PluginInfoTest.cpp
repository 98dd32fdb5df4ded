// The information record, extended info and capabilities a host reads first.

#include <gtest/gtest.h>

#include <string>

#include "VobFXVersion.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"
#include "tests/PluginPaths.h"
#include "tests/Shell.h"

namespace {

TEST(PluginInfo, RecordExtendedInfoAndCaps) {
  fxhost::PluginLibrary library(fxtest::kFlintgalePath);
  fxhost::PluginHost host(library);

  const fxhost::PluginInfo info = host.Info();  // works before initialising
  EXPECT_EQ(info.id, "Q7JX");
  EXPECT_EQ(info.name, "Vob Flintgale");
  EXPECT_EQ(info.apiMajor, 2u);
  EXPECT_EQ(info.apiMinor, 1u);
  EXPECT_EQ(info.type, FF_EFFECT);

  // Extended() and Caps() are read between Initialise() and Deinitialise(), unlike Info() above.
  host.Initialise();
  const fxhost::ExtendedInfo extended = host.Extended();
  // The braces turn the macro into the type of the field, so the comparison is not signed against
  // unsigned, and a constant that does not fit FFUInt32 stops the build.
  EXPECT_EQ(extended.versionMajor, FFUInt32{FX_VERSION_MAJOR});
  EXPECT_EQ(extended.versionMinor, FFUInt32{FX_VERSION_MINOR});
  EXPECT_EQ(extended.description, "");
  EXPECT_EQ(extended.about, "");

  const fxhost::PluginCaps caps = host.Caps();
  EXPECT_EQ(caps.minInputs, 1u);
  EXPECT_EQ(caps.maxInputs, 1u);
  EXPECT_TRUE(caps.setTime);
  EXPECT_FALSE(caps.topLeftTextures);
  // The u suffixes make the list deduce to unsigned int. A retired capability has to answer
  // FF_FALSE, and so does 99.
  for (FFUInt32 retiredCap : {0u, 1u, 2u, 3u, 4u, 15u, 99u})
    EXPECT_EQ(host.Capability(retiredCap), FF_FALSE) << "cap " << retiredCap;
  EXPECT_EQ(host.Deinitialise(), FF_SUCCESS);
}

// The project's one version reaches every plug-in's record, the hand-written one and
// those fx_add_effect generates, and fxhost info shows it as the release names it.
TEST(PluginInfo, EveryPluginCarriesTheProjectVersion) {
  const std::string version = FX_VERSION;
  // The text form has to be exactly major, dot, minor: 1 and 4 give "1.4", while "1.04" or "1.4.0"
  // would fail. It is an ASSERT because the searches below rely on this string.
  ASSERT_EQ(version, std::to_string(FX_VERSION_MAJOR) + "." + std::to_string(FX_VERSION_MINOR));
  for (const char* path : {fxtest::kFlintgalePath, fxtest::kEchoPaintPath, fxtest::kTitleCardPath}) {
    SCOPED_TRACE(path);
    {
      // The inner block destroys host and library before the host program is started on the same
      // path. The host is built from the library, so it is declared second and destroyed first.
      fxhost::PluginLibrary library(path);
      fxhost::PluginHost host(library);
      host.Initialise();
      EXPECT_EQ(host.Extended().versionMajor, FFUInt32{FX_VERSION_MAJOR});
      EXPECT_EQ(host.Extended().versionMinor, FFUInt32{FX_VERSION_MINOR});
      host.Deinitialise();
    }
    const fxtest::Outcome table = fxtest::Shell(std::string(FX_HOST_PATH) + " info " + path);
    ASSERT_EQ(table.status, 0) << table.output;
    // The newlines on both sides pin the whole line, so "1.2" is not found inside "1.20". The
    // column spacing is part of the match too.
    EXPECT_NE(table.output.find("\nversion       " + version + "\n"), std::string::npos) << table.output;
    const fxtest::Outcome json = fxtest::Shell(std::string(FX_HOST_PATH) + " info " + path + " --json");
    ASSERT_EQ(json.status, 0) << json.output;
    // The closing quote does here what the newline does in the table.
    EXPECT_NE(json.output.find("\"plugin_version\": \"" + version + "\""), std::string::npos) << json.output;
  }
}

}  // namespace
