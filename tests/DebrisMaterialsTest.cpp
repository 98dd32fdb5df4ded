// The ten debris materials as the physics and the look of the pieces were
// designed, typed in here on their own, against the records the code keeps
// and against what reaches the simulation and render shaders' uniforms.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "debris/Materials.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "passes/PassProgram.h"
#include "tests/GlTestEnvironment.h"

namespace {

using Row = std::array<float, debris::kMaterialCount>;

// One line of the designed table: a record field's name and its value for each material, indexed
// by the same row number that debris::MaterialRow takes. A Row given fewer than ten numbers still
// compiles and fills the rest with 0, so a forgotten last entry would read as a designed 0 for
// Digital.
struct Field {
  // The key Designed searches by, so it must be spelled exactly like the shader uniform.
  const char* name;
  Row values;  // Fragment, Solid, Leaf Paper, Water, Viscous, Gas Fire, Light, Sparks, Sand Dust, Digital
};

// clang-format off
const Field kDesigned[] = {
    {"mG",        {0.03f,  4.9f,   4.9f,   4.9f,   4.9f,   -0.9f,  0,      2.2f,   4.9f,   3}},
    {"mTau",      {0.3f,   2.5f,   0.09f,  1.5f,   0.9f,   0.45f,  0.35f,  0.7f,   0.22f,  0.6f}},
    {"mInherit",  {2,      1.2f,   1.4f,   1.3f,   0.9f,   0.8f,   0.7f,   1.6f,   1.1f,   1}},
    {"mPop",      {0.13f,  0.35f,  0.2f,   0.45f,  0.15f,  0.1f,   0.08f,  0.3f,   0.15f,  0.12f}},
    {"mSpin",     {3.5f,   6,      1.5f,   0,      0,      0.8f,   0,      0,      0,      0}},
    {"mFlutA",    {0,      0,      0.28f,  0,      0,      0,      0,      0,      0,      0}},
    {"mFlutW",    {0,      0,      5,      0,      0,      0,      0,      0,      0,      0}},
    {"mStretch",  {0,      0,      0,      0.12f,  0.25f,  0,      0,      0.35f,  0.05f,  0}},
    {"mExpand",   {0,      0,      0,      0,      0,      2.2f,   0,      0,      0,      0}},
    {"mTwinkle",  {0,      0,      0,      0,      0,      0,      1,      0.3f,   0,      0}},
    {"mAdditive", {0,      0,      0,      0,      0,      0.5f,   1,      1,      0,      0}},
    {"mLife",     {1.8f,   2.2f,   3,      1.4f,   1.6f,   2,      1,      0.9f,   1.6f,   1.2f}},
    {"mSizeMin",  {0.012f, 0.012f, 0.016f, 0.004f, 0.008f, 0.02f,  0.006f, 0.004f, 0.003f, 0.008f}},
    {"mSizeMax",  {0.034f, 0.03f,  0.032f, 0.012f, 0.022f, 0.045f, 0.016f, 0.01f,  0.007f, 0.02f}},
    {"mSpawn",    {1,      1,      1,      2.2f,   1,      1.2f,   1.6f,   2,      3,      1.2f}},
    {"mDrip",     {0,      0,      0,      1,      1,      0,      0,      0,      0,      0}},
    {"mQuant",    {0,      0,      0,      0,      0,      0,      0,      0,      0,      1}},
    {"mTurb",     {0,      0,      0,      0,      0,      0.25f,  0.05f,  0,      0.02f,  0}},
    {"mShape",    {0,      1,      2,      3,      3,      4,      5,      6,      7,      8}},
    {"mSizeBy",   {0.3f,   1,      0.5f,   -1,     -0.5f,  1,      0,      -0.3f,  0,      0.5f}},
    {"mRest",     {0.25f,  0.45f,  0.1f,   0.05f,  0,      0,      0,      0.5f,   0.2f,   0.3f}},
    {"mFric",     {0.4f,   0.3f,   0.6f,   0.25f,  0.9f,   0.05f,  0,      0.2f,   0.5f,   0.3f}},
    {"mCollide",  {1,      1,      1,      1,      1,      1,      0,      1,      1,      1}},
};
// clang-format on

const char* const kMaterialNames[] = {"Fragment", "Solid", "Leaf Paper", "Water",     "Viscous",
                                      "Gas Fire", "Light", "Sparks",     "Sand Dust", "Digital"};

// The designed value of one field for one material, found by a linear search on the name:
// Designed("mG", 5) gives -0.9, Gas Fire's entry. The row is not range checked and must lie in
// 0..9.
float Designed(const std::string& field, int row) {
  for (const Field& f : kDesigned)
    if (field == f.name) return f.values[static_cast<std::size_t>(row)];
  // A non-fatal failure, because gtest's fatal ones only work in functions returning void. The
  // test is failed from here on, whatever the caller makes of the 0.
  ADD_FAILURE() << "no field " << field;
  return 0;
}

// The record's fields in their order, mShape as a float.
std::array<float, 23> Fields(const debris::Material& m) {
  // This order must match the lines of kDesigned, since the test below pairs the two by index and
  // takes only the printed name from the table.
  return {m.mG,      m.mTau,     m.mInherit, m.mPop,   m.mSpin,  m.mFlutA,  m.mFlutW,
          m.mStretch, m.mExpand, m.mTwinkle, m.mAdditive, m.mLife, m.mSizeMin, m.mSizeMax,
          m.mSpawn,  m.mDrip,    m.mQuant,   m.mTurb,  static_cast<float>(m.mShape), m.mSizeBy, m.mRest,
          m.mFric,   m.mCollide};
}

TEST(DebrisMaterialTable, EveryFieldOfEveryRecordIsAsDesigned) {
  // Keeps k below from running past kDesigned. A new field needs its table line, its place in
  // Fields and this count changed together.
  static_assert(std::size(kDesigned) == 23);
  for (int row = 0; row < debris::kMaterialCount; ++row) {
    const std::array<float, 23> record = Fields(debris::MaterialRow(row));
    // Exact equality is meant: both sides are stored floats with no arithmetic between them.
    for (std::size_t k = 0; k < record.size(); ++k)
      EXPECT_EQ(record[k], kDesigned[k].values[static_cast<std::size_t>(row)])
          << kMaterialNames[row] << " " << kDesigned[k].name;
  }
}

// A program that declares every material uniform and uses them all, so that
// none is optimised away.
std::string UniformProgram() {
  std::vector<std::string> names(debris::kSimulationUniformNames.begin(), debris::kSimulationUniformNames.end());
  // A name in both lists is declared once, as GLSL rejects a second declaration of the same
  // uniform.
  for (const char* name : debris::kRenderUniformNames)
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
  // Starting at 0.0 lets every name be appended the same way: a and b give "0.0 + a + b".
  std::string declarations, sum = "0.0";
  for (const std::string& name : names) {
    declarations += "uniform float " + name + ";\n";
    sum += " + " + name;
  }
  return "#version 410 core\nout vec4 fragColor;\n" + declarations + "void main() { fragColor = vec4(" + sum + "); }\n";
}

// What the shaders receive: the record's values unchanged, except mCollide
// (times Collide) and the controls; Ground goes through as it is.
TEST(DebrisMaterialTable, TheShadersReceiveTheRecordAndTheControls) {
  fxtest::SharedGlContext();
  ffglex::FFGLShader program;
  ASSERT_TRUE(passes::CompilePass(program, UniformProgram(), {}));
  // Locations come back in the order of the names, so one index serves both below.
  const auto simulation = program.UniformLocations(debris::kSimulationUniformNames);
  const auto render = program.UniformLocations(debris::kRenderUniformNames);
  // The last four values all differ and none is 0 or 1, so swapped controls or a dropped Collide
  // factor would show.
  const debris::Controls controls{0, 0.3f, 0.5f, 0.7f, 1.25f};
  const auto received = [&](GLint location) {
    float value = -1;
    glGetUniformfv(program.GetGLID(), location, &value);
    return value;
  };
  // The setters get locations but no program, so they write to whichever one is current.
  glUseProgram(program.GetGLID());
  for (int row = 0; row < debris::kMaterialCount; ++row) {
    const debris::Material material = debris::MaterialRow(row);
    debris::SetSimulationUniforms(simulation, material, controls);
    for (std::size_t i = 0; i < simulation.size(); ++i) {
      const std::string name = debris::kSimulationUniformNames[i];
      // mCollide becomes 0.5 for the materials that collide and stays 0 for Light. Names that are
      // not controls must be in the table, or Designed fails the test.
      const float expected = name == "mCollide" ? 0.5f * Designed(name, row)
                             : name == "mFloor"  ? 0.7f
                             : name == "amount"  ? 0.3f
                             : name == "inertia" ? 1.25f
                                                 : Designed(name, row);
      EXPECT_EQ(received(simulation[i]), expected) << kMaterialNames[row] << " " << name << " (simulation)";
    }
    // Comes after the simulation values are read back: a name in both lists has a single location
    // here, so this call overwrites it.
    debris::SetRenderUniforms(render, material);
    for (std::size_t i = 0; i < render.size(); ++i)
      EXPECT_EQ(received(render[i]), Designed(debris::kRenderUniformNames[i], row))
          << kMaterialNames[row] << " " << debris::kRenderUniformNames[i] << " (render)";
  }
  // GL only marks a program for deletion while it is in use, so it is unbound first.
  glUseProgram(0);
  program.FreeGLResources();
}

}  // namespace
