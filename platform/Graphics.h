// 2D drawing and bitmap text, in window pixels with the origin at the top-left corner.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Text.h"

// A decoded picture: RGBA8 with colour multiplied by alpha. The drawing backend makes
// its texture on first use.
class c_Image {
 public:
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;
  uint32_t texture = 0;  // owned by the drawing backend
};
using ImageRef = std::shared_ptr<c_Image>;

// A font from one picture of 96 equal cells for the character codes 32 to 127. A padded
// strip has a one-pixel border around every glyph inside its cell.
class c_Font {
 public:
  ImageRef image;
  int32_t cellWidth = 0;
  int32_t glyphWidth = 0;
  int32_t glyphHeight = 0;
  bool padded = false;
  static constexpr int32_t kFirstChar = 32;
  static constexpr int32_t kGlyphCount = 96;
  bool HasGlyph(char16_t unit) const { return unit >= kFirstChar && unit < kFirstChar + kGlyphCount; }
};
using FontRef = std::shared_ptr<c_Font>;

// Portable (platform/Graphics.cpp).
ImageRef LoadImageFile(const Text& path, int32_t flags);
FontRef LoadFontStrip(const Text& path, bool padded);
// Selects a font for DrawTextLine; none selects the framework's default font, made from
// its own picture "tavo_font.png" (padded); when that fails too, no font is current.
void SelectFont(const FontRef& font);
const FontRef& CurrentFont();
void ResetGraphicsState();  // forgets the current and default fonts (tests)

// Device operations (one implementation per backend).
void ClearScreen(float r, float g, float b);
void SetDrawColor(float r, float g, float b);  // components truncated to integers
void FillRect(float x, float y, float w, float h);  // negative sizes extend left or up
void DrawImageFrame(const ImageRef& image, float x, float y, int32_t frame);
// Draws each code unit's glyph of the current font at the pen from (x, y), advancing by
// the glyph width; a unit without a glyph draws nothing and does not move the pen.
void DrawTextLine(const Text& text, float x, float y);
