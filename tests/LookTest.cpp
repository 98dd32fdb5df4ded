// Looks: the values of an instance saved and read back exactly, renders with a look
// the same frames as with the values set one by one, and each way a look goes wrong:
// refused whole with nothing changed, or passed over in part with a warning.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "host/core/base/HostError.h"
#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/Look.h"
#include "host/core/plugin/ParameterAssignment.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"
#include "tests/Shell.h"
#include "tests/TempPath.h"

namespace {

namespace fs = std::filesystem;

// Beside the defaults in every way a look can differ: numbers, option labels, a value
// a host's slider can reach only by dragging (1.37).
constexpr const char* kSets =
    "--set Density=0.15 --set 'Volume 3D=1' --set Speed=1.37 --set Scope=Person --set Material=Solid "
    "--set Debris=1";

// Tests work on instance_ in this process, while Rendered starts the command-line host as a
// separate one, so values set on instance_ reach a render only through a look file written to
// dir_. The directory is named after the running test, which keeps the tests' files apart.
class Looks : public ::testing::Test {
 protected:
  // The order is fixed: the GL context comes first, then each object is built from the one before
  // it: library, host, instance.
  void SetUp() override {
    fxtest::SharedGlContext();
    library_.emplace(fxtest::kFlintgalePath);
    host_.emplace(*library_);
    host_->StartUp();
    instance_.emplace(*host_, FFGLViewportStruct{0, 0, 64, 36});
    dir_ = fxtest::UniqueTempPath("fx_looks_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left. A path that does not exist is no error here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Released in the reverse of SetUp, because the instance was built from the host and the host
    // from the library.
    instance_.reset();
    host_.reset();
    library_.reset();
    fs::remove_all(dir_);
  }

  // Binary mode keeps the bytes as given, which the cases on size and on line and column rely on.
  // The stream is a temporary, so the file is flushed and closed before the path is returned. An
  // existing file is replaced, which lets a loop reuse one name.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  float Value(const std::string& name) const { return instance_->GetParam(host_->ParameterIndex(name)); }
  // The values come in the order of Parameters(), so two results can be compared element by
  // element, with no tolerance.
  std::vector<float> Values() const {
    std::vector<float> values;
    for (const fxhost::ParameterInfo& p : host_->Parameters()) values.push_back(instance_->GetParam(p.index));
    return values;
  }
  // The PNG frames of a render of `frames` frames with `arguments`, as bytes.
  std::vector<std::string> Rendered(const std::string& name, const std::string& arguments) const {
    const std::string out = (dir_ / name).string();
    // Input, size and frame count are fixed, so two calls differ only in their output directory
    // and in `arguments`.
    const fxtest::Outcome r = fxtest::Shell(std::string(FX_HOST_PATH) + " render " + fxtest::kFlintgalePath +
                                            " --input synthetic --size 160x90 --frames 3 --out " + out + " " + arguments);
    // EXPECT, not ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns one.
    EXPECT_EQ(r.status, 0) << r.output;
    std::vector<std::string> frames;
    for (int k = 0; k < 3; ++k) {
      std::ifstream file(out + "/frame_000" + std::to_string(k) + ".png", std::ios::binary);
      frames.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
      // An unreadable file gives an empty string. Without this check, two renders that both wrote
      // nothing would compare as equal.
      EXPECT_FALSE(frames.back().empty()) << name << " frame " << k;
    }
    return frames;
  }

  // Optionals, so that SetUp can build them late and a test can replace instance_ with a new one
  // halfway. Members are destroyed in reverse order, so instance_ must stay declared after host_,
  // and host_ after library_.
  std::optional<fxhost::PluginLibrary> library_;
  std::optional<fxhost::PluginHost> host_;
  std::optional<fxhost::HostInstance> instance_;
  fs::path dir_;
};

TEST_F(Looks, ASavedLookReadsBackEveryValueExactly) {
  const struct {
    const char* name;
    float value;
  } set[] = {{"Density", 0.15f}, {"Speed", 1.37f}, {"Size", 0.0123457f}, {"Volume_3D", 1.0f},
             {"Material", 3.0f}, {"Scope", 1.0f},  {"Render_Scale", 2.0f}, {"Motion_Decay", 0.99f}};
  // The names here use underscores (Volume_3D) where the file is expected to show a space (Volume
  // 3D). A size of 0.0123457 fails the comparison below if the look is written with too few
  // digits.
  for (const auto& s : set) ASSERT_EQ(instance_->SetParam(host_->ParameterIndex(s.name), s.value), FF_SUCCESS);
  const std::vector<float> saved = Values();
  const std::string path = (dir_ / "look.json").string();
  fxhost::SaveLook(path, *host_, *instance_);

  const fxhost::CheckedLook look = fxhost::ReadLook(path, *host_);
  EXPECT_TRUE(look.warnings.empty());
  // A saved look holds a setting for each parameter, including those the test left alone.
  EXPECT_EQ(look.settings.size(), host_->Parameters().size());
  // A new instance drops the values set above. With the old one, the comparison would pass even if
  // ApplyLook did nothing.
  instance_.emplace(*host_, FFGLViewportStruct{0, 0, 64, 36});
  fxhost::ApplyLook(path, *host_, *instance_);
  EXPECT_EQ(Values(), saved);
  // Written for people: options by label, numbers as short as they read back.
  std::ifstream file(path);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"Material\": \"Solid\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"Density\": 0.15,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Volume 3D\": 1.0,"), std::string::npos) << text;
}

TEST_F(Looks, ARenderWithALookMakesTheFramesOfItsValuesSetOneByOne) {
  // These pairs must match kSets, since the render from the look is compared with the one from
  // those arguments.
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"Density", "0.15"}, {"Volume 3D", "1"}, {"Speed", "1.37"}, {"Scope", "Person"}, {"Material", "Solid"},
           {"Debris", "1"}}) {
    const fxhost::ParameterInfo& p = fxhost::FindParameter(host_->Parameters(), name);
    // The text goes through TextValue, so a label such as Person becomes the parameter's number
    // before it is sent.
    fxhost::SendValue(*instance_, p, fxhost::TextValue(p, value));
  }
  const std::string look = (dir_ / "look.json").string();
  fxhost::SaveLook(look, *host_, *instance_);
  // Compares the PNG files byte for byte, so it also needs two separate runs to give identical
  // output for equal values.
  EXPECT_EQ(Rendered("with_look", "--look " + look), Rendered("with_sets", kSets));
  // And a --set after the look changes it.
  EXPECT_NE(Rendered("look_changed", "--look " + look + " --set Speed=0"), Rendered("with_sets_again", kSets));
}

// Moved into the range, as the host's slider would have sent it: the frames of the
// range's end, and a warning.
TEST_F(Looks, AValueBeyondTheRangeRendersAsTheRangesEnd) {
  // Run directly, because Rendered returns the frames and not the program's output, where the
  // warning appears.
  const fxtest::Outcome beyond = fxtest::Shell(std::string(FX_HOST_PATH) + " render " + fxtest::kFlintgalePath +
                                               " --size 16x16 --frames 1 --set Speed=9 --out " + (dir_ / "x").string());
  EXPECT_NE(beyond.output.find("warning: --set Speed: 9 is outside its range 0 to 3; 3 is used"), std::string::npos)
      << beyond.output;
  EXPECT_EQ(Rendered("nine", "--set Speed=9"), Rendered("three", "--set Speed=3"));
}

// Left open after the comma: each case adds its own "parameters" and the closing brace. The id and
// version match the loaded plug-in, so the header itself causes neither a refusal nor a warning.
constexpr const char* kHeader = R"({"plugin": {"id": "Q7JX", "name": "Vob Flintgale", "version": "1.0"}, )";

TEST_F(Looks, ALookThatCannotBeTrustedIsRefusedWholeAndChangesNothing) {
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"broken", std::string(kHeader) + R"("parameters": {"Density": 0.2, )", "is not a look: it is not JSON text"},
      {"empty", "", "is not a look: it is not JSON text"},
      {"array", "[1, 2]", "is not a look: it names no plug-in"},
      {"no parameters", R"({"plugin": {"id": "Q7JX"}})", "is not a look: it has no \"parameters\" object"},
      {"other plug-in", R"({"plugin": {"id": "TECP", "name": "Test Echo Probe"}, "parameters": {"Density": 0.2}})",
       "is a look for Test Echo Probe (id TECP), not for Vob Flintgale (id Q7JX)"},
      {"unknown label", std::string(kHeader) + R"("parameters": {"Density": 0.2, "Material": "Glass"}})",
       "Material: \"Glass\" is neither a number nor a label"},
      {"text for a number", std::string(kHeader) + R"("parameters": {"Density": 0.2, "Speed": "fast"}})",
       "Speed: \"fast\" is not a number"},
      {"null", std::string(kHeader) + R"("parameters": {"Density": 0.2, "Speed": null}})",
       "Speed: a value is a number or a text, not null"},
      {"twice", std::string(kHeader) + R"("parameters": {"Density": 0.2, "Volume 3D": 1, "Volume_3D": 0}})",
       "gives Volume 3D twice"},
      {"twice under one key", std::string(kHeader) + R"("parameters": {"Density": 0.2, "Speed": 1, "Density": 0.5}})",
       "gives Density twice"},
      {"parameters twice", std::string(kHeader) + R"("parameters": {"Density": 0.2}, "parameters": {"Speed": 1}})",
       "is not a look: it has two \"parameters\" objects"},
      {"broken on line 4", std::string(kHeader) + "\n\"parameters\": {\n  \"Density\": 0.2,\n  \"Speed\" 1\n}}",
       "is not a look: it is not JSON text at line 4, column 11: syntax error while parsing object separator"},
      {"NUL in a label", std::string(kHeader) + R"("parameters": {"Density": 0.2, "Material": "Sol\u0000id"}})",
       "Material: \"Sol\\u0000id\" holds a NUL character, which would end the text there; the look is not used"},
      {"over 1 MB", std::string(kHeader) + R"("parameters": {"Density": 0.2}})" + std::string(1 << 20, ' '),
       "bytes, and a look holds some 1 KB (more than 1048576 bytes are refused)"},
  };
  // Set before the snapshot, so that a refusal must keep what the instance held and not merely
  // leave it at its defaults.
  ASSERT_EQ(instance_->SetParam(host_->ParameterIndex("Speed"), 2.0f), FF_SUCCESS);
  const std::vector<float> before = Values();
  for (const auto& c : cases) {
    const std::string path = Write("look.json", c.text);
    try {
      fxhost::ApplyLook(path, *host_, *instance_);
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << c.name << ": taken";
    } catch (const fxhost::HostError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
      // rfind with position 0 can match only at the start, so the message has to begin with the
      // file's path.
      EXPECT_EQ(std::string(e.what()).rfind(path, 0), 0u) << c.name << " names the file: " << e.what();
    }
    // After the try block, so the values are compared whether the look was refused or taken.
    EXPECT_EQ(Values(), before) << c.name;
  }
  try {
    fxhost::ApplyLook((dir_ / "missing.json").string(), *host_, *instance_);
    ADD_FAILURE() << "a missing look was taken";
  } catch (const fxhost::HostError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot read the look"), std::string::npos) << e.what();
  }
}

TEST_F(Looks, WhatIsSafeToPassOverIsPassedOverWithAWarningAndTheRestApplied) {
  // `parameter` and `value` give the result expected of the odd entry. A close name is suggested
  // but not used: Volum 3D is 1 in the file, yet Volume 3D stays 0. Numbers are moved instead:
  // Speed 9 becomes 3, and Material 2.6 becomes 3, the nearest option. The 0.7 under the name with
  // a NUL must not reach Density.
  const struct {
    const char* name;
    std::string text;
    const char* warns;
    const char* parameter;
    float value;
  } cases[] = {
      {"unknown name", std::string(kHeader) + R"("parameters": {"Zorglub": 1, "Density": 0.2}})",
       "no parameter called \"Zorglub\"", "Density", 0.2f},
      {"close name", std::string(kHeader) + R"("parameters": {"Volum 3D": 1, "Density": 0.2}})",
       "did you mean Volume 3D?; it is passed over", "Volume_3D", 0.0f},
      {"beyond the range", std::string(kHeader) + R"("parameters": {"Speed": 9, "Density": 0.2}})",
       "Speed: 9 is outside its range 0 to 3; 3 is used", "Speed", 3.0f},
      {"between two options", std::string(kHeader) + R"("parameters": {"Material": 2.6, "Density": 0.2}})",
       "Material: 2.6 is none of its options' values; 3 (Solid), the nearest, is used", "Material", 3.0f},
      {"NUL in a name", std::string(kHeader) + R"("parameters": {"Dens\u0000ity": 0.7, "Density": 0.2}})",
       "no parameter called \"Dens\\u0000ity\"; did you mean Density?; it is passed over", "Density", 0.2f},
      {"other version", R"({"plugin": {"id": "Q7JX", "version": "2.7"}, "parameters": {"Density": 0.2}})",
       "saved from version 2.7 of Vob Flintgale, which is at 1.0 here", "Density", 0.2f},
      {"no version", R"({"plugin": {"id": "Q7JX"}, "parameters": {"Density": 0.2}})",
       "saved without a version", "Density", 0.2f},
  };
  for (const auto& c : cases) {
    // A new instance for each case, or the 0.2 left in Density by the case before would satisfy
    // the last check.
    instance_.emplace(*host_, FFGLViewportStruct{0, 0, 64, 36});
    const std::vector<std::string> warnings = fxhost::ApplyLook(Write("look.json", c.text), *host_, *instance_);
    // Fatal, because warnings[0] is read next. Exactly one warning also shows that the good
    // entries raise none.
    ASSERT_EQ(warnings.size(), 1u) << c.name;
    EXPECT_NE(warnings[0].find(c.warns), std::string::npos) << c.name << ": " << warnings[0];
    EXPECT_EQ(Value(c.parameter), c.value) << c.name;
    EXPECT_EQ(Value("Density"), 0.2f) << c.name;
  }
}

// A look is read in time that grows with its size: a file near the largest taken, with
// tens of thousands of names this build does not have, is read whole, each name
// passed over once and the known one applied.
TEST_F(Looks, ALookOfManyNamesIsReadWhole) {
  // Each entry takes 17 characters, so 40000 make 680000: above the 600000 asserted below and
  // under the limit of 1048576 bytes. Counting from 100000 keeps the names distinct and equally
  // long; a repeated name could be refused as given twice.
  constexpr int kNames = 40000;
  std::string text = std::string(kHeader) + R"("parameters": {)";
  for (int k = 0; k < kNames; ++k) text += "\"Zorg" + std::to_string(100000 + k) + "\": 1, ";
  // The known name comes last, so it is found only if reading goes on past all the unknown ones.
  text += R"("Density": 0.2}})";
  ASSERT_GT(text.size(), 600000u);
  const fxhost::CheckedLook look = fxhost::ReadLook(Write("many.json", text), *host_);
  EXPECT_EQ(look.warnings.size(), static_cast<std::size_t>(kNames));
  // Names passed over leave a warning but no setting. Fatal, because settings[0] is read next.
  ASSERT_EQ(look.settings.size(), 1u);
  EXPECT_EQ(fxhost::ShownName(*look.settings[0].parameter), "Density");
  EXPECT_EQ(look.settings[0].value.number, 0.2f);
}

// The commands refuse such a look before drawing anything.
TEST_F(Looks, CommandsSayWhyALookIsRefused) {
  // This look gives an id but no plug-in name, so the message says "another plug-in" where it
  // would otherwise show the name.
  const std::string look = Write("other.json", R"({"plugin": {"id": "TECP"}, "parameters": {}})");
  const struct {
    // `more` is the option that takes an output path. It is empty for bench, and the test of its
    // first character below then leaves the path out too.
    const char *command, *more;
  } commands[] = {{"render", " --out "}, {"bench", ""}};
  for (const auto& c : commands) {
    const fxtest::Outcome r =
        fxtest::Shell(std::string(FX_HOST_PATH) + " " + c.command + " " + fxtest::kFlintgalePath +
                      " --size 16x16 --frames 1 --look " + look + c.more + (*c.more ? (dir_ / "out").string() : ""));
    EXPECT_EQ(r.status, 1) << c.command;
    EXPECT_NE(r.output.find("fxhost: error: " + look + " is a look for another plug-in (id TECP)"), std::string::npos)
        << c.command << ": " << r.output;
  }
}

}  // namespace
