// The data files that zarn_make_assets writes: the pictures as RGBA and the looped
// samples as 16-bit mono PCM. Everything is computed, nothing is read, so every run
// gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

// Straight (not premultiplied) RGBA, rows from the top; transparent pixels are all 0.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Picture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
  void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

// The screen font: 96 cells of 11 x 12 pixels for the codes 32 to 127, white on
// transparent. The padded strip puts every glyph inside a one-pixel transparent border,
// so its cells are 13 x 14.
constexpr int kGlyphWidth = 11;
constexpr int kGlyphHeight = 12;
constexpr int kFirstCode = 32;
constexpr int kGlyphCount = 96;
Picture MakeFontStrip(bool padded);

// The spinner's two arrows, left then right, 16 x 12 pixels each.
constexpr int kArrowWidth = 16;
constexpr int kArrowHeight = 12;
Picture MakeSpinnerArrows();

// A 64-sample cycle played at rate 1 sounds at 16744 / 64 = 261.63 Hz, the note shown C-2.
constexpr int kSampleRate = 16744;
constexpr int kCycleLength = 64;
struct Sample {
  std::string fileName;
  std::vector<int16_t> frames;
};
std::vector<Sample> MakeSamples();

}  // namespace assets
