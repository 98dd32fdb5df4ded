/*
 * Stores parameter records in a vector whose positions serve as the indices passed to the lookups
 * and setters.
 */
#include "ffgl/CFFGLPluginManager.h"

const ParamInfo* CFFGLPluginManager::GetParamInfo(FFUInt32 index) const {
  // A later AddParamInfo may reallocate the vector and leave this pointer dangling.
  return index < params_.size() ? &params_[index] : nullptr;
}

FFUInt32 CFFGLPluginManager::AddParamInfo(ParamInfo info) {
  params_.push_back(std::move(info));
  return static_cast<FFUInt32>(params_.size() - 1);
}

void CFFGLPluginManager::SetParamDisplayName(FFUInt32 index, std::string displayName) {
  // An unknown index is silently ignored.
  if (index < params_.size()) params_[index].displayName = std::move(displayName);
}

void CFFGLPluginManager::SetParamGroup(FFUInt32 index, std::string group) {
  if (index < params_.size()) params_[index].group = std::move(group);
}
