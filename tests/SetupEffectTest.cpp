// What SetupEffect decides from an effect's parameters, source and options:
// the common parameters it adds, their defaults, and the feature defines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ffgl/ffglqs/ParamRange.h"
#include "framework/FXBase.h"

namespace {

// One row of the table: name to defaultScope go in, and the remaining fields are what SetupEffect
// must make of them. The name also becomes the test's suffix, so it has to be unique and made of
// letters, digits and underscores.
struct SetupCase {
  const char* name;
  bool ownMotionSens;
  const char* source;
  int make3D, defaultMaterial, defaultScope;
  const char* defines;  // the start of the main-pass text
  // defaultMaterial after it is brought into range: -3 is stored as 0, 12 as 9, and 3 stays 3.
  int storedMaterial;
  // Both follow from defaultScope: 2 gives 0 and 0, 1 gives 1 and 1, 0 gives 1 and 0, and the
  // out-of-range 7 gives the same as 0.
  float scopeDefault, maskSourceDefault;
};

// Adds its own parameters before it calls SetupEffect. That order puts "Own" at index 0 and lets
// SetupEffect find a Motion_Sens that is already there.
class TestEffect : public FXBase {
 public:
  explicit TestEffect(const SetupCase& c) {
    AddParam(ffglqs::ParamRange::Create("Own", 0.5f, {0.0f, 1.0f}));
    if (c.ownMotionSens) AddParam(ffglqs::ParamRange::Create("Motion_Sens", 0.5f, {0.0f, 1.0f}));
    SetupEffect(c.source, c.make3D, c.defaultMaterial, c.defaultScope);
  }
};

// Keeps the list order, so comparing the result checks the position of each parameter as well as
// its presence.
std::vector<std::string> Names(const FXBase& effect) {
  std::vector<std::string> names;
  for (const auto& param : effect.GetParams()) names.push_back(param->GetName());
  return names;
}

class SetupEffect : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupEffect, ParametersAndDefines) {
  const SetupCase& c = GetParam();
  TestEffect effect(c);

  std::vector<std::string> expected = {"Own"};
  // An effect with its own Motion_Sens gets none of the four motion parameters, so the name does
  // not appear twice.
  if (c.ownMotionSens) expected.push_back("Motion_Sens");
  else expected.insert(expected.end(), {"Motion_Mode", "Motion", "Motion_Sens", "Motion_Decay"});
  if (c.make3D) expected.push_back("Studio_3D");
  expected.insert(expected.end(), {"Debris", "Collide", "Ground", "Material", "Edge_Smooth", "Inertia",
                                   "Scope", "Mask_Source", "Luma_Key", "Render_Scale"});
  EXPECT_EQ(Names(effect), expected);

  // rfind with position 0 can match only at the start, so this is a starts-with test. Rows may
  // therefore give just the first defines.
  EXPECT_EQ(effect.GetFragmentShader().rfind(c.defines, 0), 0u) << effect.GetFragmentShader().substr(0, 120);
  EXPECT_EQ(effect.HasMotionReveal(), !c.ownMotionSens);
  EXPECT_EQ(effect.GetDefaultMaterial(), c.storedMaterial);
  EXPECT_EQ(effect.GetParam("Scope")->GetValue(), c.scopeDefault);
  EXPECT_EQ(effect.GetParam("Mask_Source")->GetValue(), c.maskSourceDefault);
  EXPECT_EQ(effect.GetParamInfo(0)->displayName, "Own");
  // Render_Scale comes last whatever was added before it. The first row has 1 + 4 + 1 + 10 = 16
  // names, so it is index 15; the row with its own Motion_Sens and no 3D has 12, so index 11.
  EXPECT_EQ(effect.GetParamInfo(static_cast<FFUInt32>(expected.size() - 1))->displayName, "Render Scale");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupEffect,
    ::testing::Values(
        SetupCase{"plain_3d_full_frame", false, "void main() {}", 1, 1, 2,
                  "#define FX_GENERIC_INERTIA 1\n#define FX_MAKE_3D 1\n#define FX_MOTION_REVEAL 1\n#define FX_BRAND 0\n",
                  1, 0, 0},
        SetupCase{"own_motion_no_3d_luma", true, "void main() {}", 0, -3, 1,
                  "#define FX_GENERIC_INERTIA 1\n#define FX_MAKE_3D 0\n#define FX_MOTION_REVEAL 0\n", 0, 1, 1},
        SetupCase{"physics_aware_by_comment", false, "// rides the inertia\nvoid main() {}", 1, 12, 0,
                  "#define FX_GENERIC_INERTIA 0\n", 9, 1, 0},
        SetupCase{"capital_inertia_is_not_physics", false, "float x = Inertia;\nvoid main() {}", 1, 3, 7,
                  "#define FX_GENERIC_INERTIA 1\n", 3, 1, 0}),
    [](const ::testing::TestParamInfo<SetupCase>& row) { return std::string(row.param.name); });

}  // namespace
