#pragma once
// Optional framework features an effect constructor switches on before it
// calls SetupEffect: past frames, a reduced pre pass and memory passes.

#include "passes/HistoryRing.h"
#include "passes/MemoryPasses.h"
#include "passes/OptionalTargetSizes.h"

namespace fx {

using PreSettings = passes::PreSettings;
using StateSettings = passes::StateSettings;
using HistorySettings = passes::HistorySettings;

}  // namespace fx
