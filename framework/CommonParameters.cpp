/*
 * Appends the shared controls to an effect's parameter list, then labels the whole list for the
 * host. The order of the calls fixes each control's index, so inserting one moves all that follow.
 */
#include "framework/CommonParameters.h"

#include <algorithm>

#include "ffgl/ffglqs/ParamOption.h"
#include "ffgl/ffglqs/ParamRange.h"

namespace fx {
namespace {

using ffglqs::ParamOption;
using ffglqs::ParamRange;

void AddRange(ffglqs::Plugin& plugin, const char* name, float defaultValue, float max) {
  plugin.AddParam(ParamRange::Create(name, defaultValue, {0.0f, max}));
}

void AddMotionControls(ffglqs::Plugin& plugin) {
  plugin.AddParam(ParamOption::Create("Motion_Mode", {"No Motion", "Motion"}, 0));
  AddRange(plugin, "Motion", 1.0f, 1.0f);
  AddRange(plugin, "Motion_Sens", 0.6f, 1.0f);
  AddRange(plugin, "Motion_Decay", 0.92f, 0.99f);
}

}  // namespace

bool RegisterCommonParameters(ffglqs::Plugin& plugin, const CommonParameterChoice& choice) {
  // Asked before anything is added, since AddMotionControls registers a Motion_Sens itself.
  const bool addMotion = plugin.GetParam("Motion_Sens") == nullptr;
  if (addMotion) AddMotionControls(plugin);
  if (choice.make3D) AddRange(plugin, "Studio_3D", 0.0f, 1.0f);

  AddRange(plugin, "Debris", 0.35f, 1.0f);
  AddRange(plugin, "Collide", 1.0f, 1.0f);
  AddRange(plugin, "Ground", 1.0f, 1.0f);
  // The position in this list is the value the shader receives, Water being 5, so a new label
  // belongs at the end.
  plugin.AddParam(ParamOption::Create(
      "Material",
      {"None", "Auto", "Fragment", "Solid", "Leaf Paper", "Water", "Viscous", "Gas Fire", "Light",
       "Sparks", "Sand Dust", "Digital"},
      0));
  AddRange(plugin, "Edge_Smooth", 0.8f, 1.0f);
  AddRange(plugin, "Inertia", 1.0f, 2.0f);
  // Any preset other than 1 or 2 behaves like 0.
  const bool fullFrame = choice.defaultScope == 2;
  const bool lumaKey = choice.defaultScope == 1;
  // Preset 1 gives Person with Luma Key, 2 gives Full Frame with Alpha, and 7 gives Person with
  // Alpha.
  plugin.AddParam(ParamOption::Create("Scope", {"Full Frame", "Person"}, fullFrame ? 0 : 1));
  plugin.AddParam(
      ParamOption::Create("Mask_Source", {"Alpha (VobMatte)", "Luma Key"}, lumaKey ? 1 : 0));
  AddRange(plugin, "Luma_Key", 0.12f, 1.0f);
  plugin.AddParam(ParamOption::Create("Render_Scale", {"Auto", "Full", "75%", "50%"}, 0));

  // Runs after the last AddParam and from index 0, to cover the effect's own parameters. Only the
  // label changes: "Luma_Key" is shown as "Luma Key", while lookups and uniforms keep the
  // underscore.
  const auto& params = plugin.GetParams();
  for (FFUInt32 i = 0; i < params.size(); ++i) {
    std::string shown = params[i]->GetName();
    std::replace(shown.begin(), shown.end(), '_', ' ');
    plugin.SetParamDisplayName(i, shown);
  }
  return addMotion;
}

}  // namespace fx
