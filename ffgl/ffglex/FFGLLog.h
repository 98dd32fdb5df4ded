#pragma once
#include <string>

namespace ffglex {

// The plug-in's log path for shader compile and link errors.
void Log(const std::string& text);

}  // namespace ffglex
