// The portable half of drawing: decoding pictures and building fonts.
#include "platform/Graphics.h"

#include <cstdio>

#include "platform/Files.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO_WARNINGS
#include <stb/stb_image.h>

namespace {
// Function-local statics hold the current font, the default font and whether loading the default
// has been tried.
FontRef& Current() {
  static FontRef font;
  return font;
}
FontRef& DefaultFont() {
  static FontRef font;
  return font;
}
// The default strip is loaded at most once, even when loading fails, so a missing picture is not
// read again on every SelectFont(none).
bool& DefaultFontTried() {
  static bool tried = false;
  return tried;
}
}  // namespace

ImageRef LoadImageFile(const Text& path, int32_t /*flags*/) {
  std::FILE* f = std::fopen(ResolveDataPath(path).c_str(), "rb");
  if (f == nullptr) return nullptr;
  int w = 0;
  int h = 0;
  int comp = 0;
  // Asking for 4 components gives RGBA whatever the file holds; comp receives the file's own
  // count, which is not used.
  stbi_uc* pixels = stbi_load_from_file(f, &w, &h, &comp, 4);
  std::fclose(f);
  if (pixels == nullptr) return nullptr;
  auto image = std::make_shared<c_Image>();
  image->width = w;
  image->height = h;
  image->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  // Colour times alpha, so that blending (one, one minus source alpha) is right.
  for (size_t i = 0; i < image->rgba.size(); i += 4) {
    const unsigned a = image->rgba[i + 3];
    // Rounded multiply: red 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    for (size_t k = 0; k < 3; ++k) image->rgba[i + k] = static_cast<uint8_t>((image->rgba[i + k] * a + 127) / 255);
  }
  return image;
}

FontRef LoadFontStrip(const Text& path, bool padded) {
  ImageRef image = LoadImageFile(path, 0);
  // Needs at least one pixel per cell, that is, a width of at least 96.
  if (!image || image->width < c_Font::kGlyphCount) return nullptr;
  auto font = std::make_shared<c_Font>();
  font->image = image;
  font->padded = padded;
  // Integer division leaves extra columns on the right unused. For example, a width of 970 gives
  // 10-pixel cells and 8-pixel padded glyphs.
  font->cellWidth = image->width / c_Font::kGlyphCount;
  font->glyphWidth = padded ? font->cellWidth - 2 : font->cellWidth;
  font->glyphHeight = padded ? image->height - 2 : image->height;
  // A padded strip 192 wide has 2-pixel cells and 0-pixel glyphs, so it is refused.
  if (font->glyphWidth <= 0 || font->glyphHeight <= 0) return nullptr;
  return font;
}

void SelectFont(const FontRef& font) {
  if (font) {
    Current() = font;
    return;
  }
  if (!DefaultFontTried()) {
    DefaultFontTried() = true;
    DefaultFont() = LoadFontStrip(Text(u"tavo_font.png"), true);
  }
  // If the default failed to load, no font becomes current.
  Current() = DefaultFont();
}

const FontRef& CurrentFont() { return Current(); }

// Clearing the tried flag lets the next SelectFont(none) load the default again.
void ResetGraphicsState() {
  Current() = nullptr;
  DefaultFont() = nullptr;
  DefaultFontTried() = false;
}
