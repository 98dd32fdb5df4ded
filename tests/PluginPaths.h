#pragma once
// Plug-in modules built alongside the tests.

namespace fxtest {

inline constexpr const char* kFlintgalePath = FX_PLUGIN_PATH;
inline constexpr const char* kProbePath = FX_PROBE_PATH;
inline constexpr const char* kBrokenPath = FX_BROKEN_PATH;
inline constexpr const char* kFieldsPath = FX_FIELDS_PATH;
inline constexpr const char* kMotionPath = FX_MOTION_PATH;
inline constexpr const char* kOptionalPath = FX_OPTIONAL_PATH;
inline constexpr const char* kEchoPath = FX_ECHO_PATH;
inline constexpr const char* kEchoPaintPath = FX_ECHO_PAINT_PATH;  // the example effect
inline constexpr const char* kBrandHooksPath = FX_BRAND_HOOKS_PATH;
inline constexpr const char* kPassInputsPath = FX_PASS_INPUTS_PATH;
inline constexpr const char* kTitleCardPath = FX_TITLE_CARD_PATH;
// Its zero-initialised data reaches 64 MiB past the end of its file.
inline constexpr const char* kBigStaticsPath = FX_BIG_STATICS_PATH;

}  // namespace fxtest
