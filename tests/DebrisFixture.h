#pragma once
// The test effect with debris: reads and seeds the 96 pieces and the atlas
// through the GL names the effect publishes after each frame (the stores the
// next frame reads).

#include <GL/glew.h>

#include <array>
#include <string>
#include <vector>

#include "tests/FieldsFixture.h"

namespace fxtest {

// One piece as the four 96 x 1 state textures hold it.
struct Piece {
  float x = 0, y = 0, vx = 0, vy = 0;               // uv, uv per second
  float life = 0, gravity = 0, angle = 0, spin = 0;  // 0 life: a free slot
  float size = 0, phase = 0, spawned = 0, lifeFactor = 0;
  float z = 0, vz = 0, tilt = 0, tiltRate = 0;
};

inline constexpr int kPieceCount = 96;

class DebrisFixture : public FieldsFixture {
 protected:
  using FieldsFixture::FieldsFixture;

  GLuint Store(int k) {
    static const char* const names[] = {"Debris_S0", "Debris_S1", "Debris_S2", "Debris_S3", "Debris_Atlas"};
    return static_cast<GLuint>(instance_->GetParam(host_.ParameterIndex(names[k])));
  }

  std::vector<Piece> ReadPieces() {
    std::vector<Piece> pieces(kPieceCount);
    std::vector<float> texels(kPieceCount * 4);
    for (int k = 0; k < 4; ++k) {
      glBindTexture(GL_TEXTURE_2D, Store(k));
      glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
      for (int i = 0; i < kPieceCount; ++i)
        std::copy_n(&texels[static_cast<std::size_t>(i) * 4], 4, &pieces[static_cast<std::size_t>(i)].x + k * 4);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return pieces;
  }

  void WritePieces(const std::vector<Piece>& pieces) {
    std::vector<float> texels(kPieceCount * 4);
    for (int k = 0; k < 4; ++k) {
      for (int i = 0; i < kPieceCount; ++i)
        std::copy_n(&pieces[static_cast<std::size_t>(i)].x + k * 4, 4, &texels[static_cast<std::size_t>(i) * 4]);
      glBindTexture(GL_TEXTURE_2D, Store(k));
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPieceCount, 1, GL_RGBA, GL_FLOAT, texels.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  // Piece i's 32 x 32 tile of the atlas (column i mod 12, row i div 12), premultiplied bytes.
  void FillTile(int i, std::array<std::uint8_t, 4> rgba) {
    std::vector<std::uint8_t> texels(32 * 32 * 4);
    for (std::size_t t = 0; t < texels.size(); ++t) texels[t] = rgba[t % 4];
    glBindTexture(GL_TEXTURE_2D, Store(4));
    glTexSubImage2D(GL_TEXTURE_2D, 0, (i % 12) * 32, (i / 12) * 32, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  std::vector<float> ReadAtlas() {
    std::vector<float> texels(384 * 256 * 4);
    glBindTexture(GL_TEXTURE_2D, Store(4));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels;
  }

  // Only `piece` at slot i; every other slot free.
  void Seed(int i, const Piece& piece) {
    std::vector<Piece> pieces(kPieceCount);
    pieces[static_cast<std::size_t>(i)] = piece;
    WritePieces(pieces);
  }

  // The Material option for a material row (0 Fragment .. 9 Digital).
  void SetMaterialRow(int row) { Set("Material", static_cast<float>(row + 2)); }
};

}  // namespace fxtest
