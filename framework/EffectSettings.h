#pragma once
// Optional framework features an effect constructor switches on before it
// calls SetupEffect.

namespace fx {

struct PreSettings {
  float scale = 0.5f;           // of the internal render size
  int gridWidth = 0;            // a fixed grid, in texels, with 32-bit float channels
  int gridHeight = 0;
  int pixelBudget = 1036800;    // area cap (never below 4096)
};

struct StateSettings {
  float scale = 1.0f;  // of the host viewport
  int iterations = 1;  // memory passes per frame
};

struct HistorySettings {
  int frames = 0;          // 1 to 4 past frames
  float scale = 0.5f;      // of the host viewport
  float interval = 0.1f;   // seconds between captures, unless the effect has a Delay parameter
};

}  // namespace fx
