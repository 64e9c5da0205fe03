// A window that draws one fixed scene through the program's OpenGL drawing, every frame,
// for the end-to-end drawing test to read back. Its pictures and fonts are made here,
// so the scene does not depend on the generated assets. A close request ends it with 0.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/Graphics.h"
#include "platform/glfw/Backend.h"

#ifndef GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_NONE
#endif
#include <GLFW/glfw3.h>

namespace {

ImageRef MakeImage(int32_t w, int32_t h) {
  auto image = std::make_shared<c_Image>();
  image->width = w;
  image->height = h;
  image->rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  return image;
}

void SetPixel(c_Image& image, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

// 4 x 2: opaque red, opaque green, white at half opacity (premultiplied), transparent;
// then opaque blue, opaque white, opaque black, opaque grey.
ImageRef MakePicture() {
  ImageRef image = MakeImage(4, 2);
  SetPixel(*image, 0, 0, 255, 0, 0, 255);
  SetPixel(*image, 1, 0, 0, 255, 0, 255);
  SetPixel(*image, 2, 0, 128, 128, 128, 128);
  SetPixel(*image, 3, 0, 0, 0, 0, 0);
  SetPixel(*image, 0, 1, 0, 0, 255, 255);
  SetPixel(*image, 1, 1, 255, 255, 255, 255);
  SetPixel(*image, 2, 1, 0, 0, 0, 255);
  SetPixel(*image, 3, 1, 100, 100, 100, 255);
  return image;
}

// A strip of 96 cells; cell k's glyph covers (k % 3) + 1 columns from its left edge, so
// the glyphs of neighbouring codes differ in width. With a border, each cell carries a
// one-pixel frame of opaque red around its glyph, which must never be drawn.
FontRef MakeFont(bool padded) {
  const int32_t glyphW = 3;
  const int32_t glyphH = 4;
  const int32_t border = padded ? 1 : 0;
  const int32_t cellW = glyphW + 2 * border;
  const int32_t cellH = glyphH + 2 * border;
  ImageRef image = MakeImage(cellW * c_Font::kGlyphCount, cellH);
  for (int32_t k = 0; k < c_Font::kGlyphCount; ++k) {
    const int32_t x0 = k * cellW;
    if (padded) {
      for (int32_t x = 0; x < cellW; ++x) {
        SetPixel(*image, x0 + x, 0, 255, 0, 0, 255);
        SetPixel(*image, x0 + x, cellH - 1, 255, 0, 0, 255);
      }
      for (int32_t y = 0; y < cellH; ++y) {
        SetPixel(*image, x0, y, 255, 0, 0, 255);
        SetPixel(*image, x0 + cellW - 1, y, 255, 0, 0, 255);
      }
    }
    if (k == 0) continue;  // the blank draws nothing
    for (int32_t y = 0; y < glyphH; ++y) {
      for (int32_t x = 0; x <= k % 3; ++x) SetPixel(*image, x0 + border + x, border + y, 255, 255, 255, 255);
    }
  }
  auto font = std::make_shared<c_Font>();
  font->image = image;
  font->padded = padded;
  font->cellWidth = cellW;
  font->glyphWidth = glyphW;
  font->glyphHeight = glyphH;
  return font;
}

struct Scene {
  ImageRef picture = MakePicture();
  FontRef plain = MakeFont(false);
  FontRef padded = MakeFont(true);
};

// Kept in step with tests/e2e/test_drawing.py, which knows every pixel of it.
void DrawScene(const Scene& s) {
  // No colour is set before these two, so both are white, whatever colour the last
  // frame ended with; the clear discards the first.
  FillRect(0, 0, 640, 475);
  ClearScreen(10, 20, 30);
  FillRect(300, 10, 5, 5);

  SetDrawColor(200.9f, 100.5f, 50.2f);
  FillRect(10, 10, 20, 10);
  FillRect(60, 40, -20, -10);  // x 40..59, y 30..39
  FillRect(70, 10, 0, 10);     // empty
  SetDrawColor(300, -5, 128);  // out of range: clamped to 255, 0
  FillRect(80, 10, 4, 4);

  SetDrawColor(255, 255, 255);
  DrawImageFrame(s.picture, 100, 10, 0);
  SetDrawColor(255, 0, 255);
  DrawImageFrame(s.picture, 100, 20, 0);
  DrawImageFrame(s.picture, 100, 30, 1);  // no such frame: nothing

  SetDrawColor(255, 255, 255);
  SelectFont(s.plain);
  // "!" (1 column), a unit without a glyph, "\"" (2 columns), "#" (3 columns), blank, "!".
  DrawTextLine(Text(u"!\u0100\"# !"), 200, 10);
  SetDrawColor(255, 255, 0);  // tints the glyphs; a red border would stay red
  SelectFont(s.padded);
  DrawTextLine(Text(u"#!"), 200, 20);
  SelectFont(nullptr);

  SetDrawColor(0, 0, 255);  // the colour this frame ends with
  FillRect(400, 10, 2, 2);
}

void OnClose(GLFWwindow*) {
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace

int main() {
  if (!glfwInit()) {
    std::puts("glfwInit failed");
    return -1;
  }
  glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
  GLFWwindow* window = glfwCreateWindow(640, 475, "ZARN drawing probe", nullptr, nullptr);
  if (window == nullptr) {
    std::puts("glfwCreateWindow FAILED!");
    return 1;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  glfwSetWindowCloseCallback(window, OnClose);
  OpenGraphicsDevice(window);
  const Scene scene;
  for (;;) {
    BeginFrame();
    DrawScene(scene);
    EndFrame();
    glfwSwapBuffers(window);
    const timespec pause = {0, 20 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    glfwPollEvents();
  }
}
