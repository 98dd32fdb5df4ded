// The analysis results bit for bit. The golden frames' clip, size and rate run
// through the test effect in a few settings; after every frame each analysis
// target's texels, read back as stored (16-bit floats stay 16-bit floats), are
// reduced to a digest and compared with tests/golden/analysis_digests. A rewrite
// of an analysis pass that is meant to change nothing must leave every digest as
// it was: the final picture reacts to a single 16-bit step of the physics field.
// The digests are llvmpipe's (scripts/analysis-digests update writes them anew);
// on another driver the test is skipped.

#include <GL/glew.h>

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/core/media/SyntheticClip.h"
#include "tests/FieldsFixture.h"
#include "tests/GoldenClipSettings.h"

namespace fxtest {
namespace {


struct Target {
  const char* param;  // where the test effect publishes its GL name
  const char* name;
};
const Target kTargets[] = {
    {"Analysis_Mask_Field", "mask field"},       {"Analysis_Smoothed_Field", "smoothed field"},
    {"Analysis_Motion_Field", "motion field"},   {"Analysis_Physics_Field", "physics field"},
    {"Analysis_Spring_State", "spring state"},   {"Analysis_Stabiliser", "stabiliser"},
    {"Analysis_Reveal", "reveal"},
};

std::string DigestsPath() { return std::string(FX_SOURCE_DIR) + "/tests/golden/analysis_digests"; }

// FNV-1a, 64 bits, of the texels as the texture stores them; "-" for none.
std::string Digest(GLuint texture) {
  if (texture == 0) return "-";
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint width = 0, height = 0, format = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
  GLenum type = GL_UNSIGNED_BYTE;
  std::size_t texelBytes = 4;
  if (format == GL_RGBA16F) {
    type = GL_HALF_FLOAT;
    texelBytes = 8;
  } else if (format != GL_RGBA8) {
    ADD_FAILURE() << "texture " << texture << " has a format the digest does not know: " << format;
  }
  // Every row is a multiple of 4 bytes, the default pack alignment.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * texelBytes);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, type, bytes.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  std::ostringstream text;
  text << std::hex << std::setw(16) << std::setfill('0') << hash;
  return text.str();
}

// "setting frame" -> the targets' digests in the order of kTargets.
using Digests = std::map<std::string, std::vector<std::string>>;

std::string Key(const AnalysisSetting& setting, int frame) {
  std::ostringstream key;
  key << setting.name << ' ' << std::setw(2) << std::setfill('0') << frame;
  return key.str();
}

Digests ReadDigests() {
  Digests digests;
  std::ifstream file(DigestsPath());
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string setting, frame, digest;
    fields >> setting >> frame;
    std::vector<std::string>& row = digests[setting + ' ' + frame];
    while (fields >> digest) row.push_back(digest);
  }
  return digests;
}

void WriteDigests(const Digests& digests) {
  std::ofstream file(DigestsPath());
  file << "# Written by scripts/analysis-digests update; checked by AnalysisDigests.GoldenClip.\n"
          "# setting frame, then FNV-1a 64 of each analysis target's texels as stored, \"-\" for none:\n#";
  for (const Target& target : kTargets) file << " [" << target.name << ']';
  file << '\n';
  for (const auto& [key, row] : digests) {
    file << key;
    for (const std::string& digest : row) file << ' ' << digest;
    file << '\n';
  }
}

class AnalysisDigests : public FieldsFixture {
 protected:
  AnalysisDigests() : FieldsFixture(kMotionPath) {}

  void Run(const AnalysisSetting& setting, Digests& digests) {
    Create(320, 180);
    frames_ = 0;
    for (const auto& [name, value] : setting.params) Set(name, value);
    for (int k = 0; k < kGoldenClipFrames; ++k) {
      ASSERT_EQ(Frame(fxhost::SyntheticFrame(k, 320, 180, false), kGoldenClipFps), FF_SUCCESS);
      std::vector<std::string>& row = digests[Key(setting, k)];
      for (const Target& target : kTargets)
        row.push_back(Digest(static_cast<GLuint>(instance_->GetParam(host_.ParameterIndex(target.param)))));
    }
  }
};

TEST_F(AnalysisDigests, GoldenClip) {
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // zink on lavapipe names llvmpipe too, after its own name.
  if (renderer.rfind("llvmpipe", 0) != 0) GTEST_SKIP() << "the digests are llvmpipe's, not " << renderer << "'s";

  Digests digests;
  for (const AnalysisSetting& setting : kAnalysisSettings) Run(setting, digests);
  if (platform::GetEnv("FX_ANALYSIS_DIGESTS") == "update") {
    WriteDigests(digests);
    return;
  }

  const Digests expected = ReadDigests();
  ASSERT_FALSE(expected.empty()) << DigestsPath() << " is missing; scripts/analysis-digests update writes it";
  // The first frame at which each setting's target differs says more than all of them.
  std::map<std::string, bool> reported;
  for (const auto& [key, row] : digests) {
    const auto found = expected.find(key);
    ASSERT_NE(found, expected.end()) << key << " has no digests in " << DigestsPath();
    ASSERT_EQ(found->second.size(), row.size()) << key;
    const std::string setting = key.substr(0, key.find(' '));
    for (std::size_t t = 0; t < row.size(); ++t) {
      if (row[t] == found->second[t] || reported[setting + kTargets[t].name]) continue;
      reported[setting + kTargets[t].name] = true;
      ADD_FAILURE() << kTargets[t].name << " differs from frame " << key.substr(key.find(' ') + 1) << " on in setting "
                    << setting;
    }
  }
  EXPECT_EQ(digests.size(), expected.size()) << "settings or frames were added or removed";
}

}  // namespace
}  // namespace fxtest
