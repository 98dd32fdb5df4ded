// A host unloads the library with instances it never released (a plug-in
// rescan, a project closed by unloading first, recovery after a crash), with
// or without FF_DEINITIALISE first, while a context of its own is current. The
// instances live in another context, whose names the host's context reuses: an
// unload that deleted the instances' names would delete the host's objects.

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/core/context/GlContext.h"
#include "host/core/gl/GlObject.h"
#include "host/core/gl/ObjectCensus.h"
#include "host/core/media/SyntheticClip.h"
#include "host/core/plugin/HostInstance.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"
#include "tests/TempPath.h"

namespace {

constexpr int kWidth = 64, kHeight = 36;
constexpr int kHostTextures = 40;

// The host's own objects: 1x1 textures, each of a colour of its own.
class HostTextures {
 public:
  HostTextures() {
    for (int i = 0; i < kHostTextures; ++i) {
      glBindTexture(GL_TEXTURE_2D, textures_[i].Name());
      const std::array<GLubyte, 4> colour = Colour(i);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  // The textures whose contents are no longer what the host put there.
  std::vector<int> Spoilt() const {
    std::vector<int> spoilt;
    for (int i = 0; i < kHostTextures; ++i) {
      std::array<GLubyte, 4> read{};
      glBindTexture(GL_TEXTURE_2D, textures_[i].Name());
      if (glIsTexture(textures_[i].Name())) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
      if (read != Colour(i)) spoilt.push_back(i);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return spoilt;
  }

 private:
  static std::array<GLubyte, 4> Colour(int i) {
    return {static_cast<GLubyte>(i * 5 + 1), static_cast<GLubyte>(255 - i), 7, 255};
  }

  std::array<fxhost::GlTexture, kHostTextures> textures_;
};

// A copy of the plug-in of its own, so that closing it really unloads it
// whatever else this process has opened.
std::filesystem::path PrivateCopy(const std::string& path, const std::string& tag) {
  const std::filesystem::path copy =
      fxtest::UniqueTempPath("fx_unload_" + tag + "_" + std::filesystem::path(path).stem().string())
          .replace_extension(std::filesystem::path(path).extension());
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
  return copy;
}

struct UnloadCase {
  const char* name;
  const char* path;
  bool deinitialise;
};

const UnloadCase kCases[] = {
    {"flintgale", fxtest::kFlintgalePath, false},   {"flintgale_deinitialised", fxtest::kFlintgalePath, true},
    {"echo_paint", fxtest::kEchoPaintPath, false},  {"title_card", fxtest::kTitleCardPath, false},
    {"title_card_deinitialised", fxtest::kTitleCardPath, true},
};

TEST(LibraryUnload, InstancesNeverReleasedLeaveTheCurrentContextAlone) {
  for (const UnloadCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path copy = PrivateCopy(c.path, c.name);
    {
      const fxhost::GlContext pluginContext;
      auto library = std::make_unique<fxhost::PluginLibrary>(copy.string());
      auto host = std::make_unique<fxhost::PluginHost>(*library);
      host->StartUp();
      {
        const fxhost::HostFramebuffer target(kWidth, kHeight);
        fxhost::InputTexture input(kWidth, kHeight);
        for (int k = 0; k < 2; ++k) {
          fxhost::HostInstance instance(*host, {0, 0, kWidth, kHeight}, target.Name());
          for (int frame = 0; frame < 3; ++frame) {
            input.Upload(fxhost::SyntheticFrame(frame, kWidth, kHeight, false));
            ASSERT_EQ(instance.Frame(frame / 30.0, 120, input, target), FF_SUCCESS);
          }
          instance.Abandon();
        }
      }

      const fxhost::GlContext hostContext;
      const HostTextures hostTextures;
      const fxhost::ObjectCensus before = fxhost::TakeCensus();
      if (c.deinitialise)
        EXPECT_EQ(host->Deinitialise(), FF_SUCCESS);
      else
        host->Abandon();
      host.reset();
      library.reset();
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      EXPECT_EQ(fxhost::Describe(fxhost::Compare(before, fxhost::TakeCensus())), "no change");
      EXPECT_EQ(hostTextures.Spoilt(), std::vector<int>{});
    }
    std::filesystem::remove(copy);
  }
  fxtest::SharedGlContext().MakeCurrent();
}

}  // namespace
