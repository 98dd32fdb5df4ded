/*
 * Appends the shared controls to a plug-in's parameter list, then walks the finished list to set
 * display names and fill in missing groups. The effect's own parameters have to be registered
 * before this runs, since the last walk covers just what is in the list by then. The underscored
 * names given here are the keys that the parameter rules and GetParam look up.
 */
#include "framework/CommonParameters.h"

#include <algorithm>

#include "ffgl/ffglqs/ParamOption.h"
#include "ffgl/ffglqs/ParamRange.h"

namespace fx {
namespace {

using ffglqs::ParamOption;
using ffglqs::ParamRange;

// The sections of the host's panel the common parameters go in.
constexpr const char* kLook = "Look";
constexpr const char* kMotion = "Motion";
constexpr const char* kDebris = "Debris";
constexpr const char* kScope = "Scope";
constexpr const char* kOutput = "Output";

void Add(ffglqs::Plugin& plugin, std::shared_ptr<ffglqs::Param> param, const char* group) {
  plugin.AddParam(std::move(param));
  // The group is set by index, so the parameter has to be in the list first; it is then the last
  // one.
  plugin.SetParamGroup(plugin.GetNumParams() - 1, group);
}

void AddRange(ffglqs::Plugin& plugin, const char* name, float defaultValue, float max, const char* group) {
  Add(plugin, ParamRange::Create(name, defaultValue, {0.0f, max}), group);
}

void AddMotionControls(ffglqs::Plugin& plugin) {
  Add(plugin, ParamOption::Create("Motion_Mode", {"No Motion", "Motion"}, 0), kMotion);
  AddRange(plugin, "Motion", 1.0f, 1.0f, kMotion);
  AddRange(plugin, "Motion_Sens", 0.6f, 1.0f, kMotion);
  AddRange(plugin, "Motion_Decay", 0.92f, 0.99f, kMotion);
}

}  // namespace

bool RegisterCommonParameters(ffglqs::Plugin& plugin, const CommonParameterChoice& choice) {
  // Asked before anything is added, as the framework's own Motion_Sens would be found afterwards.
  // An effect that brings that one name gets none of the four motion controls, Motion_Mode
  // included.
  const bool addMotion = plugin.GetParam("Motion_Sens") == nullptr;
  if (addMotion) AddMotionControls(plugin);
  if (choice.make3D) AddRange(plugin, "Studio_3D", 0.0f, 1.0f, kLook);

  AddRange(plugin, "Debris", 0.35f, 1.0f, kDebris);
  AddRange(plugin, "Collide", 1.0f, 1.0f, kDebris);
  AddRange(plugin, "Ground", 1.0f, 1.0f, kDebris);
  Add(plugin,
      ParamOption::Create("Material",
                          {"None", "Auto", "Fragment", "Solid", "Leaf Paper", "Water", "Viscous", "Gas Fire",
                           "Light", "Sparks", "Sand Dust", "Digital"},
                          0),
      kDebris);
  AddRange(plugin, "Edge_Smooth", 0.8f, 1.0f, kLook);
  AddRange(plugin, "Inertia", 1.0f, 2.0f, kMotion);
  // Any preset other than 1 or 2 behaves like 0.
  const bool fullFrame = choice.defaultScope == 2;
  const bool lumaKey = choice.defaultScope == 1;
  // Preset 1 gives Person with Luma Key, 2 gives Full Frame with Alpha, and 0 gives Person with
  // Alpha.
  Add(plugin, ParamOption::Create("Scope", {"Full Frame", "Person"}, fullFrame ? 0 : 1), kScope);
  Add(plugin, ParamOption::Create("Mask_Source", {"Alpha (VobMatte)", "Luma Key"}, lumaKey ? 1 : 0), kScope);
  AddRange(plugin, "Luma_Key", 0.12f, 1.0f, kScope);
  Add(plugin, ParamOption::Create("Render_Scale", {"Auto", "Full", "75%", "50%"}, 0), kOutput);

  const auto& params = plugin.GetParams();
  for (FFUInt32 i = 0; i < params.size(); ++i) {
    std::string shown = params[i]->GetName();
    // Changes a copy: Motion_Sens is shown as "Motion Sens" but is still looked up with its
    // underscore.
    std::replace(shown.begin(), shown.end(), '_', ' ');
    plugin.SetParamDisplayName(i, shown);
    // The common parameters got their groups above, so this touches just the effect's ungrouped
    // ones.
    if (plugin.GetParamInfo(i)->group.empty()) plugin.SetParamGroup(i, choice.ownGroup);
  }
  return addMotion;
}

}  // namespace fx
