// The host's own detectors, on the real GL driver: each must see what it is there to see.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "host/core/plugin/CarelessHost.h"
#include "host/core/plugin/GlStateCheck.h"
#include "host/core/gl/HostFramebuffer.h"
#include "host/core/media/ImageIO.h"
#include "host/core/gl/InputTexture.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/media/SyntheticClip.h"
#include "tests/GlTestEnvironment.h"

namespace fxhost {
namespace {

class HostSelfTest : public ::testing::Test {
 protected:
  // Creates the context on first use, so the GL objects a test body makes have a context to live
  // in.
  void SetUp() override { fxtest::SharedGlContext(); }
};

// One deliberate change of GL state; `what` only labels a failure.
struct Leak {
  const char* what;
  std::function<void()> leak;
};

// From the state a host set up, each leak alone must be seen.
void ExpectEachSeen(const ExpectedGlState& expected, const std::vector<Leak>& leaks) {
  // Each round starts again from the full expected state, so an earlier leak can't stand in for a
  // later one. The check before the leak must find nothing; otherwise the finding after it would
  // prove nothing about that leak.
  for (const Leak& c : leaks) {
    SetDefaultGlState(expected);
    EXPECT_TRUE(CheckGlState(expected).empty()) << c.what;
    c.leak();
    EXPECT_FALSE(CheckGlState(expected).empty()) << c.what;
  }
  // Returns to framebuffer 0 and a plain viewport, so the caller's framebuffer, sampler and
  // buffers are not still expected or bound when they are destroyed.
  SetDefaultGlState({0, {0, 0, 1, 1}});
}

TEST_F(HostSelfTest, StateCheckSeesEachKindOfLeak) {
  HostFramebuffer target(16, 16);
  InputTexture texture(4, 4);
  const CarelessHost careless;
  // The expected viewport differs from the 16x16 one the viewport leak sets, so that leak is a
  // real change. No leftovers are named here, which makes binding the careless host's sampler or
  // pack buffer a deviation.
  ExpectEachSeen({target.Name(), {1, 2, 8, 8}},
                 {{"texture on unit 3",
                   [&] {
                     glActiveTexture(GL_TEXTURE3);
                     glBindTexture(GL_TEXTURE_2D, texture.Name());
                     // Back to unit 0, so that the binding on unit 3 is the only difference and
                     // not the active unit as well.
                     glActiveTexture(GL_TEXTURE0);
                   }},
                  {"blend", [] { glEnable(GL_BLEND); }},
                  {"colour mask", [] { glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE); }},
                  {"framebuffer", [] { glBindFramebuffer(GL_FRAMEBUFFER, 0); }},
                  {"viewport", [] { glViewport(0, 0, 16, 16); }},
                  {"unpack row length", [] { glPixelStorei(GL_UNPACK_ROW_LENGTH, 7); }},
                  {"pack alignment", [] { glPixelStorei(GL_PACK_ALIGNMENT, 1); }},
                  {"sampler on unit 15", [&] { glBindSampler(15, careless.Leftovers().sampler); }},
                  {"pixel pack buffer", [&] { glBindBuffer(GL_PIXEL_PACK_BUFFER, careless.Leftovers().packBuffer); }}});
}

// What a host left must come back as it was, not as the defaults.
TEST_F(HostSelfTest, StateCheckSeesTheHostsLeftoversNotHandedBack) {
  HostFramebuffer target(16, 16);
  const CarelessHost careless;
  HostLeftovers leftovers = careless.Leftovers();
  leftovers.texture = 0;  // which hosts expect unbound on return
  // Each leak here sets a plain GL default, such as 0 skipped rows or no sampler. A check that
  // compared with the defaults instead of the host's values would miss all of them.
  ExpectEachSeen({target.Name(), {1, 2, 8, 8}, leftovers},
                 {{"unpack skip rows reset", [] { glPixelStorei(GL_UNPACK_SKIP_ROWS, 0); }},
                  {"pack swap bytes reset", [] { glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE); }},
                  {"sampler on unit 14 unbound", [] { glBindSampler(14, 0); }},
                  {"pixel unpack buffer unbound", [] { glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0); }}});
}

TEST_F(HostSelfTest, CensusSeesCreatedAndDeletedObjects) {
  const ObjectCensus before = TakeCensus();
  ObjectCensus during;
  {
    // The inner scope ends the texture's life between the second and third census.
    InputTexture texture(4, 4);
    during = TakeCensus();
    EXPECT_EQ(Compare(before, during).created.size(), 1u);
  }
  EXPECT_EQ(Compare(during, TakeCensus()).deleted.size(), 1u);
  EXPECT_TRUE(Compare(before, TakeCensus()).Empty());
}

// A long-lived context hands out ever higher names: the census must see an
// object whatever its name.
TEST_F(HostSelfTest, CensusSeesObjectsWithHighNames) {
  std::vector<GLuint> names(5000);
  glGenTextures(static_cast<GLsizei>(names.size()), names.data());
  const GLuint highest = *std::max_element(names.begin(), names.end());
  // Takes the highest name off the list, so that the deletion below spares it and frees the rest.
  std::erase(names, highest);
  glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
  // glGenTextures only reserves a name, so the kept one is not yet an object and doesn't count in
  // this census.
  const ObjectCensus before = TakeCensus();
  glBindTexture(GL_TEXTURE_2D, highest);  // the object exists once bound
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(Describe(Compare(before, TakeCensus())), "created texture " + std::to_string(highest));
  glDeleteTextures(1, &highest);
  EXPECT_TRUE(Compare(before, TakeCensus()).Empty());
}

// Equal arguments must give equal bytes and the next frame number different ones. The last
// argument decides the corner's alpha: 0 when false, 255 when true.
TEST_F(HostSelfTest, SyntheticClipIsDeterministicKeyedAndMoving) {
  const Image a = SyntheticFrame(10, 160, 90, false);
  EXPECT_EQ(a.rgba, SyntheticFrame(10, 160, 90, false).rgba);
  EXPECT_NE(a.rgba, SyntheticFrame(11, 160, 90, false).rgba);
  EXPECT_EQ(a.Pixel(0, 0)[3], 0);  // keyed: transparent corner
  EXPECT_EQ(SyntheticFrame(10, 160, 90, true).Pixel(0, 0)[3], 255);
}

// The comparison is byte for byte, so row order and channel order must survive the file as well as
// the colours.
TEST_F(HostSelfTest, PngRoundTripKeepsOpaquePixels) {
  const Image frame = SyntheticFrame(3, 64, 36, true);
  const std::string path = ::testing::TempDir() + "host_selftest.png";
  WritePng(path, frame);
  EXPECT_EQ(ReadPng(path).rgba, frame.rgba);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace fxhost
