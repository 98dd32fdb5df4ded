#pragma once
// The plug-in's log: shader compile and link errors and the like go to the host's
// log function when it gave one (SetLogCallback), else to the platform's log.

#include <string>

#include "ffgl/FFGL.h"

namespace ffglex {

void Log(const std::string& text);
// nullptr goes back to the platform's log.
void SetHostLog(FFLogCallback callback);

}  // namespace ffglex
