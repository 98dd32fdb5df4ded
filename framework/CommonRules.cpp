#include "framework/CommonRules.h"

namespace fx {
namespace {

using ffgl::ParameterRule;
using ffgl::RuleKind;

// Option values are element indices: Material None 0, Solid 3; Scope Full Frame 0,
// Person 1; Mask Source alpha 0, Luma Key 1; Motion Mode No Motion 0, Motion 1.
constexpr float kMaterialNone = 0, kMaterialSolid = 3;
constexpr float kFullFrame = 0, kPerson = 1;
constexpr float kAlphaMask = 0, kLumaKeyMask = 1;
constexpr float kNoMotion = 0, kMotion = 1;
// Debris runs only above this amount.
constexpr float kNoDebris = 0.001f;
// Debris takes a moment to break off, fly and land: after two seconds the pieces
// lie on the floor or have left the frame, which is what Collide and Ground change.
constexpr float kDebrisSeconds = 2;
// Worded with the setting in it, so that a host showing the reason needs no
// condition of its own beside it.
constexpr const char* kNoFigure = "no debris while Scope is Full Frame: it breaks off a figure";

ParameterRule Silent(const char* parameter, const char* other, float lo, float hi, const char* reason) {
  return {RuleKind::Silent, parameter, other, lo, hi, 0, reason};
}

ParameterRule Shows(const char* parameter, const char* other, float value, float seconds = 0) {
  return {RuleKind::Shows, parameter, other, value, value, seconds, ""};
}

}  // namespace

const std::vector<ParameterRule>& CommonParameterRules() {
  static const std::vector<ParameterRule> rules = {
      // Debris breaks off the outline of a keyed figure, so the whole frame as the
      // subject has none. Material is the master of the other debris controls:
      // without one there is no debris. Debris at 0 does not silence Material in
      // turn, or each could hide the other, and neither could be brought back.
      Silent("Material", "Scope", kFullFrame, kFullFrame, kNoFigure),
      Silent("Debris", "Scope", kFullFrame, kFullFrame, kNoFigure),
      Silent("Debris", "Material", kMaterialNone, kMaterialNone, "no debris until a Material is picked"),
      Silent("Collide", "Scope", kFullFrame, kFullFrame, kNoFigure),
      Silent("Collide", "Material", kMaterialNone, kMaterialNone, "no debris: Material is None"),
      Silent("Collide", "Debris", 0, kNoDebris, "no debris: Debris is 0"),
      Silent("Ground", "Scope", kFullFrame, kFullFrame, kNoFigure),
      Silent("Ground", "Material", kMaterialNone, kMaterialNone, "no debris: Material is None"),
      Silent("Ground", "Debris", 0, kNoDebris, "no debris: Debris is 0"),
      Silent("Motion", "Motion_Mode", kNoMotion, kNoMotion, "Motion Mode is No Motion"),
      Silent("Motion_Sens", "Motion_Mode", kNoMotion, kNoMotion, "Motion Mode is No Motion"),
      Silent("Motion_Decay", "Motion_Mode", kNoMotion, kNoMotion, "Motion Mode is No Motion"),
      Silent("Mask_Source", "Scope", kFullFrame, kFullFrame, "Scope is Full Frame: the whole picture is the subject"),
      Silent("Luma_Key", "Scope", kFullFrame, kFullFrame, "Scope is Full Frame: the whole picture is the subject"),
      Silent("Luma_Key", "Mask_Source", kAlphaMask, kAlphaMask, "Mask Source keys on the alpha, not the luma"),

      // Where each shows in a picture: motion reveal only in Motion Mode Motion;
      // debris breaks off a keyed figure, only with a material, and takes a moment
      // to fly; the key shapes the picture through Studio 3D's relief and shadow,
      // with Scope Person (and Scope itself most of all there: the full frame is one
      // flat surface, a figure stands out of it).
      Shows("Motion", "Motion_Mode", kMotion),
      Shows("Motion_Sens", "Motion_Mode", kMotion),
      Shows("Motion_Decay", "Motion_Mode", kMotion),
      Shows("Debris", "Scope", kPerson, kDebrisSeconds),
      Shows("Debris", "Material", kMaterialSolid, kDebrisSeconds),
      Shows("Collide", "Scope", kPerson, kDebrisSeconds),
      Shows("Collide", "Material", kMaterialSolid, kDebrisSeconds),
      Shows("Collide", "Debris", 1, kDebrisSeconds),
      Shows("Ground", "Scope", kPerson, kDebrisSeconds),
      Shows("Ground", "Material", kMaterialSolid, kDebrisSeconds),
      Shows("Ground", "Debris", 1, kDebrisSeconds),
      Shows("Material", "Scope", kPerson, kDebrisSeconds),
      Shows("Material", "Debris", 1, kDebrisSeconds),
      Shows("Scope", "Studio_3D", 1),
      Shows("Edge_Smooth", "Scope", kPerson),
      Shows("Edge_Smooth", "Studio_3D", 1),
      Shows("Mask_Source", "Scope", kPerson),
      Shows("Mask_Source", "Studio_3D", 1),
      Shows("Luma_Key", "Scope", kPerson),
      Shows("Luma_Key", "Mask_Source", kLumaKeyMask),
      Shows("Luma_Key", "Studio_3D", 1),
  };
  return rules;
}

}  // namespace fx
