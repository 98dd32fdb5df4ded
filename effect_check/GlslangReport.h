#pragma once
// glslangValidator's report on one assembled pass, in the form compilers give
// errors: "<file>:<line>: error: <message>", the file and line the effect's
// author wrote (or the framework's), so an editor or IDE can jump there.

#include <string>
#include <string_view>
#include <vector>

namespace fx {

// The report's ERROR and WARNING lines for `shaderText`, rewritten; its summary
// lines are left out.
std::vector<std::string> CompilerStyleReport(std::string_view shaderText, std::string_view glslangOutput);

}  // namespace fx
