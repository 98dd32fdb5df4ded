#pragma once
// Answers every plugMain call. Exported by each plug-in through PlugMain.cpp.

#include "ffgl/FFGL.h"

namespace ffgl {

FFMixed Dispatch(FFUInt32 functionCode, FFMixed input, void* instanceID);
void StoreLogCallback(FFLogCallback callback);

}  // namespace ffgl
