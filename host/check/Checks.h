#pragma once
// What a careful host verifies about a plug-in, as a table the fxhost tool and the
// tests both run.

#include <iosfwd>
#include <string>
#include <vector>

#include "host/core/plugin/PluginHost.h"

namespace fxhost {

using Failures = std::vector<std::string>;

// An initialised plug-in; the GL context is current.
struct CheckContext {
  const PluginLibrary& library;
  const PluginHost& host;
};

struct Check {
  const char* name;
  void (*run)(const CheckContext&, Failures&);
};

const std::vector<Check>& AllChecks();

// Runs one check; an exception it throws becomes a failure.
Failures RunCheck(const Check& check, const CheckContext& context);

// Loads and initialises the plug-in, runs every check, prints "PASS name" or
// "FAIL name: details" per check. Needs a current GL context (GlContext). True if all pass.
bool RunChecks(const std::string& pluginPath, std::ostream& out);

}  // namespace fxhost
