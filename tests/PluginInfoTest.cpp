// The information record, extended info and capabilities a host reads first.

#include <gtest/gtest.h>

#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"
#include "tests/PluginPaths.h"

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

  host.Initialise();
  const fxhost::ExtendedInfo extended = host.Extended();
  EXPECT_EQ(extended.versionMajor, 1u);
  EXPECT_EQ(extended.versionMinor, 0u);
  EXPECT_EQ(extended.description, "");
  EXPECT_EQ(extended.about, "");

  const fxhost::PluginCaps caps = host.Caps();
  EXPECT_EQ(caps.minInputs, 1u);
  EXPECT_EQ(caps.maxInputs, 1u);
  EXPECT_TRUE(caps.setTime);
  EXPECT_FALSE(caps.topLeftTextures);
  for (FFUInt32 retiredCap : {0u, 1u, 2u, 3u, 4u, 15u, 99u})
    EXPECT_EQ(host.Capability(retiredCap), FF_FALSE) << "cap " << retiredCap;
  EXPECT_EQ(host.Deinitialise(), FF_SUCCESS);
}

}  // namespace
