// Parameters named as a user names them and values moved into their ranges, on
// Flintgale's own table: the names the host shows and the registered ones, close
// names offered for a mistyped one, labels in any case, and numbers beyond a range.

#include <gtest/gtest.h>

#include <string>

#include "host/core/base/HostError.h"
#include "host/core/plugin/ParameterLookup.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"
#include "tests/PluginPaths.h"

namespace {

using fxhost::FindParameter;
using fxhost::ParameterInfo;
using fxhost::TextValue;

// Loads the Flintgale plug-in once for the whole suite and checks how typed names and values are
// matched against its real parameter table. A name goes through FindParameter, and the entry found
// then goes with a text to TextValue, which gives a number and a warning or throws HostError. The
// tests walk tables of cases and share one library and one host, which they only read. No plug-in
// instance is made.
class ParameterLookup : public ::testing::Test {
 protected:
  // The host is built on the library, so the library has to be loaded first.
  static void SetUpTestSuite() {
    library_ = new fxhost::PluginLibrary(fxtest::kFlintgalePath);
    host_ = new fxhost::PluginHost(*library_);
  }
  // Reverse order of the set-up: the host holds on to nothing unloaded if it goes first.
  static void TearDownTestSuite() {
    delete host_;
    delete library_;
  }
  static const std::vector<ParameterInfo>& Table() { return host_->Parameters(); }
  // Turns the outcome of a lookup into text. A name that is found gives "<found>", which contains
  // none of the expected messages, so a wrongly accepted name fails with a readable value.
  static std::string ErrorFor(const std::string& name) {
    try {
      FindParameter(Table(), name);
    } catch (const fxhost::HostError& e) {
      return e.what();
    }
    return "<found>";
  }
  static fxhost::PluginLibrary* library_;
  static fxhost::PluginHost* host_;
};

fxhost::PluginLibrary* ParameterLookup::library_ = nullptr;
fxhost::PluginHost* ParameterLookup::host_ = nullptr;

TEST_F(ParameterLookup, NamesAsShownAsRegisteredAndInAnyCase) {
  // The registered name identifies the entry found: "volume 3d" differs from "Volume_3D" in both
  // case and separator and must still reach it.
  const struct {
    const char* given;
    const char* found;
  } cases[] = {
      {"Volume 3D", "Volume_3D"},      {"Volume_3D", "Volume_3D"}, {"volume 3d", "Volume_3D"},
      {"VOLUME_3D", "Volume_3D"},      {"Luma Key", "Luma_Key"},   {"render scale", "Render_Scale"},
      {"Mask_Source", "Mask_Source"},  {"speed", "Speed"},
  };
  for (const auto& c : cases) EXPECT_EQ(FindParameter(Table(), c.given).name, c.found) << c.given;
}

TEST_F(ParameterLookup, AnUnknownNameListsTheCloseOnesOrAll) {
  // Density is the first name of the full list, so its absence shows that only close names were
  // offered; the last row turns this round.
  const struct {
    const char* given;
    const char* says;
    const char* saysNot;
  } cases[] = {
      {"Volum", "did you mean Volume 3D?", "Density"},
      {"Speeed", "did you mean Speed?", "Density"},
      {"Studio3D", "did you mean Studio 3D", "Density"},
      {"Luma", "Luma Key", "Density"},
      {"Zorglub", "its parameters: Density, Speed, Size, Rainbow, Bg, Volume 3D, Mix, Motion Mode", "did you mean"},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorFor(c.given);
    EXPECT_NE(error.find("no parameter called \"" + std::string(c.given) + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find(c.saysNot), std::string::npos) << error;
  }
}

// The plug-in keeps a ranged value as it comes (Speed 9 would reach the shaders as 9):
// the host sends the end of the range instead, as a slider would, and says so.
TEST_F(ParameterLookup, ValuesAreReadAndMovedIntoTheirRange) {
  // Labels count from 0, so "sand dust" is 10 and Material's last value is 11. 1e99 is too large
  // for a float, yet the warning must still show it.
  const struct {
    const char* parameter;
    const char* text;
    float sent;
    const char* warning;  // empty: none
  } cases[] = {
      {"Speed", "2", 2.0f, ""},
      {"Speed", "9", 3.0f, "Speed: 9 is outside its range 0 to 3; 3 is used"},
      {"Speed", "-1", 0.0f, "Speed: -1 is outside its range 0 to 3; 0 is used"},
      {"Size", "0", 0.01f, "Size: 0 is outside its range 0.01 to 0.2; 0.01 is used"},
      {"Motion_Decay", "1", 0.99f, "Motion Decay: 1 is outside its range 0 to 0.99; 0.99 is used"},
      {"Material", "Solid", 3.0f, ""},
      {"Material", "sand dust", 10.0f, ""},
      {"Material", "3", 3.0f, ""},
      {"Material", "14", 11.0f, "Material: 14 is outside its range 0 to 11; 11 (Digital) is used"},
      {"Scope", "person", 1.0f, ""},
      {"Speed", "1e99", 3.0f, "Speed: 1e+99 is outside its range 0 to 3; 3 is used"},
  };
  for (const auto& c : cases) {
    const fxhost::ParameterValue v = TextValue(FindParameter(Table(), c.parameter), c.text);
    EXPECT_EQ(v.number, c.sent) << c.parameter << "=" << c.text;
    // Empty warnings are compared too, so a value within its range that draws a warning fails.
    EXPECT_EQ(v.warning, c.warning) << c.parameter << "=" << c.text;
  }
}

TEST_F(ParameterLookup, ValuesThatCannotBeReadAreRefused) {
  // Only an option's message lists labels. "nan" needs its own row because comparisons with NaN
  // are false, so a plain range check would let it through.
  const struct {
    const char* parameter;
    const char* text;
    const char* says;
  } cases[] = {
      {"Material", "Glass", "\"Glass\" is neither a number nor a label (None, Auto, Fragment, Solid,"},
      {"Speed", "fast", "\"fast\" is not a number"},
      {"Speed", "nan", "is not a number"},
  };
  for (const auto& c : cases) {
    try {
      TextValue(FindParameter(Table(), c.parameter), c.text);
      // Reached only when nothing was thrown; without it an accepted value would pass unnoticed.
      // The loop goes on to the next row.
      ADD_FAILURE() << c.text << " was taken";
    } catch (const fxhost::HostError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
