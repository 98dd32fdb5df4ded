/*
 * Runs a fixed table of checks against one plug-in and prints a PASS or FAIL line for what it
 * reports. RunChecks loads and initialises the plug-in, then passes one shared context to each
 * check in table order, and deinitialises after the last. RunCheck turns exceptions into failures,
 * so a check that stops does not keep later ones from running. Checks that fail with the same
 * single message as the first one stopped are folded into a count, which is printed before
 * DEINITIALISE.
 */
#include "host/check/Checks.h"

#include <ostream>
#include <string_view>

#include "host/check/CheckSupport.h"
#include "host/core/base/HostError.h"

namespace fxhost {
namespace {

constexpr std::size_t kShownFailures = 6;

// Joins the first kShownFailures messages and counts the rest: 8 failures give six messages and ";
// and 2 more", while exactly 6 give no tail.
std::string Summary(const Failures& failures) {
  std::string text;
  for (std::size_t i = 0; i < failures.size() && i < kShownFailures; ++i) text += (i ? "; " : "") + failures[i];
  if (failures.size() > kShownFailures)
    text += "; and " + std::to_string(failures.size() - kShownFailures) + " more";
  return text;
}

constexpr std::string_view kStopped = "stopped: ";

// What a check's one failure says, without "stopped: ": a plug-in that cannot make
// an instance stops every later check that needs one the same way.
std::string OnlyFailure(const Failures& failures) {
  // With no failure, or with several, the answer is empty, so such a check is not folded into the
  // count and gets its own line.
  if (failures.size() != 1) return {};
  const std::string& failure = failures.front();
  // A message a check adds itself has no prefix and passes through unchanged, so it can equal one
  // that came from an exception with the same text.
  return failure.rfind(kStopped, 0) == 0 ? failure.substr(kStopped.size()) : failure;
}

bool Report(std::ostream& out, const char* name, const Failures& failures) {
  if (failures.empty()) out << "PASS " << name << "\n";
  else out << "FAIL " << name << ": " << Summary(failures) << "\n";
  return failures.empty();
}

}  // namespace

const std::vector<Check>& AllChecks() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const std::vector<Check> checks = {
      {"gl state after INSTANTIATE_GL", CheckStateAfterInstantiate},
      {"INSTANTIATE_GL from a dirty host state", CheckInstantiateFromDirtyState},
      {"a host that leaves its own state renders the same and gets it back", CheckHostLeavesItsState},
      {"gl state after PROCESS_OPENGL", CheckStateAfterProcess},
      {"output fills the host viewport and nothing else", CheckOutputInsideViewport},
      {"RESIZE then render", CheckResize},
      {"gl state after DEINSTANTIATE_GL", CheckStateAfterDeinstantiate},
      {"two instances at different sizes", CheckTwoInstances},
      {"steady frames create and delete no GL objects", CheckSteadyFramesMakeNoObjects},
      {"instance churn leaves no GL objects", CheckInstanceChurn},
      {"frame without an input is refused", CheckFrameWithoutInput},
      {"bad input textures are refused", CheckBadInputTextures},
      {"bad instance ids are refused", CheckBadInstanceIds},
      {"out-of-range parameter index is refused", CheckBadParameterIndex},
      {"NaN and infinity are refused", CheckNonFiniteValues},
      {"NULL pointers are refused", CheckNullPointers},
      {"absurd viewports are refused, zero ones do no harm", CheckBadViewports},
      {"option value beyond its labels reads back 0", CheckOptionBeyondLabels},
      {"retired and unknown codes answer FF_FAIL", CheckRetiredCodes},
      {"text and file parameters describe themselves", CheckTextParameterMetadata},
      {"text and file parameters copy any string and keep rendering", CheckHostileTexts},
      {"every parameter has a group", CheckEveryParameterHasAGroup},
      {"visibility events arrive only after the host asked for them", CheckVisibilityEventsOnlyWhenAsked},
      {"each hidden parameter can be shown by changing visible ones", CheckHiddenParametersCanBeShown},
      {"GET_THUMBNAIL: the size, then a whole picture; no request or a small buffer fails", CheckThumbnail},
  };
  return checks;
}

Failures RunCheck(const Check& check, const CheckContext& context) {
  Failures failures;
  try {
    // Failures added before an exception stay in the list, and the "stopped: " entry follows them.
    check.run(context, failures);
  } catch (const std::exception& e) {
    failures.push_back(std::string("stopped: ") + e.what());
  }
  return failures;
}

bool RunChecks(const std::string& pluginPath, std::ostream& out) {
  try {
    PluginLibrary library(pluginPath);
    PluginHost host(library);
    Failures loadFailures;
    const PluginInfo info = host.Info();
    // A wrong major version is only recorded; the checks still run, and the result is false in the
    // end.
    if (info.apiMajor != 2) loadFailures.push_back("API major version " + std::to_string(info.apiMajor) + ", expected 2");
    host.Initialise();
    // The answer is dropped: the call is made here so that a HostError it throws ends the run
    // before the first check.
    host.Parameters();
    bool allPassed = Report(out, "load, GET_INFO, INITIALISE_V2, metadata", loadFailures);
    const CheckContext context{library, host};
    // The first check stopped by an exception is reported whole; later checks with
    // the same one failure are counted in a line after the rest.
    std::string firstStop;
    int stoppedAlike = 0;
    for (const Check& check : AllChecks()) {
      const Failures failures = RunCheck(check, context);
      const std::string only = OnlyFailure(failures);
      // Without the test for an empty firstStop, a passing check, whose OnlyFailure is also empty,
      // would count as stopped.
      if (!firstStop.empty() && only == firstStop) {
        ++stoppedAlike;
        allPassed = false;
        continue;
      }
      // Only a failure with the "stopped: " prefix can become the pattern, and once set it is not
      // replaced.
      if (firstStop.empty() && failures.size() == 1 && failures.front().rfind(kStopped, 0) == 0) firstStop = only;
      // The &= still calls Report after an earlier failure; a short-circuiting && with allPassed
      // first would leave later checks unprinted.
      allPassed &= Report(out, check.name, failures);
    }
    // Only the text before the first ": " is repeated, so "A failed: reason" becomes "A failed"; a
    // message without one is printed whole.
    if (stoppedAlike)
      out << "FAIL " << stoppedAlike << " later checks stopped the same way: " << firstStop.substr(0, firstStop.find(": "))
          << "\n";
    Failures deinitialise;
    ExpectResult(deinitialise, host.Deinitialise(), FF_SUCCESS, "DEINITIALISE");
    allPassed &= Report(out, "DEINITIALISE", deinitialise);
    return allPassed;
  } catch (const HostError& e) {
    Report(out, "load, GET_INFO, INITIALISE_V2, metadata", {e.what()});
    return false;
  }
}

}  // namespace fxhost
