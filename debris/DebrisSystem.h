#pragma once
// Debris: up to 96 pieces break off the effect's outline where the subject
// moves, fly, tumble, hit the body and the floor and melt away, each carrying
// the bit of picture it broke off from. Everything lives on the GPU.
//
// Per frame: Prepare before the main pass (true: the main pass draws into
// EffectTarget() instead of the output), then Run in the debris stage, which
// simulates, captures the atlas and composites into the host's framebuffer.

#include <array>
#include <cstdint>
#include <string>

#include "debris/DebrisTargets.h"
#include "debris/Materials.h"
#include "ffgl/ffglex/FFGLScreenQuad.h"
#include "ffgl/ffglex/FFGLShader.h"
#include "ffgl/ffglex/HostTarget.h"

namespace passes {
class PassDraw;
}

namespace debris {

// What the analysis of this frame hands the debris.
struct SceneFields {
  GLuint maskField;    // r mask, g small blur, b large blur
  GLuint motionField;  // r motion history; 0 when the effect has none
  GLuint physicsField; // rg body velocity
  float frameStep;     // seconds
  ffglex::HostTarget host;  // the picture goes there
};

class DebrisSystem {
 public:
  // In the host's GL context: the simulation, atlas and render programs.
  // With FX_DEBRIS_ALL_PIECES=1 every pixel visits all pieces instead of its
  // tile's list (the same picture, slower).
  bool Compile();
  // Deletes every program and target; the next run starts with all slots free.
  void Release();

  // True when the controls ask for debris and its targets are ready at the
  // internal render size: debris runs this frame.
  bool Prepare(const Controls& controls, const FrameSize& size);
  const ffglex::FFGLFBO& EffectTarget() const { return targets_.Effect(); }

  // The debris stage; does nothing in a frame Prepare turned down.
  void Run(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene);

  // Test hook: the stores the next frame reads (the state this frame wrote).
  GLuint CurrentTexture(Store store) const { return targets_.Current(store).GetTextureID(); }

 private:
  void BindPieces(passes::PassDraw& pass, int firstUnit) const;
  void Simulate(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene, float aspect, float seed);
  void CaptureAtlas(const ffglex::FFGLScreenQuad& quad, float aspect);
  void ListTiles(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene, float aspect);
  void Composite(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene, float aspect);
  // Each program with the locations of its uniforms, resolved once.
  struct SimulationProgram {
    ffglex::FFGLShader program;
    SimulationUniforms material{};
    GLint useMotion = -1, dt = -1, seed = -1, aspect = -1;
    bool Compile();
  };
  struct AtlasProgram {
    ffglex::FFGLShader program;
    GLint aspect = -1;
    bool Compile();
  };
  struct TileProgram {
    ffglex::FFGLShader program;
    RenderUniforms material{};
    GLint aspect = -1, lastDt = -1, viewSize = -1;
    bool Compile();
  };
  struct RenderProgram {
    ffglex::FFGLShader program;
    RenderUniforms material{};
    GLint viewOrigin = -1, aspect = -1, ptime = -1, lastDt = -1;
    bool Compile(const std::string& fragment);
  };

  void DrawComposite(const RenderProgram& render, const ffglex::FFGLScreenQuad& quad, const SceneFields& scene,
                     float aspect) const;

  SimulationProgram simulation_;
  AtlasProgram atlas_;
  std::array<RenderProgram, kShapeCount> render_;  // one per shape
  RenderProgram emptyTiles_;                        // pixels without pieces
  TileProgram tiles_;
  bool allPieces_ = false;
  DebrisTargets targets_;
  Controls controls_;
  bool active_ = false;
  std::uint32_t frames_ = 0;  // frames in which debris ran
  float clock_ = 0.0f;        // seconds of debris time, wrapped at 4096
};

}  // namespace debris
