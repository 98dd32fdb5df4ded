// What hosts read about when parameters act and where they go in the panel: the
// rules text each plug-in exports beside plugMain, and every parameter's group.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ffgl/ffglqs/ParamRange.h"
#include "framework/FXBase.h"
#include "host/core/plugin/PluginHost.h"
#include "host/core/plugin/PluginLibrary.h"
#include "platform/Platform.h"
#include "tests/PluginPaths.h"

namespace {

using RulesFunc = const char* (*)();

// Problems come back as text in place of the rules: "not loaded: ...", "not exported" or "NULL".
// None of these starts with the rules header, so the first assertion on the text fails and prints
// the cause.
std::string ExportedRules(const char* path) {
  std::string error;
  const platform::LibraryHandle library = platform::OpenLibrary(path, &error);
  if (!library) return "not loaded: " + error;
  const auto rules = reinterpret_cast<RulesFunc>(platform::FindSymbol(library, "FXGetParameterRules"));
  // The text is copied into a std::string before the library closes, because the returned pointer
  // may refer to memory that goes away with the library.
  std::string text = rules ? (rules() ? rules() : "NULL") : "not exported";
  platform::CloseLibrary(library);
  return text;
}

// Splits at newlines, then at tabs, and keeps empty fields: "a\t\tb" gives "a", "", "b". The
// newline that ends the text adds no extra line.
std::vector<std::vector<std::string>> Lines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    // When no tab is left, `from` stands at the start of the last field, which the push after the
    // loop takes. For a line that ends in a tab that field is empty, so a rule without a reason
    // still has seven fields.
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    lines.push_back(fields);
  }
  return lines;
}

// `groups` is the complete set of groups expected from the plug-in, `ownGroup` included.
struct Plugin {
  const char* label;
  const char* path;
  const char* ownGroup;  // of the effect's own parameters
  std::set<std::string> groups;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in test listings and
// failures instead of the bytes of the struct.
void PrintTo(const Plugin& plugin, std::ostream* out) { *out << plugin.label; }

class ParameterRules : public ::testing::TestWithParam<Plugin> {};

TEST_P(ParameterRules, TextIsWellFormedNamesRegisteredParametersAndHasNoLoop) {
  fxhost::PluginLibrary library(GetParam().path);
  fxhost::PluginHost host(library);
  std::set<std::string> names;
  for (const fxhost::ParameterInfo& p : host.Parameters()) names.insert(p.name);

  const std::string text = ExportedRules(GetParam().path);
  ASSERT_TRUE(text.starts_with("fx-parameter-rules 1\n")) << text;
  ASSERT_TRUE(text.ends_with("\n"));
  // A multimap, since one parameter can have several masters: Flintgale's Collide is silenced by
  // Scope, by Material and by Debris.
  std::multimap<std::string, std::string> silencedBy;  // parameter, its master
  const auto lines = Lines(text);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string>& f = lines[i];
    // Stops the test on a wrong field count, since the checks below index up to f[6]. The fields
    // are kind, parameter, master, low and high end of the master's range, value, reason.
    ASSERT_EQ(f.size(), 7u) << "line " << i;
    EXPECT_TRUE(f[0] == "silent" || f[0] == "shows") << f[0];
    EXPECT_TRUE(names.count(f[1]) && names.count(f[2])) << f[1] << " / " << f[2];
    // std::stod throws when a field does not start with a number, which GoogleTest reports as a
    // failure of this test.
    const double lo = std::stod(f[3]), hi = std::stod(f[4]);
    EXPECT_LE(lo, hi) << f[1];
    if (f[0] == "silent") {
      EXPECT_FALSE(f[6].empty()) << f[1] << " needs a reason";
      EXPECT_EQ(std::stod(f[5]), 0.0);
      silencedBy.emplace(f[1], f[2]);
    } else {
      // A "shows" line names a single value of the master, so both ends of its range are equal.
      EXPECT_EQ(lo, hi) << f[1];
    }
  }
  // No parameter may be silenced, through any chain, by itself.
  for (const std::string& start : names) {
    // Walks from `start` to its masters, their masters and so on. `reached` lets each one be
    // opened once, so the walk also ends in a loop that does not contain `start`; that loop is
    // caught when one of its own members is the start.
    std::set<std::string> reached;
    std::vector<std::string> open = {start};
    while (!open.empty()) {
      const std::string at = open.back();
      open.pop_back();
      for (auto [it, end] = silencedBy.equal_range(at); it != end; ++it) {
        // Checked before the insertion, because `start` itself is not in `reached` at the
        // beginning.
        ASSERT_NE(it->second, start) << start << " silences itself through " << at;
        if (reached.insert(it->second).second) open.push_back(it->second);
      }
    }
  }
}

TEST_P(ParameterRules, EveryParameterHasAGroupTheEffectsOwnTheirs) {
  fxhost::PluginLibrary library(GetParam().path);
  fxhost::PluginHost host(library);
  std::set<std::string> groups;
  for (const fxhost::ParameterInfo& p : host.Parameters()) {
    EXPECT_FALSE(p.group.empty()) << p.name;
    groups.insert(p.group);
  }
  // Equality of the sets works both ways: a missing group fails, and so does an unexpected one.
  EXPECT_EQ(groups, GetParam().groups);
  // The effect's own parameters come first in the list, so index 0 is one of them.
  EXPECT_EQ(host.ParameterGroup(0), GetParam().ownGroup);
}

const std::set<std::string> kCommonGroups = {"Look", "Motion", "Debris", "Scope", "Output"};

// Takes the set by value, so the insertion changes a copy and kCommonGroups stays as it is.
std::set<std::string> With(std::set<std::string> groups, const char* own) {
  groups.insert(own);
  return groups;
}

// The label becomes the end of each test's name, where GoogleTest accepts only letters, digits and
// underscores; hence "EchoPaint" as the label beside the group "Echo Paint".
INSTANTIATE_TEST_SUITE_P(Plugins, ParameterRules,
                         ::testing::Values(
                             Plugin{"Flintgale", fxtest::kFlintgalePath, "Shards", With(kCommonGroups, "Shards")},
                             Plugin{"EchoPaint", fxtest::kEchoPaintPath, "Echo Paint", With(kCommonGroups, "Echo Paint")},
                             Plugin{"TitleCard", fxtest::kTitleCardPath, "Title Card", With(kCommonGroups, "Title Card")}),
                         [](const ::testing::TestParamInfo<Plugin>& plugin) { return std::string(plugin.param.label); });

// The rules of each parameter are gathered in the order of the text, so a changed order fails as
// well as a changed reason.
TEST(FlintgaleRules, SilentRulesAreTheFrameworksAndHaveItsReasons) {
  std::map<std::string, std::vector<std::string>> silent;
  // The size test comes first: it skips the header and protects f[6]. An error text from
  // ExportedRules yields no rule at all, and the comparison then fails.
  for (const auto& f : Lines(ExportedRules(fxtest::kFlintgalePath)))
    if (f.size() == 7 && f[0] == "silent") silent[f[1]].push_back(f[2] + " " + f[3] + ".." + f[4] + ": " + f[6]);
  const std::string kNoFigure = "Scope 0..0: no debris while Scope is Full Frame: it breaks off a figure";
  // The range ends are compared as text. 0.00100000005 is the float 0.001 written with nine
  // significant digits, so a change in number formatting shows up here too.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"Material", {kNoFigure}},
      {"Debris", {kNoFigure, "Material 0..0: no debris until a Material is picked"}},
      {"Collide",
       {kNoFigure, "Material 0..0: no debris: Material is None", "Debris 0..0.00100000005: no debris: Debris is 0"}},
      {"Ground",
       {kNoFigure, "Material 0..0: no debris: Material is None", "Debris 0..0.00100000005: no debris: Debris is 0"}},
      {"Motion", {"Motion_Mode 0..0: Motion Mode is No Motion"}},
      {"Motion_Sens", {"Motion_Mode 0..0: Motion Mode is No Motion"}},
      {"Motion_Decay", {"Motion_Mode 0..0: Motion Mode is No Motion"}},
      {"Mask_Source", {"Scope 0..0: Scope is Full Frame: the whole picture is the subject"}},
      {"Luma_Key",
       {"Scope 0..0: Scope is Full Frame: the whole picture is the subject",
        "Mask_Source 0..0: Mask Source keys on the alpha, not the luma"}},
  };
  EXPECT_EQ(silent, expected);
}

// An effect's own groups and rules, as an author writes them: they join the
// framework's, and a rule naming a parameter the effect lacks is left out.
class RuledEffect : public FXBase {
 public:
  RuledEffect() {
    for (const char* name : {"Trails", "Trail_Fade", "Tint"})
      AddParam(ffglqs::ParamRange::Create(name, 0.5f, {0.0f, 1.0f}));
    // Tint is left out on purpose, so that the test can see which group a parameter gets when the
    // effect assigns none.
    SetParameterGroup("Trails", {"Trails", "Trail_Fade"});
    AddSilentRule("Trail_Fade", "Trails", 0, 0, "no trail to fade");
    AddSilentRule("Tint", "Hue", 0, 1, "names a parameter the effect lacks");
    // One master value is given here, and the text repeats it as both ends of the range: "1", "1",
    // then the value "0.5".
    AddShowsHint("Trail_Fade", "Trails", 1, 0.5f);
    SetupEffect("void main() { fragColor = texture(inputTexture, i_uv); }", 0, 0, 2);
  }
};

TEST(EffectRules, JoinTheFrameworksWhereTheEffectHasTheirParameters) {
  const RuledEffect effect;
  // The rules are formatted straight from the effect object, with no library loaded.
  const auto lines = Lines(ffgl::FormatParameterRules(effect.ParameterRules()));
  // Matches a whole line, so the expected "shows" line has to carry its empty reason as a seventh
  // field.
  const auto has = [&](const std::vector<std::string>& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has({"silent", "Trail_Fade", "Trails", "0", "0", "0", "no trail to fade"}));
  EXPECT_TRUE(has({"shows", "Trail_Fade", "Trails", "1", "1", "0.5", ""}));
  EXPECT_TRUE(has({"silent", "Luma_Key", "Mask_Source", "0", "0", "0", "Mask Source keys on the alpha, not the luma"}));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Tint's only rule names Hue, which the effect does not have, so no line at all may be about
    // Tint.
    EXPECT_NE(lines[i].at(1), "Tint");
    EXPECT_NE(lines[i].at(2), "Studio_3D") << "no Studio 3D without make3D";
  }

  const auto group = [&](const char* name) {
    const auto& params = effect.GetParams();
    for (FFUInt32 i = 0; i < params.size(); ++i)
      if (params[i]->GetName() == name) return effect.GetParamInfo(i)->group;
    return std::string("<none>");
  };
  EXPECT_EQ(group("Trails"), "Trails");
  EXPECT_EQ(group("Trail_Fade"), "Trails");
  EXPECT_EQ(group("Tint"), "Effect") << "no plug-in is registered in this process to name the group";
  EXPECT_EQ(group("Scope"), "Scope");
}

}  // namespace
