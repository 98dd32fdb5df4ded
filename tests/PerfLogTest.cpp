// The performance log, driven by a clock the test sets: the on/off switch, where
// the lines go, the line itself, the five-second windows, and destinations that
// cannot be written. Settings folders live in a temporary tree whose names are not
// ASCII, reached through HOME, OneDrive, USERPROFILE and PUBLIC.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/PerfLog.h"
#include "diagnostics/SettingsFolders.h"
#include "host/core/gl/ObjectCensus.h"
#include "platform/Platform.h"
#include "tests/GlTestEnvironment.h"

namespace {

namespace fs = std::filesystem;

double now = 0;
double TestClock() { return now; }

// "2026-12-13 18:02:11"
bool IsDateAndTime(const std::string& text) {
  const std::string shape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
  return true;
}

constexpr const char* kVariables[] = {"HOME", "OneDrive", "USERPROFILE", "PUBLIC", "FX_PERF"};

class PerfLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fxtest::SharedGlContext();
    for (const char* variable : kVariables) saved_.emplace_back(variable, platform::GetEnv(variable));
    char pattern[] = "/tmp/perflog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = fs::path(pattern);
    home_ = root_ / fs::path("Bühne ü");
    public_ = root_ / fs::path("Öffentlich 舞台");
    platform::SetEnv("HOME", home_.string().c_str());
    platform::SetEnv("PUBLIC", public_.string().c_str());
    platform::UnsetEnv("OneDrive");
    platform::UnsetEnv("USERPROFILE");
    platform::UnsetEnv("FX_PERF");
    diagnostics::ForgetSettingsFoldersForTesting();
    now = 100.0;
  }

  void TearDown() override {
    for (const auto& [variable, value] : saved_) {
      if (value) platform::SetEnv(variable, value->c_str());
      else platform::UnsetEnv(variable);
    }
    diagnostics::ForgetSettingsFoldersForTesting();
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }

  fs::path DocumentsFolder() const { return home_ / "Documents" / "VobFX"; }
  fs::path PublicFolder() const { return public_ / "Documents" / "VobFX"; }

  // One frame whose pipeline runs from `begin` to `end` seconds.
  void Frame(double begin, double end, float scale = 1.0f) {
    now = begin;
    log_.FrameBegin();
    now = end;
    log_.FrameEnd(1920, 1080, scale);
  }

  static std::vector<std::string> Lines(const fs::path& folder) {
    std::ifstream file(folder / "perf.log", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line + "\n");
    return lines;
  }

  static void Touch(const fs::path& file) { std::ofstream(file).put('\n'); }

  fs::path root_, home_, public_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
  diagnostics::PerfLog log_{TestClock};
};

TEST_F(PerfLogTest, CandidatesFollowTheEnvironmentInOrder) {
  platform::SetEnv("OneDrive", (root_ / "one").c_str());
  platform::SetEnv("USERPROFILE", (root_ / "profile").c_str());
  const std::vector<std::string> expected = {
      DocumentsFolder().string() + "/", (root_ / "one/Documents/VobFX/").string(),
      (root_ / "profile/Documents/VobFX/").string(), PublicFolder().string() + "/"};
  EXPECT_EQ(diagnostics::SettingsFolderCandidates(), expected);

  // Kept for the process: a later change of the environment is not seen.
  platform::UnsetEnv("OneDrive");
  EXPECT_EQ(diagnostics::SettingsFolderCandidates(), expected);

  diagnostics::ForgetSettingsFoldersForTesting();
  platform::UnsetEnv("HOME");
  platform::UnsetEnv("PUBLIC");
  EXPECT_EQ(diagnostics::SettingsFolderCandidates(),
            std::vector<std::string>{(root_ / "profile/Documents/VobFX/").string()});
}

TEST_F(PerfLogTest, EmptyFxPerfWritesTheLineToTheFirstCandidate) {
  fs::create_directories(DocumentsFolder());
  fs::create_directories(PublicFolder());
  platform::SetEnv("FX_PERF", "");
  // One frame that spans the five-second deadline: it writes the line and no GPU
  // sample has been collected yet.
  Frame(100.0, 105.0, 0.75f);
  EXPECT_TRUE(log_.Enabled());
  const std::vector<std::string> lines = Lines(DocumentsFolder());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(IsDateAndTime(lines[0].substr(0, 19))) << lines[0];
  // No plug-in information is registered in the test program: the name is blank.
  const std::string blankName(16, ' ');
  EXPECT_EQ(lines[0].substr(19), "  " + blankName +
                                     "   1920x1080  scale  75%    0.2 fps  gpu  -1.00 ms (max   0.00)  "
                                     "cpu 5000.00 ms (max 5000.00)\n");
  EXPECT_TRUE(Lines(PublicFolder()).empty());
}

TEST_F(PerfLogTest, MarkerInPublicFolderSwitchesLoggingOnAndOff) {
  fs::create_directories(DocumentsFolder());
  fs::create_directories(PublicFolder());
  Touch(PublicFolder() / "perf_on");
  Frame(100.0, 100.002);
  Frame(105.0, 105.004);
  ASSERT_EQ(Lines(PublicFolder()).size(), 1u);
  EXPECT_NE(Lines(PublicFolder())[0].find("  0.4 fps"), std::string::npos) << Lines(PublicFolder())[0];
  EXPECT_NE(Lines(PublicFolder())[0].find("cpu  3.00 ms (max  4.00)"), std::string::npos);
  EXPECT_TRUE(Lines(DocumentsFolder()).empty());

  fs::remove(PublicFolder() / "perf_on");
  Frame(106.0, 106.001);  // the next look at the marker is due at 108
  EXPECT_TRUE(log_.Enabled());
  Frame(108.0, 108.001);
  EXPECT_FALSE(log_.Enabled());
  Frame(111.0, 111.001);
  Frame(120.0, 120.001);
  EXPECT_EQ(Lines(PublicFolder()).size(), 1u);
}

TEST_F(PerfLogTest, LineIsWrittenByTheFirstFrameAtOrAfterTheDeadline) {
  fs::create_directories(DocumentsFolder());
  platform::SetEnv("FX_PERF", "1");
  Frame(100.0, 100.001);                  // switches on: the window starts at 100
  Frame(104.9998, 104.99985);             // 0.3 ms before the next...
  EXPECT_TRUE(Lines(DocumentsFolder()).empty());
  Frame(105.0001, 105.00015);             // ...and after the deadline
  ASSERT_EQ(Lines(DocumentsFolder()).size(), 1u);
  // The window restarted from that frame's end.
  Frame(110.0001, 110.00014);
  EXPECT_EQ(Lines(DocumentsFolder()).size(), 1u);
  Frame(110.0001, 110.00016);
  const std::vector<std::string> lines = Lines(DocumentsFolder());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("  0.4 fps"), std::string::npos) << lines[1];
}

TEST_F(PerfLogTest, PauseOfAMinuteGivesOneLineWithItsFrameRate) {
  fs::create_directories(DocumentsFolder());
  platform::SetEnv("FX_PERF", "");
  for (int k = 0; k < 240; ++k) Frame(100.0 + k / 60.0, 100.0 + k / 60.0 + 0.001);
  EXPECT_TRUE(Lines(DocumentsFolder()).empty());
  Frame(164.0, 164.001);
  const std::vector<std::string> lines = Lines(DocumentsFolder());
  ASSERT_EQ(lines.size(), 1u);
  // 241 frames over 64 s.
  EXPECT_NE(lines[0].find("  3.8 fps"), std::string::npos) << lines[0];
}

TEST_F(PerfLogTest, GpuTimeIsCollectedFramesLaterWithoutWaiting) {
  fs::create_directories(DocumentsFolder());
  platform::SetEnv("FX_PERF", "");
  Frame(100.0, 100.001);
  glFinish();  // the first frame's timestamps are now available
  Frame(101.0, 101.001);
  Frame(105.0, 105.001);
  const std::vector<std::string> lines = Lines(DocumentsFolder());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find("gpu  -1.00"), std::string::npos) << lines[0];
}

TEST_F(PerfLogTest, OffMakesNoQueryAndWritesNothing) {
  fs::create_directories(DocumentsFolder());
  fs::create_directories(PublicFolder());
  const fxhost::ObjectCensus before = fxhost::TakeCensus();
  for (int k = 0; k < 20; ++k) Frame(100.0 + k, 100.0 + k + 0.01);
  EXPECT_FALSE(log_.Enabled());
  EXPECT_TRUE(fxhost::Compare(before, fxhost::TakeCensus()).Empty());
  EXPECT_FALSE(fs::exists(DocumentsFolder() / "perf.log"));
  EXPECT_FALSE(fs::exists(PublicFolder() / "perf.log"));
}

TEST_F(PerfLogTest, ContextLossDeletesTheQueriesAndLoggingGoesOn) {
  fs::create_directories(DocumentsFolder());
  platform::SetEnv("FX_PERF", "");
  const fxhost::ObjectCensus before = fxhost::TakeCensus();
  Frame(100.0, 100.001);
  log_.ReleaseQueries();
  EXPECT_TRUE(fxhost::Compare(before, fxhost::TakeCensus()).Empty());
  Frame(105.0, 105.001);
  EXPECT_EQ(Lines(DocumentsFolder()).size(), 1u);
  log_.ReleaseQueries();
}

// A destination that cannot take the line loses it silently; the window restarts
// all the same, and the line after the fault is mended covers only its own window.
struct Unwritable {
  const char* name;
  void (*spoil)(const fs::path& folder);
  void (*mend)(const fs::path& folder);
  bool needsNonRoot;
};

const Unwritable kUnwritable[] = {
    {"FolderMissing", [](const fs::path&) {}, [](const fs::path& f) { fs::create_directories(f); }, false},
    {"LogIsAFolder", [](const fs::path& f) { fs::create_directories(f / "perf.log"); },
     [](const fs::path& f) { fs::remove(f / "perf.log"); }, false},
    {"ReadOnlyFolder",
     [](const fs::path& f) {
       fs::create_directories(f);
       fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
     },
     [](const fs::path& f) { fs::permissions(f, fs::perms::owner_all); }, true},
};

void PrintTo(const Unwritable& row, std::ostream* out) { *out << row.name; }

class PerfLogUnwritable : public PerfLogTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(PerfLogUnwritable, LineIsLostAndTheWindowRestarts) {
  // Permissions do not stop the superuser.
  if (GetParam().needsNonRoot && geteuid() == 0) GTEST_SKIP() << "running as root";
  platform::SetEnv("FX_PERF", "");
  GetParam().spoil(DocumentsFolder());
  Frame(100.0, 100.001);
  Frame(105.0, 105.001);  // the line is due and lost
  EXPECT_TRUE(log_.Enabled());
  EXPECT_FALSE(fs::is_regular_file(DocumentsFolder() / "perf.log"));
  GetParam().mend(DocumentsFolder());
  Frame(107.0, 107.001);  // had the window not restarted, this would write
  EXPECT_TRUE(Lines(DocumentsFolder()).empty());
  Frame(110.0, 110.002);
  const std::vector<std::string> lines = Lines(DocumentsFolder());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("  0.4 fps"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Destinations, PerfLogUnwritable, ::testing::ValuesIn(kUnwritable),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
