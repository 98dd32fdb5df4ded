#include "plugin/VELD_Flintgale.h"

#include "ffgl/ffglqs/ParamRange.h"

namespace plugin_glsl {
extern const char flintgale[];
}

VELD_Flintgale::VELD_Flintgale() {
  struct Row {
    const char* name;
    float min, max, defaultValue;
  };
  static constexpr Row kParams[] = {
      {"Density", 0.0f, 1.0f, 0.5f}, {"Speed", 0.0f, 3.0f, 0.5f},    {"Size", 0.01f, 0.2f, 0.05f},
      {"Rainbow", 0.0f, 1.0f, 0.7f}, {"Bg", 0.0f, 1.0f, 0.0f},       {"Volume_3D", 0.0f, 1.0f, 0.0f},
      {"Mix", 0.0f, 1.0f, 1.0f},
  };
  for (const Row& row : kParams)
    AddParam(ffglqs::ParamRange::Create(row.name, row.defaultValue, {row.min, row.max}));

  SetupEffect({plugin_glsl::flintgale, "plugin/glsl/flintgale.glsl"}, 1, 1, 2);
  SetParameterGroup("Shards", {"Density", "Speed", "Size", "Rainbow", "Bg"});
  SetParameterGroup("Look", {"Volume_3D"});
  SetParameterGroup("Output", {"Mix"});
  // The volume look shapes a keyed figure.
  constexpr float kScopePerson = 1;
  AddShowsHint("Volume_3D", "Scope", kScopePerson);
  // Debris flies among the shards, and the key shapes the figure under them: without
  // shards, the pieces and the figure stand out; motion reveal shows shards where
  // the figure moves, the more of them the better.
  for (const char* name : {"Debris", "Collide", "Ground", "Material", "Scope", "Mask_Source"})
    AddShowsHint(name, "Density", 0);
  AddShowsHint("Motion_Sens", "Density", 1);
}
