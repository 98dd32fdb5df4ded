#pragma once
// Debris: up to 96 pieces break off the effect's outline where the subject
// moves, fly, tumble, hit the body and the floor and melt away, each carrying
// the bit of picture it broke off from. Everything lives on the GPU.
//
// Per frame: Prepare before the main pass (true: the main pass draws into
// EffectTarget() instead of the output), then Run in the debris stage, which
// simulates, captures the atlas, works out each piece's look apart from the
// pixel and composites into the host's framebuffer.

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
  // Reads the switches; compiles nothing. The programs are made when a frame
  // first asks for debris: the simulation, atlas, looks and tile programs and
  // the render program of the material's shape; another shape's when a
  // material with it is chosen. With FX_DEBRIS_ALL_PIECES=1 every pixel visits
  // all pieces instead of its tile's list (the same picture, slower).
  void Init();
  // Deletes every program and target; the next run starts with all slots free.
  void Release();

  // True when the controls ask for debris, its programs are linked and its
  // targets are ready at the internal render size: debris runs this frame.
  // Where the driver links in the background, debris sits out the frames until
  // its programs are linked (as if it were off), so no frame waits for a link;
  // FX_DEBRIS_WAIT_FOR_LINK=1 makes the first frame wait instead (renders that
  // must not depend on the driver's timing). A program that fails switches
  // debris off for this instance, with one message to the log.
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
  void WorkOutLooks(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene, float aspect);
  void ListTiles(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene, float aspect);
  void Composite(const ffglex::FFGLScreenQuad& quad, const SceneFields& scene, float aspect);
  // Each program with the locations of its uniforms, resolved once. Start
  // begins compiling; Finish waits for the link and resolves.
  struct SimulationProgram {
    ffglex::FFGLShader program;
    SimulationUniforms material{};
    GLint useMotion = -1, dt = -1, seed = -1, aspect = -1;
    void Start();
    bool Finish();
  };
  struct AtlasProgram {
    ffglex::FFGLShader program;
    GLint aspect = -1;
    void Start();
    bool Finish();
  };
  struct LooksProgram {
    ffglex::FFGLShader program;
    RenderUniforms material{};
    GLint aspect = -1, lastDt = -1, ptime = -1, pieceShape = -1;
    void Start();
    bool Finish();
  };
  struct TileProgram {
    ffglex::FFGLShader program;
    RenderUniforms material{};
    GLint aspect = -1, lastDt = -1, viewSize = -1, pieceShape = -1;
    void Start();
    bool Finish();
  };
  struct RenderProgram {
    ffglex::FFGLShader program;
    RenderUniforms material{};
    GLint viewOrigin = -1, aspect = -1;
    void Start(const std::string& fragment);
    bool Finish();
  };

  int Shape() const;  // the render program of the chosen material
  // Starts what the chosen material needs and is not started; true when all of
  // it is linked.
  bool ProgramsReady();

  void DrawComposite(const RenderProgram& render, const ffglex::FFGLScreenQuad& quad, const SceneFields& scene,
                     float aspect) const;

  SimulationProgram simulation_;
  AtlasProgram atlas_;
  LooksProgram looks_;
  std::array<RenderProgram, kShapeCount> render_;  // one per shape
  RenderProgram emptyTiles_;                        // pixels without pieces
  TileProgram tiles_;
  bool allPieces_ = false;
  bool waitForLinks_ = false;
  bool programsFailed_ = false;  // until Release
  DebrisTargets targets_;
  Controls controls_;
  bool active_ = false;
  std::uint32_t frames_ = 0;  // frames in which debris ran
  float clock_ = 0.0f;        // seconds of debris time, wrapped at 4096
};

}  // namespace debris
