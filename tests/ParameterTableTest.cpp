// The parameter list a host reads from "Vob Flintgale", before any instance
// exists: names, kinds, ranges, defaults, labels, display names and groups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

// One row of the table. `labels` is empty unless the parameter is an option; an option's `max` is
// the index of its last label, such as 11 for the twelve materials. `min` and `max` are compared
// for standard parameters only.
struct ExpectedParam {
  const char* name;
  const char* displayName;
  FFUInt32 type;
  float defaultValue, min, max;
  std::vector<std::string> labels;
  const char* group;
};

// A row's position is the index the host uses, so the order matters as much as the contents. The
// first seven rows are Flintgale's own, though Volume_3D and Mix sit in the groups Look and
// Output.
const std::vector<ExpectedParam> kFlintgaleParams = {
    {"Density", "Density", FF_TYPE_STANDARD, 0.5f, 0, 1, {}, "Shards"},
    {"Speed", "Speed", FF_TYPE_STANDARD, 0.5f, 0, 3, {}, "Shards"},
    {"Size", "Size", FF_TYPE_STANDARD, 0.05f, 0.01f, 0.2f, {}, "Shards"},
    {"Rainbow", "Rainbow", FF_TYPE_STANDARD, 0.7f, 0, 1, {}, "Shards"},
    {"Bg", "Bg", FF_TYPE_STANDARD, 0, 0, 1, {}, "Shards"},
    {"Volume_3D", "Volume 3D", FF_TYPE_STANDARD, 0, 0, 1, {}, "Look"},
    {"Mix", "Mix", FF_TYPE_STANDARD, 1, 0, 1, {}, "Output"},
    {"Motion_Mode", "Motion Mode", FF_TYPE_OPTION, 0, 0, 1, {"No Motion", "Motion"}, "Motion"},
    {"Motion", "Motion", FF_TYPE_STANDARD, 1, 0, 1, {}, "Motion"},
    {"Motion_Sens", "Motion Sens", FF_TYPE_STANDARD, 0.6f, 0, 1, {}, "Motion"},
    {"Motion_Decay", "Motion Decay", FF_TYPE_STANDARD, 0.92f, 0, 0.99f, {}, "Motion"},
    {"Studio_3D", "Studio 3D", FF_TYPE_STANDARD, 0, 0, 1, {}, "Look"},
    {"Debris", "Debris", FF_TYPE_STANDARD, 0.35f, 0, 1, {}, "Debris"},
    {"Collide", "Collide", FF_TYPE_STANDARD, 1, 0, 1, {}, "Debris"},
    {"Ground", "Ground", FF_TYPE_STANDARD, 1, 0, 1, {}, "Debris"},
    {"Material", "Material", FF_TYPE_OPTION, 0, 0, 11,
     {"None", "Auto", "Fragment", "Solid", "Leaf Paper", "Water", "Viscous", "Gas Fire", "Light",
      "Sparks", "Sand Dust", "Digital"}, "Debris"},
    {"Edge_Smooth", "Edge Smooth", FF_TYPE_STANDARD, 0.8f, 0, 1, {}, "Look"},
    {"Inertia", "Inertia", FF_TYPE_STANDARD, 1, 0, 2, {}, "Motion"},
    {"Scope", "Scope", FF_TYPE_OPTION, 0, 0, 1, {"Full Frame", "Person"}, "Scope"},
    {"Mask_Source", "Mask Source", FF_TYPE_OPTION, 0, 0, 1, {"Alpha (VobMatte)", "Luma Key"}, "Scope"},
    {"Luma_Key", "Luma Key", FF_TYPE_STANDARD, 0.12f, 0, 1, {}, "Scope"},
    {"Render_Scale", "Render Scale", FF_TYPE_OPTION, 0, 0, 3, {"Auto", "Full", "75%", "50%"}, "Output"},
};

// The parameter is a row index into kFlintgaleParams. The TEST_F cases share this fixture but have
// no parameter, so they must not call GetParam().
class ParameterTable : public ::testing::TestWithParam<std::size_t> {
 protected:
  // GoogleTest counts the TEST_F cases and the instantiated TEST_P cases as two suites, so this
  // runs once for each, and each loads the library anew.
  static void SetUpTestSuite() {
    library_ = new fxhost::PluginLibrary(fxtest::kFlintgalePath);
    host_ = new fxhost::PluginHost(*library_);
  }
  // The host was built on the library, so it goes first.
  static void TearDownTestSuite() {
    delete host_;
    delete library_;
  }
  static fxhost::PluginLibrary* library_;
  static fxhost::PluginHost* host_;
};

fxhost::PluginLibrary* ParameterTable::library_ = nullptr;
fxhost::PluginHost* ParameterTable::host_ = nullptr;

TEST_F(ParameterTable, HasTheSevenOwnThenTheFifteenCommonParameters) {
  // Asked before initialising, as some hosts do.
  EXPECT_EQ(host_->ParameterCount(), kFlintgaleParams.size());
}

// The host shows GET_PARAMETER_DISPLAY's text as it is: an option shows its
// whole label, also one of 16 characters or more.
TEST_F(ParameterTable, OptionsDisplayTheirWholeLabel) {
  // The instance is made in the GL context that is current, so the shared context has to be there
  // before it.
  fxtest::SharedGlContext();
  fxhost::HostInstance instance(*host_, {0, 0, 64, 36});
  for (FFUInt32 index = 0; index < kFlintgaleParams.size(); ++index) {
    const std::vector<std::string>& labels = kFlintgaleParams[index].labels;
    // Parameters without labels pass through without a check. "Alpha (VobMatte)", value 0 of
    // Mask_Source, is the label with exactly 16 characters.
    for (std::size_t k = 0; k < labels.size(); ++k) {
      // An option is set by the index of its label, sent as a float: 10 selects "Sand Dust".
      ASSERT_EQ(instance.SetParam(index, static_cast<float>(k)), FF_SUCCESS);
      EXPECT_EQ(instance.ParamDisplay(index).value_or("<fail>"), labels[k]) << kFlintgaleParams[index].name;
    }
  }
}

TEST_P(ParameterTable, ParameterAsTheHostSeesIt) {
  const FFUInt32 index = static_cast<FFUInt32>(GetParam());
  const ExpectedParam& want = kFlintgaleParams[index];
  SCOPED_TRACE(want.name);

  EXPECT_EQ(host_->ParameterName(index).value_or("<none>"), want.name);
  EXPECT_EQ(host_->ParameterDisplayName(index), want.displayName);
  EXPECT_EQ(host_->ParameterType(index), want.type);
  EXPECT_FLOAT_EQ(host_->ParameterDefault(index), want.defaultValue);
  EXPECT_EQ(host_->ParameterGroup(index), want.group);
  EXPECT_TRUE(host_->ParameterVisible(index));
  if (want.type == FF_TYPE_STANDARD) {
    const auto range = host_->ParameterRange(index);
    // Stops here when there is no range, as the next lines dereference it.
    ASSERT_TRUE(range.has_value());
    EXPECT_FLOAT_EQ(range->min, want.min);
    EXPECT_FLOAT_EQ(range->max, want.max);
  }
  // Also checks that a standard parameter has no elements. It must stop on a difference, because
  // the loop below asks for as many elements as the row has labels.
  ASSERT_EQ(host_->ElementCount(index), want.labels.size());
  for (FFUInt32 k = 0; k < want.labels.size(); ++k) {
    EXPECT_EQ(host_->ElementName(index, k).value_or("<none>"), want.labels[k]);
    // An element's value equals its index, which is what lets OptionsDisplayTheirWholeLabel send
    // the index as the value.
    EXPECT_FLOAT_EQ(host_->ElementValue(index, k), static_cast<float>(k));
  }
}

// The range leaves out its end, so 22 rows give the indices 0 to 21. Test names come from `name`,
// not `displayName`, whose spaces GoogleTest would reject.
INSTANTIATE_TEST_SUITE_P(Flintgale, ParameterTable,
                         ::testing::Range<std::size_t>(0, kFlintgaleParams.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& row) { return std::string(kFlintgaleParams[row.param].name); });

}  // namespace
