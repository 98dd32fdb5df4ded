// The common shader library on the real driver, against the values its
// functions promise.

#include <gtest/gtest.h>

#include <cmath>

#include "host/core/media/Image.h"
#include "tests/GlTestEnvironment.h"
#include "tests/ShaderProbe.h"

namespace {

using fxtest::ProbeSetup;
using fxtest::RunProbe;

// One row of the table below: a GLSL expression and the four channels it must give. Rows that need
// no particular uniforms or textures leave `setup` out.
struct ValueCase {
  const char* name;
  const char* expression;  // a vec4; `zero` is a uniform that holds 0
  float expected[4];
  ProbeSetup setup = {};
};

class LibraryValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LibraryValue, MatchesItsDefinition) {
  const ValueCase& c = GetParam();
  // The expression becomes the whole body of the probe. Nothing sets `zero`, and GL starts
  // uniforms at 0; since it is not a constant, divisions such as zero / zero are left for the
  // driver to evaluate when drawing.
  const std::string code = std::string("uniform float zero;\nvec4 probe(vec2 uv) { return ") +
                           c.expression + "; }";
  const std::vector<float> pixel = RunProbe(code, 1, 1, c.setup);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(pixel[i], c.expected[i], 1e-5) << c.expression << " [" << i << "]";
}

// A setup that changes only the resolution, for functions that depend on it.
ProbeSetup Resolution(float width, float height) {
  ProbeSetup setup;
  setup.width = width;
  setup.height = height;
  return setup;
}

// Byte 0x80 as a fraction, about 0.502: the green of 0xFF8000 in the hex case, not one third.
const float kThird = 128.0f / 255.0f;

INSTANTIATE_TEST_SUITE_P(
    Functions, LibraryValue,
    ::testing::Values(
        ValueCase{"safePM_limits_rgb_to_alpha", "safePM(vec4(0.5, 0.2, 0.1, 0.3))", {0.3f, 0.2f, 0.1f, 0.3f}},
        ValueCase{"safePM_NaN_is_transparent", "safePM(vec4(zero / zero, 0.5, 0.5, 0.5))", {0, 0, 0, 0}},
        ValueCase{"safePM_inf_is_transparent", "safePM(vec4(0.5, 1.0 / zero, 0.5, 1.0))", {0, 0, 0, 0}},
        ValueCase{"outPM_clamps_then_multiplies", "outPM(vec3(2.0, -1.0, 0.5), 1.5)", {1, 0, 0.5f, 1}},
        ValueCase{"over_premultiplied", "over(vec4(0.25, 0.0, 0.0, 0.5), vec4(0.0, 0.5, 0.0, 1.0))",
                  {0.25f, 0.25f, 0, 1}},
        ValueCase{"hex_bytes", "vec4(hex(0xFF8000), 1.0)", {1, kThird, 0, 1}},
        ValueCase{"grad4_third_is_b", "vec4(grad4(1.0 / 3.0, vec3(0.0), vec3(0.2, 0.4, 0.6), vec3(0.5), vec3(1.0)), 0.0)",
                  {0.2f, 0.4f, 0.6f, 0}},
        ValueCase{"grad4_above_one_is_d", "vec4(grad4(1.5, vec3(0.0), vec3(0.2), vec3(0.5), vec3(0.9, 0.8, 0.7)), 0.0)",
                  {0.9f, 0.8f, 0.7f, 0}},
        ValueCase{"aspect_with_zero_height", "vec4(ASPECT(), PX(), 0.0, 0.0)", {5, 1, 0, 0}, Resolution(5, 0)},
        ValueCase{"rot2_turns_counter_clockwise", "vec4(rot2(PI / 2.0) * vec2(1.0, 0.0), 0.0, 0.0)", {0, 1, 0, 0}},
        ValueCase{"smoothstep_equal_edges", "vec4(smoothstep(0.5, 0.5, 0.4), smoothstep(0.5, 0.5, 0.5), 0.0, 0.0)",
                  {0, 1, 0, 0}},
        ValueCase{"smoothstep_reversed_edges", "vec4(smoothstep(1.0, 0.0, 0.25), smoothstep(vec2(1.0), vec2(0.0), vec2(0.25)), 0.0)",
                  {0.84375f, 0.84375f, 0.84375f, 0}},
        ValueCase{"normalize_zero_vectors", "vec4(normalize(vec3(zero)).xy, normalize(vec3(zero)).z, length(normalize(vec4(zero))))",
                  {0, 0, 1, 0}},
        ValueCase{"pow_of_negative_base", "vec4(pow(-2.0 + zero, 2.0), sqrt(-1.0 + zero), log(zero) < -60.0 ? 1.0 : 0.0, 0.0)",
                  {0, 0, 1, 0}},
        ValueCase{"atan_of_origin", "vec4(atan(zero, zero), atan(1.0, 1.0 + zero), 0.0, 0.0)", {0, 0.78539816f, 0, 0}},
        ValueCase{"vol3D_small_amount_is_identity", "vec4(vol3D(vec3(0.2, 0.4, 0.6), vec2(0.5), 0.001), 0.0)",
                  {0.2f, 0.4f, 0.6f, 0}},
        ValueCase{"rimTube3_zero_width", "rimTube3(vec2(0.5), 0.0, vec3(1.0), vec3(1.0), vec3(1.0), 0.5, 0.0, 0.0)",
                  {0, 0, 0, 0}},
        ValueCase{"brand_without_lines", "vec4(brandW(0), brandW(-1), brandInk(0, vec2(0.5)), brandC(2, vec2(0.5), vec2(0.0), 1.0))",
                  {0, 0, 0, 0}},
        // Lines 0.1 high, 0.135 apart, the first from 0.8 to 0.9: the line of a
        // height is the band holding it, a gap's half nearest to it included.
        ValueCase{"brandLineAt_band_edges", "vec4(brandLineAt(0.9, 0.8, 0.1, 0.135), brandLineAt(0.8, 0.8, 0.1, 0.135), "
                  "brandLineAt(0.765, 0.8, 0.1, 0.135), brandLineAt(0.95, 0.8, 0.1, 0.135))", {0, 0, 1, -1}},
        ValueCase{"brandLineAt_gaps_and_far_below", "vec4(brandLineAt(0.53, 0.8, 0.1, 0.135), brandLineAt(0.79, 0.8, 0.1, 0.135), "
                  "brandLineAt(0.77, 0.8, 0.1, 0.135), brandLineAt(-5.0, 0.8, 0.1, 0.135))", {2, 0, 1, 16}},
        ValueCase{"brandScreen_without_logo", "brandScreen(vec4(0.1, 0.2, 0.3, 0.4), vec2(0.5))", {0.1f, 0.2f, 0.3f, 0.4f}}),
    [](const ::testing::TestParamInfo<ValueCase>& row) { return std::string(row.param.name); });

TEST(Library, Fbm2StaysWithinZeroToOne) {
  // The coordinates run from about -200 to 200 in both directions, so negative ones are covered
  // too. Neighbouring pixels lie 400 / 64 = 6.25 apart, which spreads the samples widely over the
  // noise.
  const std::vector<float> pixels =
      RunProbe("vec4 probe(vec2 uv) { return vec4(fbm2(uv * 400.0 - 200.0)); }", 64, 64, {});
  // Both start at the opposite end of the range, so the first samples pull them in. Only red is
  // read, because the probe writes the same value to all four channels.
  float low = 1, high = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    low = std::min(low, pixels[i]);
    high = std::max(high, pixels[i]);
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 1.0f);
  EXPECT_GT(high - low, 0.3f) << "the noise varies";
}

// A texture whose every texel is one RGBA8 colour.
fxhost::InputTexture Constant(int width, int height, std::initializer_list<std::uint8_t> rgba) {
  // The plain tests below have no fixture to make the context, and the texture's constructor needs
  // one, so this must come first.
  fxtest::SharedGlContext();
  fxhost::InputTexture texture(width, height);
  fxhost::Image image(width, height);
  // Repeats the four bytes over the whole image; the list must therefore hold exactly four values.
  for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = rgba.begin()[i % 4];
  texture.Upload(image);
  return texture;
}

// One combination of mask settings and input pixel, with the mask value it must give.
struct MaskCase {
  const char* name;
  float scope, maskSource, lumaKey;
  std::uint8_t grey, alpha;  // the input, straight grey times alpha
  float expected;
};

class MaskAt : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskAt, FollowsScopeAndSource) {
  const MaskCase& c = GetParam();
  // Integer premultiplying rounds down: grey 200 at alpha 102 gives 200 * 102 / 255 = 80. With
  // alpha 0 the colour is lost entirely.
  const auto premultiplied = static_cast<std::uint8_t>(c.grey * c.alpha / 255);
  fxhost::InputTexture input = Constant(2, 2, {premultiplied, premultiplied, premultiplied, c.alpha});
  ProbeSetup setup;
  setup.scope = c.scope;
  setup.maskSource = c.maskSource;
  setup.lumaKey = c.lumaKey;
  // The setup holds a pointer to the texture, so `input` has to outlive the probe run.
  setup.textures = {{"inputTexture", 0, &input}};
  const auto pixel = RunProbe("vec4 probe(vec2 uv) { return vec4(maskAt(uv)); }", 1, 1, setup);
  EXPECT_NEAR(pixel[0], c.expected, 1e-4);
}

// Scope 0 gives a full mask even for a transparent input. With scope 1, source 0 returns the
// alpha, 102 / 255 = 0.4. Source 1 compares luma with the key: grey 51 is 0.2, exactly on its key,
// hence 0.5, while a key of 0.5 lies far above it and gives 0. A transparent pixel stays at 0 even
// with a key of 0. Source 2 gives a full mask whatever the input.
INSTANTIATE_TEST_SUITE_P(
    Modes, MaskAt,
    ::testing::Values(MaskCase{"full_frame_ignores_source", 0, 0, 0.12f, 0, 0, 1},
                      MaskCase{"alpha_source", 1, 0, 0.12f, 200, 102, 0.4f},
                      MaskCase{"luma_at_key_is_half", 1, 1, 51.0f / 255.0f, 51, 255, 0.5f},
                      MaskCase{"luma_far_below_key", 1, 1, 0.5f, 51, 255, 0},
                      MaskCase{"luma_key_of_transparent", 1, 1, 0.0f, 200, 0, 0},
                      MaskCase{"source_two_is_full", 1, 2, 0.12f, 0, 0, 1}),
    [](const ::testing::TestParamInfo<MaskCase>& row) { return std::string(row.param.name); });

TEST(Library, CellsClampAndEchoesFallBackToTheOldest) {
  fxtest::SharedGlContext();
  // A 4 x 1 state target whose texel k holds red k / 4.
  fxhost::InputTexture state(4, 1);
  // The red bytes are 0, 64, 128 and 192, so the value read back tells which texel was hit. The
  // same texture serves as both stateTex and preTex.
  fxhost::Image ramp(4, 1);
  for (int k = 0; k < 4; ++k) ramp.Pixel(k, 0)[0] = static_cast<std::uint8_t>(k * 64);
  state.Upload(ramp);
  // Red grows by 10 with the index, so a result names the echo it came from; index 3 is the
  // oldest.
  fxhost::InputTexture echo[4] = {Constant(1, 1, {10, 0, 0, 255}), Constant(1, 1, {20, 0, 0, 255}),
                                  Constant(1, 1, {30, 0, 0, 255}), Constant(1, 1, {40, 0, 0, 255})};
  ProbeSetup setup;
  setup.textures = {{"stateTex", 8, &state},   {"preTex", 4, &state},    {"echoTex0", 9, &echo[0]},
                    {"echoTex1", 10, &echo[1]}, {"echoTex2", 11, &echo[2]}, {"echoTex3", 12, &echo[3]}};
  // Position 1.0 is the outer edge and must land on the last texel, 192; position -0.2 must land
  // on the first, 0. Echo 5 is out of range and gives echo 3, which is 40. The last channel adds
  // the same fallback for index -1 to echo 1: 40 + 20 = 60.
  const auto pixel = RunProbe(
      "vec4 probe(vec2 uv) { return vec4(stateCell(vec2(1.0, 0.5)).r, preCell(vec2(-0.2, 0.5)).r,"
      " echoAt(5, uv).r, echoAt(-1, uv).r + echoAt(1, uv).r); }",
      1, 1, setup);
  EXPECT_NEAR(pixel[0], 192.0f / 255.0f, 1e-5) << "last texel";
  EXPECT_NEAR(pixel[1], 0.0f, 1e-5) << "first texel";
  EXPECT_NEAR(pixel[2], 40.0f / 255.0f, 1e-5);
  EXPECT_NEAR(pixel[3], 60.0f / 255.0f, 1e-5);
}

// With every texel equal, the field has no slope to shade. The colour must therefore come through
// unchanged even at the full amount of 1.0, where the table's case uses only 0.001.
TEST(Library, FlatDeepFieldLeavesTheVolumeLookUnchanged) {
  fxhost::InputTexture field = Constant(4, 4, {204, 204, 204, 128});  // b = 0.8
  ProbeSetup setup;
  setup.textures = {{"maskField", 1, &field}};
  // One texel of the 4x4 field: 1 / 4 = 0.25 in each direction.
  setup.floats = {{"fieldTexel", {0.25f, 0.25f}}};
  const auto pixel = RunProbe(
      "vec4 probe(vec2 uv) { return vec4(vol3D(vec3(0.2, 0.4, 0.6), uv, 1.0), 0.0); }",
      1, 1, setup);
  EXPECT_NEAR(pixel[0], 0.2f, 1e-4);
  EXPECT_NEAR(pixel[1], 0.4f, 1e-4);
  EXPECT_NEAR(pixel[2], 0.6f, 1e-4);
}

// Both fields are zero everywhere and the effect is fully transparent, so whatever light or shadow
// the look adds must fade to nothing here, in alpha as well as in colour.
TEST(Library, StudioLookOfATransparentEffectAwayFromTheBodyIsTransparent) {
  fxhost::InputTexture field = Constant(4, 4, {0, 0, 0, 0});
  ProbeSetup setup;
  setup.textures = {{"maskField", 1, &field}, {"physField", 5, &field}};
  const auto pixel = RunProbe(
      "vec4 probe(vec2 uv) { return make3DPM(vec4(0.0), uv, 0.9, 0.6, 0.7); }", 1, 1, setup);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(pixel[i], 0.0f, 1e-6);
}

}  // namespace

namespace {

TEST(Library, HudOverKeepsOrReplaces) {
  const auto pixel = RunProbe(
      "vec4 probe(vec2 uv) {\n"
      "  vec3 c = vec3(0.2); float a = 0.5; hudOver(c, a, vec4(0.0));\n"
      "  vec3 o = vec3(0.2); float oa = 0.5; hudOver(o, oa, vec4(0.3, 0.2, 0.1, 1.0));\n"
      "  return vec4(c.r, a, o.r, oa);\n"
      "}",
      1, 1, {});
  EXPECT_NEAR(pixel[0], 0.2f, 1e-6);
  EXPECT_NEAR(pixel[1], 0.5f, 1e-6);
  EXPECT_NEAR(pixel[2], 0.3f, 1e-6);
  EXPECT_NEAR(pixel[3], 1.0f, 1e-6);
}

}  // namespace

namespace {

// A very wide logo at the top left of a 16:9 screen is shrunk to 92 % of the
// width, its height following; text functions answer for valid lines only.
TEST(Brand, WideLogoIsShrunkToTheScreenAndTextNeedsValidLines) {
  fxhost::InputTexture logo = Constant(8, 8, {255, 255, 255, 255});
  fxhost::InputTexture text = Constant(8, 8, {200, 0, 0, 255});
  ProbeSetup setup;
  setup.width = 160;
  setup.height = 90;
  setup.textures = {{"brandLogo", 2, &logo}, {"brandTex", 7, &text}};
  // The 20 is the logo's width divided by its height, the divisor in the box worked out below.
  setup.floats = {{"brandLogoInfo", {1, 20, 2, 1}}, {"brandLogoPos", {0, 0, 1, 0}},
                  {"brandRow[0]", {1, 1, 0, 4}}};
  // One line makes index 0 the only valid one; the probe asks for -1 and 1 to cover both sides.
  setup.ints = {{"brandLines", 1}};
  const std::vector<float> pixels = RunProbe(
      "vec4 probe(vec2 uv) {\n"
      "  vec4 logo = brandScreen(vec4(0.0), uv);\n"
      "  return vec4(logo.a, brandW(0), brandW(-1) + brandW(1), brandInk(0, vec2(2.0, 0.5)));\n"
      "}",
      160, 90, setup);
  // Reads one channel of the pixel at a screen position. Rows run from the bottom up, so v = 0.93
  // is near the top: x = 80 and y = 83 give pixel 83 * 160 + 80 = 13360, whose floats start at
  // 53440.
  const auto at = [&](float u, float v, int channel) {
    const int x = static_cast<int>(u * 160), y = static_cast<int>(v * 90);
    return pixels[(static_cast<std::size_t>(y) * 160 + x) * 4 + channel];
  };
  // Logo box: x from 0.045 to 0.045 + 0.92 * 16/9 in P units (0.025..0.946 of the width),
  // 0.92 * 16/9 / 20 high below the top margin (v 0.873..0.955).
  EXPECT_NEAR(at(0.5f, 0.93f, 0), 1.0f, 1e-4) << "inside the shrunk logo";
  // u = 0.97 lies just beyond the right edge at 0.946; a logo filling the whole width would cover
  // it.
  EXPECT_NEAR(at(0.97f, 0.93f, 0), 0.0f, 1e-4) << "right of it: shrunk, not full width";
  EXPECT_NEAR(at(0.5f, 0.5f, 0), 0.0f, 1e-4) << "below it";
  // The text channels use fixed arguments instead of uv, so any pixel would do. The 4 is the last
  // value of brandRow[0].
  EXPECT_NEAR(at(0.5f, 0.5f, 1), 4.0f, 1e-5) << "brandW of the valid line";
  EXPECT_NEAR(at(0.5f, 0.5f, 2), 0.0f, 1e-5) << "brandW of invalid lines";
  // The ink is the red of the text texture, 200 of 255.
  EXPECT_NEAR(at(0.5f, 0.5f, 3), 200.0f / 255.0f, 1e-4) << "ink inside line 0";
}

}  // namespace
