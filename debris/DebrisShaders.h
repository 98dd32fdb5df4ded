#pragma once
// The debris passes' fragment texts, composed from the embedded .glsl files.

#include <string>

namespace debris {

std::string SimulationShader();
std::string AtlasShader();
// `allPieces`: every pixel visits all 96 pieces; otherwise only those its
// tile lists (the same picture, much faster).
std::string RenderShader(bool allPieces);
std::string TileShader();

}  // namespace debris
