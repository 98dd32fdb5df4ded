// A plug-in's parameter rules as fxhost reads them: the exported text parsed line by
// line (a malformed line skipped with a warning, never more), the rules in words, the
// gallery's states built from them, and an instance's visibility followed through
// its events.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/core/plugin/HostInstance.h"
#include "host/core/plugin/ParameterRules.h"
#include "host/core/plugin/ParameterVisibility.h"
#include "host/core/plugin/PluginLibrary.h"
#include "host/gallery/GalleryPlan.h"
#include "tests/GlTestEnvironment.h"
#include "tests/PluginPaths.h"

namespace {

using fxhost::ParameterInfo;
using fxhost::ParameterRule;

// The parser takes rules only under this first line. Another version number, or a text that starts
// with a rule, gives no rules and one warning, while an empty text gives neither.
constexpr const char* kHeader = "fx-parameter-rules 1\n";

// Collects what the parser writes to its stream so that a test can count the warnings. A caller
// that leaves out the second argument loses them, and a skipped line then shows only as a missing
// rule, so check the number of rules before indexing into them.
std::vector<ParameterRule> Parse(const std::string& text, std::string* warnings = nullptr) {
  std::ostringstream out;
  std::vector<ParameterRule> rules = fxhost::ParseParameterRules(text, out);
  if (warnings) *warnings = out.str();
  return rules;
}

TEST(RulesText, ReadsGoodLinesAndSkipsBadOnesWithAWarning) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> parameters;  // of the rules read, in order
    // Counts skipped lines, not skipped rules: a kind this host does not know passes silently when
    // its line has all seven fields, but counts as malformed with only two. A wrong header costs
    // one warning for the whole text, however many rules follow it.
    int warnings;
  } cases[] = {
      {"silent and shows", std::string(kHeader) + "silent\tDebris\tMaterial\t0\t0\t0\tno debris until a Material is picked\n"
                                                   "shows\tCollide\tMaterial\t3\t3\t1.5\t\n",
       {"Debris", "Collide"}, 0},
      {"last line without its end, CR LF", std::string("fx-parameter-rules 1\r\n") + "silent\tA\tB\t0\t0.001\t0\tx\r\nshows\tA\tB\t1\t1\t0\t",
       {"A", "A"}, 0},
      {"a kind this host does not know", std::string(kHeader) + "later\tA\tB\t0\t0\t0\t\nsilent\tA\tB\t0\t0\t0\tx\n", {"A"}, 0},
      {"a kind unknown with other fields", std::string(kHeader) + "later\tA\n", {}, 1},
      {"empty lines", std::string(kHeader) + "\n\nsilent\tA\tB\t0\t0\t0\tx\n", {"A"}, 0},
      {"no rules", kHeader, {}, 0},
      {"empty text", "", {}, 0},
      {"another version", "fx-parameter-rules 2\nsilent\tA\tB\t0\t0\t0\tx\n", {}, 1},
      {"no header", "silent\tA\tB\t0\t0\t0\tx\n", {}, 1},
      {"too few fields", std::string(kHeader) + "silent\tA\tB\t0\t0\t0\n", {}, 1},
      {"too many fields", std::string(kHeader) + "silent\tA\tB\t0\t0\t0\tx\ty\n", {}, 1},
      {"spaces for tabs", std::string(kHeader) + "silent A B 0 0 0 x\n", {}, 1},
      {"not a number", std::string(kHeader) + "silent\tA\tB\tnone\t0\t0\tx\n", {}, 1},
      {"a number with a tail", std::string(kHeader) + "silent\tA\tB\t0.5x\t1\t0\tx\n", {}, 1},
      {"not finite", std::string(kHeader) + "silent\tA\tB\tnan\t1\t0\tx\n", {}, 1},
      {"lo above hi", std::string(kHeader) + "silent\tA\tB\t1\t0\t0\tx\nsilent\tC\tB\t0\t1\t0\tx\n", {"C"}, 1},
      {"negative seconds", std::string(kHeader) + "shows\tA\tB\t1\t1\t-1\t\n", {}, 1},
      {"empty names", std::string(kHeader) + "silent\t\tB\t0\t0\t0\tx\nsilent\tA\t\t0\t0\t0\tx\n", {}, 2},
      {"binary", std::string(kHeader) + std::string("\x01\xff\t\t\t", 5) + "\n", {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string warnings;
    const std::vector<ParameterRule> rules = Parse(c.text, &warnings);
    std::vector<std::string> parameters;
    // Only the names are compared here, which is enough to tell which lines survived and in what
    // order; the next test checks the other fields.
    for (const ParameterRule& rule : rules) parameters.push_back(rule.parameter);
    EXPECT_EQ(parameters, c.parameters);
    int lines = 0;
    // Each warning has to be exactly one line ending in a newline. A message spread over two lines
    // would count twice and fail the case, as would one without its line end.
    for (const char ch : warnings) lines += ch == '\n';
    EXPECT_EQ(lines, c.warnings) << warnings;
  }
}

TEST(RulesText, FieldsAreReadAsWritten) {
  const std::vector<ParameterRule> rules =
      Parse(std::string(kHeader) + "silent\tMotion\tMotion_Mode\t0\t0.5\t0\tnothing moves\n"
                                   "shows\tDebris\tScope\t1\t1\t1.25\tfly\n");
  // Stops the test here if a line was skipped, since the checks below index both rules.
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].kind, ParameterRule::Kind::Silent);
  EXPECT_EQ(rules[0].other, "Motion_Mode");
  // The bounds and seconds in this test, 0, 0.5, 1 and 1.25, have exact binary forms, so plain
  // equality holds. A value such as 0.1 could differ between float and double.
  EXPECT_EQ(rules[0].lo, 0.0f);
  EXPECT_EQ(rules[0].hi, 0.5f);
  EXPECT_EQ(rules[0].text, "nothing moves");
  // The upper bound belongs to the range: with 0 to 0.5, a value of 0.5 is silenced and 0.51 is
  // not.
  EXPECT_TRUE(fxhost::Silences(rules[0], 0.5f));
  EXPECT_FALSE(fxhost::Silences(rules[0], 0.51f));
  EXPECT_EQ(rules[1].kind, ParameterRule::Kind::Shows);
  EXPECT_EQ(rules[1].seconds, 1.25);
  EXPECT_EQ(rules[1].text, "fly");
}

// A small plug-in: a material that starts at None, an amount, a scope and a key.
std::vector<ParameterInfo> Table() {
  // The tests below address parameters by their position here: Material 0, Debris 1, Collide 2,
  // Scope 3, Luma_Key 4. Lists of values follow the same order, so a new parameter belongs at the
  // end, and each list of values then needs one more entry.
  std::vector<ParameterInfo> table;
  // An option when it has labels, else a range from 0 to `max`.
  const auto add = [&](const char* name, const char* shown, float defaultValue, float max,
                       std::vector<const char*> labels = {}) {
    ParameterInfo& p = table.emplace_back();
    // The entry is already in the table, so its index is the size less one: 0 for the first.
    p.index = static_cast<FFUInt32>(table.size() - 1);
    p.name = name;
    p.displayName = shown;
    p.type = labels.empty() ? FF_TYPE_STANDARD : FF_TYPE_OPTION;
    p.defaultValue = defaultValue;
    // An option's maximum is the value of its last label, so three labels give 2 and the `max`
    // passed in is ignored.
    p.max = labels.empty() ? max : static_cast<float>(labels.size() - 1);
    // A label's value is its position, so a rule on Material from 0 to 1 covers None and Auto but
    // not Solid.
    for (std::size_t e = 0; e < labels.size(); ++e) p.elements.push_back({labels[e], static_cast<float>(e)});
  };
  add("Material", "Material", 0, 0, {"None", "Auto", "Solid"});
  add("Debris", "Debris", 0, 1);
  add("Collide", "Collide", 1, 1);
  add("Scope", "Scope", 0, 0, {"Full Frame", "Person"});
  add("Luma_Key", "Luma Key", 0.12f, 1);
  return table;
}

// The wording follows the other parameter. An option is described by the labels inside the range,
// so 0 to 0.4 on Scope means Full Frame alone. A plain range reads "at most" when it starts at 0,
// "at least" when it ends at the maximum, and "is" when both bounds are equal. If the rule's text
// already states the condition, the "while" part is dropped, and a parameter not in the table is
// given by its raw name and number.
TEST(RulesText, ASilentRuleInWords) {
  const std::vector<ParameterInfo> table = Table();
  const struct {
    const char* line;
    const char* words;
  } cases[] = {
      {"silent\tDebris\tMaterial\t0\t0\t0\tno debris until a Material is picked",
       "does nothing while Material is None: no debris until a Material is picked"},
      {"silent\tDebris\tMaterial\t0\t0\t0\tno debris: Material is None", "does nothing: no debris: Material is None"},
      {"silent\tCollide\tMaterial\t0\t1\t0\t", "does nothing while Material is None or Auto"},
      {"silent\tCollide\tDebris\t0\t0.001\t0\tno debris", "does nothing while Debris is at most 0.001: no debris"},
      {"silent\tCollide\tDebris\t0.5\t1\t0\tx", "does nothing while Debris is at least 0.5: x"},
      {"silent\tCollide\tDebris\t0.25\t0.5\t0\tx", "does nothing while Debris is between 0.25 and 0.5: x"},
      {"silent\tCollide\tDebris\t0\t0\t0\tx", "does nothing while Debris is 0: x"},
      {"silent\tCollide\tDebris\t0\t0.001\t0\tno debris: Debris is 0", "does nothing: no debris: Debris is 0"},
      {"silent\tLuma_Key\tScope\t0\t0.4\t0\tx", "does nothing while Scope is Full Frame: x"},
      {"silent\tCollide\tGone\t0\t0\t0\tx", "does nothing while Gone is 0: x"},
  };
  for (const auto& c : cases) {
    const std::vector<ParameterRule> rules = Parse(std::string(kHeader) + c.line + "\n");
    ASSERT_EQ(rules.size(), 1u) << c.line;
    EXPECT_EQ(fxhost::DescribeSilentRule(rules[0], table), c.words);
  }
}

TEST(RulesText, TheRuleThatSilencesAParameterNow) {
  const std::vector<ParameterInfo> table = Table();
  const std::vector<ParameterRule> rules = Parse(std::string(kHeader) +
                                                 "silent\tCollide\tMaterial\t0\t0\t0\tno material\n"
                                                 "silent\tCollide\tDebris\t0\t0.001\t0\tno debris\n");
  // Takes one value per parameter in table order and asks about Collide, which is table[2]. Both
  // rules carry a text, so an empty answer can only mean that no rule applies.
  const auto why = [&](std::vector<float> values) {
    const ParameterRule* rule = fxhost::SilencingRule(rules, table, values, table[2]);
    return rule ? rule->text : "";
  };
  // Material 0 and Debris 0 match both rules at once, and the one written first is returned.
  EXPECT_EQ(why({0, 0, 1, 0, 0}), "no material");
  // Material 2 is outside the first rule's range, which leaves Debris at 0 to silence Collide.
  EXPECT_EQ(why({2, 0, 1, 0, 0}), "no debris");
  EXPECT_EQ(why({2, 0.5f, 1, 0, 0}), "");
  // The same values silence Collide but not Debris: a rule acts on the parameter it names first,
  // not on the one it looks at.
  EXPECT_EQ(fxhost::SilencingRule(rules, table, {0, 0, 1, 0, 0}, table[1]), nullptr);
}

// Each strip's state: what its hints name, then for each rule that silences it
// there, the other parameter set to a value that does not, and that one woken too.
TEST(GalleryPlan, StatesComeFromTheRules) {
  const std::vector<ParameterInfo> table = Table();
  const std::vector<ParameterRule> rules = Parse(std::string(kHeader) +
                                                 "silent\tDebris\tMaterial\t0\t0\t0\tno material\n"
                                                 "silent\tCollide\tDebris\t0\t0.001\t0\tno debris\n"
                                                 "silent\tLuma_Key\tScope\t0\t0\t0\tfull frame\n"
                                                 "shows\tDebris\tScope\t1\t1\t1\t\n"
                                                 "shows\tCollide\tScope\t1\t1\t0.5\t\n"
                                                 "shows\tCollide\tMaterial\t2\t2\t2\t\n"
                                                 "shows\tLuma_Key\tLuma_Key\t1\t1\t0\t\n");
  const struct {
    const char* parameter;
    // Pairs of parameter index and value, in the order they were added: {3, 1} is Scope at Person.
    // The order matters to the comparison, and the text lists the settings in the same order, with
    // a no-break space between name and value.
    std::vector<fxhost::Setting> state;
    const char* text;
    // Collide has two hints, of 0.5 and 2 seconds, and expects 2, not their sum.
    double seconds;
  } cases[] = {
      // Material None silences Debris: its first other label.
      {"Debris", {{3, 1}, {0, 1}}, "with Scope\u00a0Person, Material\u00a0Auto", 1},
      // Debris at its default 0 silences Collide: its maximum; that wakes Debris, whose
      // material the hint already set.
      {"Collide", {{3, 1}, {0, 2}, {1, 1}}, "with Scope\u00a0Person, Material\u00a0Solid, Debris\u00a01", 2},
      // A hint naming the parameter itself is passed over.
      {"Luma_Key", {{3, 1}}, "with Scope\u00a0Person", 0},
      {"Material", {}, "", 0},
  };
  const std::vector<fxhost::GalleryStrip> strips = fxhost::PlanGallery(table, rules);
  // One strip per parameter, in table order, is what allows a strip to be looked up by parameter
  // index below.
  ASSERT_EQ(strips.size(), table.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameter);
    const fxhost::GalleryStrip& strip = strips[fxhost::ParameterNamed(table, c.parameter)->index];
    EXPECT_EQ(strip.state, c.state);
    EXPECT_EQ(strip.stateText, c.text);
    EXPECT_EQ(strip.warmupSeconds, c.seconds);
  }
  // Woken in turn: Debris at 0 silences Collide, and Debris is silent without a
  // material, so Collide's strip needs both.
  const std::vector<ParameterRule> chain = Parse(std::string(kHeader) +
                                                 "silent\tCollide\tDebris\t0\t0.001\t0\tno debris\n"
                                                 "silent\tDebris\tMaterial\t0\t0\t0\tno material\n");
  // Strip 2 is Collide. Debris goes from 0 to its maximum 1 first, and only then Material from
  // None to Auto, so the state also records the order of waking.
  EXPECT_EQ(fxhost::PlanGallery(table, chain)[2].state, (std::vector<fxhost::Setting>{{1, 1}, {0, 1}}));
  // Without rules, every strip starts from the defaults.
  for (const fxhost::GalleryStrip& strip : fxhost::PlanGallery(table, {})) EXPECT_TRUE(strip.state.empty());
}

// Rules that loop (a plug-in's mistake) end, and no strip sets its own parameter.
TEST(GalleryPlan, RulesInALoopEnd) {
  const std::vector<ParameterInfo> table = Table();
  // Collide's default 1 silences Debris by the first rule, and moving it to 0 meets the third.
  // Collide in turn is silenced by Debris at 0, which leads back to the parameter the strip began
  // with.
  const std::vector<ParameterRule> rules = Parse(std::string(kHeader) +
                                                 "silent\tDebris\tCollide\t1\t1\t0\tx\n"
                                                 "silent\tCollide\tDebris\t0\t0\t0\tx\n"
                                                 "silent\tDebris\tCollide\t0\t0\t0\tx\n");
  // That the call returns at all shows that the loop ends; the inner check shows that no strip
  // fixes the very parameter it is meant to vary.
  for (const fxhost::GalleryStrip& strip : fxhost::PlanGallery(table, rules))
    for (const fxhost::Setting& setting : strip.state) EXPECT_NE(setting.first, strip.parameter->index);
}

// Flintgale's rules as a host reads them, and its instance's visibility as the live
// panel follows it: all visible until the first poll, then hidden exactly what the
// rules silence, and shown again once the setting that silenced it changes.
TEST(ParameterVisibility, FollowsTheInstanceThroughItsEvents) {
  fxhost::PluginLibrary library(fxtest::kFlintgalePath);
  fxhost::PluginHost host(library);
  host.StartUp();
  std::ostringstream warnings;
  const std::vector<ParameterRule> rules = fxhost::ReadParameterRules(host, warnings);
  // An empty stream means that no line of the plug-in's own text was skipped.
  EXPECT_EQ(warnings.str(), "");
  // With no rules nothing would ever be silenced, and comparing the two lists after each step
  // would prove nothing.
  ASSERT_FALSE(rules.empty());
  const std::vector<ParameterInfo>& table = host.Parameters();

  fxtest::SharedGlContext();
  // Declared after the library and host, so it is destroyed before them, and after the shared
  // context has been set up.
  fxhost::HostInstance instance(host, {0, 0, 64, 36});
  fxhost::ParameterVisibility visibility(table.size());
  // Reads only what the visibility object holds, in table order, so the result can be compared
  // directly with the list from the rules.
  const auto hidden = [&] {
    std::vector<std::string> names;
    for (const ParameterInfo& p : table)
      if (!visibility.Visible(p.index)) names.push_back(p.name);
    return names;
  };
  // What the rules silence in the instance's values now.
  const auto silenced = [&] {
    // Worked out afresh from the instance's current values, without the visibility object, which
    // makes it an independent check on what polling has tracked.
    std::vector<float> values;
    for (const ParameterInfo& p : table) values.push_back(instance.GetParam(p.index));
    std::vector<std::string> names;
    for (const ParameterInfo& p : table)
      if (fxhost::SilencingRule(rules, table, values, p)) names.push_back(p.name);
    return names;
  };
  EXPECT_TRUE(hidden().empty());
  EXPECT_TRUE(visibility.Poll(instance));
  // The written-out list pins the state at the default values; comparing the two computed lists
  // alone would also pass if both were wrong in the same way.
  EXPECT_EQ(hidden(), (std::vector<std::string>{"Motion", "Motion_Sens", "Motion_Decay", "Debris", "Collide",
                                                "Ground", "Material", "Mask_Source", "Luma_Key"}));
  EXPECT_EQ(hidden(), silenced());
  EXPECT_FALSE(visibility.Poll(instance)) << "events are consumed";
  const struct {
    const char* parameter;
    float value;
  } steps[] = {{"Material", 3}, {"Debris", 0}, {"Scope", 1}, {"Mask_Source", 1}, {"Motion_Mode", 1}, {"Material", 0}};
  // The steps build on each other, as each value stays set for those after it. The last puts
  // Material back to 0 after the first set it to 3, so the lists are compared in both directions.
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.parameter) + " " + std::to_string(step.value));
    ASSERT_EQ(instance.SetParam(step.parameter, step.value), FF_SUCCESS);
    // The result is not checked, because a step need not change what is visible; only the hidden
    // set afterwards counts.
    visibility.Poll(instance);
    EXPECT_EQ(hidden(), silenced());
  }
}

}  // namespace
