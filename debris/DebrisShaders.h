#pragma once
// The debris passes' fragment texts, composed from the embedded .glsl files.

#include <string>

namespace debris {

std::string SimulationShader();
std::string AtlasShader();
// Which pixels a render program draws and which pieces it visits there.
enum class Visit {
  kAllPieces,    // every pixel, all 96 pieces: the plain loop
  kListedTiles,  // pixels whose tile lists pieces, those pieces only
  kEmptyTiles,   // the other pixels: the effect output and the floor shadow
};

// The render pass for one shape (0..8). The two tile programs together draw
// the same picture as the plain loop, much faster.
std::string RenderShader(int shape, Visit visit);
// What each piece looks like this frame, apart from the pixel: the render
// programs read it instead of working it out for every pixel.
std::string LooksShader();
std::string TileShader();

}  // namespace debris
