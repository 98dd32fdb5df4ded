/*
 * Runs debris as a chain of full-screen passes that keep the pieces' state in textures. Prepare
 * settles whether this frame has debris and brings the programs and targets up; Run does nothing
 * unless it said yes. In Run the order is fixed: the simulation and atlas passes write the Next
 * stores, Flip makes those current, and the looks, tile and composite passes then read the new
 * state through Current. Programs are started together and finished later, so a driver that links
 * in the background can work on them meanwhile.
 */
#include "debris/DebrisSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "debris/DebrisShaders.h"
#include "ffgl/ffglex/FFGLLog.h"
#include "passes/PassProgram.h"
#include "passes/PassDraw.h"
#include "platform/Platform.h"

namespace debris {

void DebrisSystem::SimulationProgram::Start() { passes::StartPass(program, SimulationShader()); }

bool DebrisSystem::SimulationProgram::Finish() {
  // The numbers are texture units and must agree with the Bind calls in Simulate. s3Tex sits apart
  // from the other states, on 7, after the three fields.
  if (!passes::FinishPass(program, {{"fxTex", 0}, {"s0Tex", 1}, {"s1Tex", 2}, {"s2Tex", 3}, {"physTex", 4},
                                    {"fieldTex", 5}, {"motionTex", 6}, {"s3Tex", 7}}))
    return false;
  material = program.UniformLocations(kSimulationUniformNames);
  useMotion = program.UniformLocation("useMotion");
  dt = program.UniformLocation("dt");
  seed = program.UniformLocation("seed");
  aspect = program.UniformLocation("aspect");
  return true;
}

void DebrisSystem::AtlasProgram::Start() { passes::StartPass(program, AtlasShader()); }

bool DebrisSystem::AtlasProgram::Finish() {
  if (!passes::FinishPass(program, {{"fxTex", 0}, {"prevAtlas", 1}, {"s0Tex", 2}, {"s2Tex", 3}})) return false;
  aspect = program.UniformLocation("aspect");
  return true;
}

void DebrisSystem::LooksProgram::Start() { passes::StartPass(program, LooksShader()); }

bool DebrisSystem::LooksProgram::Finish() {
  // The states take units 2 to 5 because WorkOutLooks calls BindPieces with a first unit of 2.
  // TileProgram relies on the same layout.
  if (!passes::FinishPass(program, {{"atlasTex", 1}, {"s0Tex", 2}, {"s1Tex", 3}, {"s2Tex", 4}, {"s3Tex", 5}}))
    return false;
  material = program.UniformLocations(kRenderUniformNames);
  aspect = program.UniformLocation("aspect");
  lastDt = program.UniformLocation("lastDt");
  ptime = program.UniformLocation("ptime");
  pieceShape = program.UniformLocation("pieceShape");
  return true;
}

void DebrisSystem::TileProgram::Start() { passes::StartPass(program, TileShader()); }

bool DebrisSystem::TileProgram::Finish() {
  if (!passes::FinishPass(program, {{"s0Tex", 2}, {"s1Tex", 3}, {"s2Tex", 4}, {"s3Tex", 5}})) return false;
  material = program.UniformLocations(kRenderUniformNames);
  aspect = program.UniformLocation("aspect");
  lastDt = program.UniformLocation("lastDt");
  viewSize = program.UniformLocation("viewSize");
  pieceShape = program.UniformLocation("pieceShape");
  return true;
}

void DebrisSystem::RenderProgram::Start(const std::string& fragment) { passes::StartPass(program, fragment); }

bool DebrisSystem::RenderProgram::Finish() {
  // Unit 6 is filled by DrawComposite only when tile lists are in use.
  if (!passes::FinishPass(program, {{"fxTex", 0}, {"atlasTex", 1}, {"looksTex", 2}, {"tileTex", 6}})) return false;
  material = program.UniformLocations(kRenderUniformNames);
  viewOrigin = program.UniformLocation("viewOrigin");
  aspect = program.UniformLocation("aspect");
  return true;
}

namespace {

bool Switch(const char* name) {
  // Unset, empty and exactly "0" mean off. Other text turns the switch on, even "false" or "00".
  const auto value = platform::GetEnv(name);
  return value && !value->empty() && *value != "0";
}

}  // namespace

void DebrisSystem::Init() {
  allPieces_ = Switch("FX_DEBRIS_ALL_PIECES");
  // Without parallel compilation there is no background link to poll, so the frame that needs a
  // program waits for it.
  waitForLinks_ = Switch("FX_DEBRIS_WAIT_FOR_LINK") || !ffglex::ParallelCompileAvailable();
}

// Clearing programsFailed_ lets a later Prepare try the programs again. frames_ and clock_ keep
// their values, so the seed and debris time carry on.
void DebrisSystem::Release() {
  simulation_.program.FreeGLResources();
  for (auto& render : render_) render.program.FreeGLResources();
  atlas_.program.FreeGLResources();
  looks_.program.FreeGLResources();
  tiles_.program.FreeGLResources();
  emptyTiles_.program.FreeGLResources();
  targets_.Release();
  programsFailed_ = false;
  active_ = false;
}

// The clamp keeps the result a valid index into render_ whatever the material table holds.
int DebrisSystem::Shape() const { return std::clamp(MaterialRow(controls_.row).mShape, 0, kShapeCount - 1); }

bool DebrisSystem::ProgramsReady() {
  // A failure is final until Release; otherwise a broken shader would be compiled and logged again
  // on later frames.
  if (programsFailed_) return false;
  RenderProgram& render = render_[static_cast<std::size_t>(Shape())];
  // The simulation program answers for the whole group, since these are always started together.
  if (!simulation_.program.Started()) {
    simulation_.Start();
    atlas_.Start();
    looks_.Start();
    if (!allPieces_) {
      tiles_.Start();
      // One program for pixels without pieces serves every material, so it is built with shape 0
      // whatever shape is chosen.
      emptyTiles_.Start(RenderShader(0, Visit::kEmptyTiles));
    }
  }
  // Render programs start per shape on first use. Choosing a material with a new shape can
  // therefore pause debris until that one program links.
  if (!render.program.Started()) render.Start(RenderShader(Shape(), allPieces_ ? Visit::kAllPieces : Visit::kListedTiles));

  // Debris sits this frame out while the driver still links in the background.
  std::array<ffglex::FFGLShader*, 6> needed = {&simulation_.program, &atlas_.program, &looks_.program,
                                               &render.program, nullptr, nullptr};
  // With the plain loop the last two entries stay null and the loop below skips them.
  if (!allPieces_) needed[4] = &tiles_.program, needed[5] = &emptyTiles_.program;
  // Polling comes after all the starts, so one slow link does not delay the start of another.
  // Programs that are already ready are not polled again.
  for (const ffglex::FFGLShader* program : needed)
    if (program && !program->IsReady() && !waitForLinks_ && !program->LinkFinished()) return false;

  // IsReady short-circuits Finish, so a finished program does not look its uniform locations up
  // again on later frames.
  const auto finish = [](ffglex::FFGLShader& program, auto& pass) { return program.IsReady() || pass.Finish(); };
  const bool linked = finish(simulation_.program, simulation_) && finish(atlas_.program, atlas_) &&
                      finish(looks_.program, looks_) && finish(render.program, render) &&
                      (allPieces_ || (finish(tiles_.program, tiles_) && finish(emptyTiles_.program, emptyTiles_)));
  if (!linked) {
    ffglex::Log("Debris is off for this instance: a debris program did not compile or link.");
    // Release clears programsFailed_, so the flag has to be set after it. In the other order the
    // next frame would try the failed programs again.
    Release();
    programsFailed_ = true;
  }
  return linked;
}

bool DebrisSystem::Prepare(const Controls& controls, const FrameSize& size) {
  controls_ = controls;
  // controls_ must be stored before this, as ProgramsReady picks the shape from its row. The order
  // of the tests means nothing compiles until debris is asked for, and targets are not prepared
  // until the programs are linked.
  active_ = controls_.Requested() && ProgramsReady() && targets_.Prepare(size, !allPieces_);
  return active_;
}

void DebrisSystem::Run(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene) {
  if (!active_) return;
  const ffglex::FFGLFBO& effect = targets_.Effect();
  // The fallback, about 16:9, avoids dividing by a zero height.
  const float aspect = effect.GetHeight() > 0
                           ? static_cast<float>(effect.GetWidth()) / static_cast<float>(effect.GetHeight())
                           : 1.7778f;
  ++frames_;
  // Wrapping keeps the float fine enough to add small steps: just below 4096 its spacing is about
  // 0.00024 s. For example, 4095.99 plus 0.02 becomes about 0.01.
  clock_ = std::fmod(clock_ + scene.frameStep, 4096.0f);
  // The modulo bounds the seed, so its fraction keeps its precision: frame 1 gives 1.61803, the
  // largest is about 6164, and the series repeats after 9973 debris frames.
  const float seed = static_cast<float>(frames_ % 9973u) * 0.61803f + 1.0f;

  Simulate(quad, scene, aspect, seed);
  CaptureAtlas(quad, aspect);
  // Must come after both writers and before the readers below. Earlier, CaptureAtlas would take
  // the old state for the new one; later, the picture would lag a frame behind.
  targets_.Flip();
  WorkOutLooks(quad, scene, aspect);
  if (!allPieces_) ListTiles(quad, scene, aspect);
  Composite(quad, scene, aspect);
}

void DebrisSystem::Simulate(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene, float aspect,
                            float seed) {
  const bool motion = scene.motionField != 0;
  const Material material = MaterialRow(controls_.row);
  // One evaluation of the update, into the four next stores.
  const passes::MultiTargetFramebuffer& out = targets_.NextStates();
  passes::PassDraw pass(out.GetGLID(), out.GetWidth(), out.GetHeight(), simulation_.program);
  pass.Bind(0, targets_.Effect().GetTextureID());
  pass.Bind(1, targets_.Current(kState0).GetTextureID());
  pass.Bind(2, targets_.Current(kState1).GetTextureID());
  pass.Bind(3, targets_.Current(kState2).GetTextureID());
  pass.Bind(4, scene.physicsField);
  pass.Bind(5, scene.maskField);
  // With no motion field the mask fills the unit, so the sampler still has a texture, and
  // useMotion is set to 0.
  pass.Bind(6, motion ? scene.motionField : scene.maskField);
  pass.Bind(7, targets_.Current(kState3).GetTextureID());
  using ffglex::FFGLShader;
  FFGLShader::Set(simulation_.useMotion, motion ? 1.0f : 0.0f);
  FFGLShader::Set(simulation_.dt, scene.frameStep);
  FFGLShader::Set(simulation_.seed, seed);
  FFGLShader::Set(simulation_.aspect, aspect);
  SetSimulationUniforms(simulation_.material, material, controls_);
  pass.Draw(quad);
}

void DebrisSystem::CaptureAtlas(const ffglex::FFGLScreenQuad& quad, float aspect) {
  passes::PassDraw pass(targets_.Next(kAtlas), atlas_.program);
  pass.Bind(0, targets_.Effect().GetTextureID());
  pass.Bind(1, targets_.Current(kAtlas).GetTextureID());
  // The flip has not happened yet, so this frame's pieces are in Next while the previous atlas is
  // in Current. Reading the atlas being written would be a feedback loop, which GL leaves
  // undefined.
  pass.Bind(2, targets_.Next(kState0).GetTextureID());
  pass.Bind(3, targets_.Next(kState2).GetTextureID());
  ffglex::FFGLShader::Set(atlas_.aspect, aspect);
  pass.Draw(quad);
}

// s0..s3 of this frame's new state on four units from `firstUnit`.
void DebrisSystem::BindPieces(passes::PassDraw& pass, int firstUnit) const {
  // The store's value is the unit offset: with firstUnit 2, kState3 lands on 5, where the looks
  // and tile programs expect s3Tex.
  for (const Store store : {kState0, kState1, kState2, kState3})
    pass.Bind(firstUnit + store, targets_.Current(store).GetTextureID());
}

// What the render pass needs of each piece of this frame's new state, apart
// from the pixel.
void DebrisSystem::WorkOutLooks(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene, float aspect) {
  passes::PassDraw pass(targets_.Looks(), looks_.program);
  pass.Bind(1, targets_.Current(kAtlas).GetTextureID());
  BindPieces(pass, 2);
  using ffglex::FFGLShader;
  FFGLShader::Set(looks_.aspect, aspect);
  FFGLShader::Set(looks_.lastDt, scene.frameStep);
  FFGLShader::Set(looks_.ptime, clock_);
  FFGLShader::Set(looks_.pieceShape, Shape());
  SetRenderUniforms(looks_.material, MaterialRow(controls_.row));
  pass.Draw(quad);
}

// The pieces in this frame's new state that may touch each output tile.
void DebrisSystem::ListTiles(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene, float aspect) {
  passes::PassDraw pass(targets_.Tiles(), tiles_.program);
  BindPieces(pass, 2);
  using ffglex::FFGLShader;
  FFGLShader::Set(tiles_.aspect, aspect);
  FFGLShader::Set(tiles_.lastDt, scene.frameStep);
  // The size is that of the host's viewport, not of the internal render target, because the tiles
  // divide the output picture.
  FFGLShader::Set(tiles_.viewSize, static_cast<float>(scene.host.viewport[2]),
                  static_cast<float>(scene.host.viewport[3]));
  FFGLShader::Set(tiles_.pieceShape, Shape());
  SetRenderUniforms(tiles_.material, MaterialRow(controls_.row));
  pass.Draw(quad);
}

void DebrisSystem::Composite(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene, float aspect) {
  // DrawComposite gives PassDraw a program but no target, so the host's framebuffer has to be
  // bound first.
  scene.host.Bind();
  // The two tile programs split the pixels between them, so both draws are needed for a full
  // picture. The plain loop covers every pixel with the second draw alone.
  if (!allPieces_) DrawComposite(emptyTiles_, quad, scene, aspect);
  DrawComposite(render_[static_cast<std::size_t>(Shape())], quad, scene, aspect);
}

// Into the host's framebuffer at its viewport.
void DebrisSystem::DrawComposite(const RenderProgram& render, const ffglex::FFGLScreenQuad& quad,
                                 const SceneFields& scene, float aspect) const {
  using ffglex::FFGLShader;
  passes::PassDraw pass(render.program);
  pass.Bind(0, targets_.Effect().GetTextureID());
  pass.Bind(1, targets_.Current(kAtlas).GetTextureID());
  pass.Bind(2, targets_.Looks().GetTextureID());
  if (!allPieces_) {
    pass.Bind(6, targets_.Tiles().GetTextureID());
    // Window coordinates count from the framebuffer's corner, so a viewport that starts at, say,
    // (100, 50) needs this offset to find its tiles.
    FFGLShader::Set(render.viewOrigin, static_cast<float>(scene.host.viewport[0]),
                    static_cast<float>(scene.host.viewport[1]));
  }
  FFGLShader::Set(render.aspect, aspect);
  SetRenderUniforms(render.material, MaterialRow(controls_.row));
  pass.Draw(quad);
}

}  // namespace debris
