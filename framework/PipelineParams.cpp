/*
 * Fills the pipeline's parameter pointers by looking up each fixed name in the plugin once.
 */
#include "framework/PipelineParams.h"

namespace fx {

void PipelineParams::Resolve(const ffglqs::Plugin& plugin) {
  // The pointers own nothing, so the plugin must keep its parameters alive for as long as the
  // pipeline reads them.
  const auto find = [&plugin](const char* name) { return plugin.GetParam(name).get(); };
  lumaKey = find("Luma_Key");
  scope = find("Scope");
  maskSource = find("Mask_Source");
  renderScale = find("Render_Scale");
  edgeSmooth = find("Edge_Smooth");
  motionMode = find("Motion_Mode");
  motion = find("Motion");
  motionSens = find("Motion_Sens");
  motionDecay = find("Motion_Decay");
  inertia = find("Inertia");
  delay = find("Delay");
  debris = find("Debris");
  material = find("Material");
  collide = find("Collide");
  ground = find("Ground");
}

}  // namespace fx
