// The entry points a host resolves (FXGetParameterRules only hosts that know
// it). Compiled into each plug-in module so that they are the module's only
// exported symbols.

#include "ffgl/Dispatch.h"

FF_EXPORT FFMixed plugMain(FFUInt32 functionCode, FFMixed input, void* instanceID) {
  return ffgl::Dispatch(functionCode, input, instanceID);
}

FF_EXPORT void SetLogCallback(FFLogCallback callback) { ffgl::StoreLogCallback(callback); }

FF_EXPORT const char* FF_STDCALL FXGetParameterRules(void) { return ffgl::ParameterRulesText(); }
