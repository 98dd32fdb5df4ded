#include "debris/DebrisShaders.h"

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
}  // namespace glsl

namespace {
constexpr char kVersion[] = "#version 410 core\n";
}

std::string SimulationShader() { return std::string(kVersion) + glsl::hash + glsl::simulation; }

std::string AtlasShader() { return std::string(kVersion) + glsl::atlas; }

std::string RenderShader(int shape, Visit visit) {
  std::string text = std::string(kVersion) + "#define FX_SHAPE " + std::to_string(shape) + "\n";
  if (visit != Visit::kAllPieces) text += visit == Visit::kListedTiles ? "#define FX_LISTED 1\n" : "#define FX_LISTED 0\n";
  return text + glsl::hash + glsl::piece_view + glsl::render +
         (visit == Visit::kAllPieces ? glsl::visit_all : glsl::visit_tiles);
}

std::string TileShader() { return std::string(kVersion) + glsl::piece_view + glsl::reach + glsl::tiles; }

}  // namespace debris
