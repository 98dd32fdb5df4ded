/*
 * Joins a version line, any defines and embedded GLSL chunks into each debris pass's fragment
 * text. The version line leads because GLSL lets only comments and white space precede it. Only
 * the render text varies, by shape, visit and the material table.
 */
#include "debris/DebrisShaders.h"

#include <algorithm>

#include "debris/Materials.h"

namespace debris {
namespace glsl {
extern const char hash[];
extern const char simulation[];
extern const char atlas[];
extern const char render[];
extern const char piece_view[];
extern const char visit_all[];
extern const char visit_tiles[];
extern const char tiles[];
extern const char reach[];
extern const char piece_look[];
extern const char looks[];
}  // namespace glsl

namespace {
constexpr char kVersion[] = "#version 410 core\n";
}

std::string SimulationShader() { return std::string(kVersion) + glsl::hash + glsl::simulation; }

std::string AtlasShader() { return std::string(kVersion) + glsl::atlas; }

std::string RenderShader(int shape, Visit visit) {
  // What the materials of this shape use: a program leaves out the rest.
  bool flutter = false, quant = false, lit = false;
  for (int row = 0; row < kMaterialCount; ++row) {
    const Material m = MaterialRow(row);
    // The clamp matches DebrisSystem::Shape(), so a row with shape -1 counts toward program 0, the
    // one that will draw it.
    if (std::clamp(m.mShape, 0, kShapeCount - 1) != shape) continue;
    flutter = flutter || m.mFlutW > 0.0f;
    quant = quant || m.mQuant > 0.5f;
    // Emissive share: the puff's is mAdditive, the mote's and the spark's 1, the others' 0.
    const float em = shape == 4 ? m.mAdditive : (shape == 5 || shape == 6) ? 1.0f : 0.0f;
    // One row below 0.5 sets it for the whole shape. Shapes 5 and 6 never do; shape 4 does if a
    // row's mAdditive is under 0.5.
    lit = lit || em < 0.5f;
  }
  std::string text = std::string(kVersion) + "#define FX_SHAPE " + std::to_string(shape) + "\n" +
                     "#define FX_FLUTTER " + (flutter ? "1" : "0") + "\n#define FX_QUANT " + (quant ? "1" : "0") +
                     "\n#define FX_LIT " + (lit ? "1" : "0") + "\n";
  // The plain loop gets visit_all and no FX_LISTED at all.
  if (visit != Visit::kAllPieces) text += visit == Visit::kListedTiles ? "#define FX_LISTED 1\n" : "#define FX_LISTED 0\n";
  return text + glsl::piece_look + glsl::render +
         (visit == Visit::kAllPieces ? glsl::visit_all : glsl::visit_tiles);
}

std::string LooksShader() {
  return std::string(kVersion) + glsl::hash + glsl::piece_view + glsl::piece_look + glsl::looks;
}

std::string TileShader() { return std::string(kVersion) + glsl::piece_view + glsl::reach + glsl::tiles; }

}  // namespace debris
