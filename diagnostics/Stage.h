#pragma once
// The stages of a frame, in the order the pipeline runs them, with the names the
// diagnostics print.

#include <array>

namespace diagnostics {

enum class Stage { Stab, Fields, Hist, Pre, State, Main, Blit, Debris };

inline constexpr int kStageCount = 8;
inline constexpr std::array<const char*, kStageCount> kStageNames = {"stab", "fields", "hist", "pre",
                                                                     "state", "main", "blit", "debris"};

}  // namespace diagnostics
