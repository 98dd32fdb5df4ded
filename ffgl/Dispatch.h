#pragma once
// Answers every plugMain call. Exported by each plug-in through PlugMain.cpp.

#include "ffgl/FFGL.h"

namespace ffgl {

FFMixed Dispatch(FFUInt32 functionCode, FFMixed input, void* instanceID);
void StoreLogCallback(FFLogCallback callback);
// FXGetParameterRules: the plug-in's parameter rules as text (ParameterRules.h);
// never NULL, valid while the library is loaded.
const char* ParameterRulesText();

// Test hook: while on, every call that has found the instance (or description)
// it works on says "in flight: <function code>" through the plug-in's log before
// it goes on, so that a test host's log function can hold it there while another
// thread releases that instance (or deinitialises the library).
void AnnounceCallsInFlightForTesting(bool on);

}  // namespace ffgl
