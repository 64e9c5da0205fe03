// The spinner arrows: two small bevelled buttons with a pale triangle, drawn in their
// own colours because the screen draws the picture untinted. The body is a lighter
// shade of the window's purple background so the buttons stand out from it.
#include "tools/assets.h"

namespace assets {

void Picture::Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

namespace {

// The left arrow; the right one is its mirror image, except for the bevel, whose light
// stays at the top left on both. 'o' outline, 'h' light edge, 's' shaded edge, 'b' body,
// 'w' the triangle, '.' transparent (the rounded corners).
const char* const kLeftArrow[kArrowHeight] = {
    ".oooooooooooooo.",
    "ohhhhhhhhhhhhhho",
    "ohbbbbbbbwbbbbso",
    "ohbbbbbbwwbbbbso",
    "ohbbbbbwwwbbbbso",
    "ohbbbbwwwwbbbbso",
    "ohbbbbwwwwbbbbso",
    "ohbbbbbwwwbbbbso",
    "ohbbbbbbwwbbbbso",
    "ohbbbbbbbwbbbbso",
    "ohssssssssssssso",
    ".oooooooooooooo.",
};

void Paint(Picture* picture, int x, int y, char key) {
  switch (key) {
    case 'o': picture->Set(x, y, 34, 22, 44); break;
    case 'h': picture->Set(x, y, 182, 160, 208); break;
    case 's': picture->Set(x, y, 82, 58, 104); break;
    case 'b': picture->Set(x, y, 126, 98, 152); break;
    case 'w': picture->Set(x, y, 246, 240, 252); break;
    default: break;
  }
}

}  // namespace

Picture MakeSpinnerArrows() {
  Picture picture(2 * kArrowWidth, kArrowHeight);
  for (int y = 0; y < kArrowHeight; ++y) {
    for (int x = 0; x < kArrowWidth; ++x) {
      const char key = kLeftArrow[y][x];
      Paint(&picture, x, y, key);
      // The right arrow: the triangle mirrored inside the same bevelled body.
      const char mirrored = kLeftArrow[y][kArrowWidth - 1 - x];
      Paint(&picture, kArrowWidth + x, y, (key == 'w' || mirrored == 'w') ? (mirrored == 'w' ? 'w' : 'b') : key);
    }
  }
  return picture;
}

}  // namespace assets
