// 2D drawing on fixed-function OpenGL: window pixels, origin top-left, y down.
//
// Quads are gathered into one client-side array per texture and drawn with glDrawArrays
// when the texture changes and at the end of the frame. Colours are premultiplied and
// blended with (one, one minus source alpha), like the pictures' pixels.
#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "platform/Graphics.h"
#include "platform/glfw/Backend.h"

#ifndef GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_NONE
#endif
#include <GLFW/glfw3.h>

namespace {

// One corner of a quad: position in window pixels, texture coordinate in 0..1, and premultiplied
// colour. The fields are interleaved, so Flush points all three client arrays into one buffer with
// a stride of sizeof(Vertex).
struct Vertex {
  GLfloat x, y;
  GLfloat u, v;
  GLfloat r, g, b, a;
};

// The colour for the next quads and the open batch. Every vertex in batch uses batchTexture, and
// AddQuad flushes before it changes.
struct DrawState {
  GLfloat r = 1, g = 1, b = 1, a = 1;  // premultiplied
  GLuint batchTexture = 0;             // 0: plain colour
  std::vector<Vertex> batch;
};

// Created on first call and shared by every drawing function in this file.
DrawState& D() {
  static DrawState d;
  return d;
}

// Draws the batch and empties it, keeping its capacity; an empty batch draws nothing. The array
// pointers are taken here, after the last push_back, because a push_back that grows the vector
// moves its data.
void Flush() {
  DrawState& d = D();
  if (d.batch.empty()) return;
  if (d.batchTexture != 0) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, d.batchTexture);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  const Vertex* base = d.batch.data();
  glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &base->x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &base->u);
  glColorPointer(4, GL_FLOAT, sizeof(Vertex), &base->r);
  // GL_QUADS turns each four vertices into one quad; AddQuad always pushes exactly four.
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(d.batch.size()));
  d.batch.clear();
}

// One quad from (x0, y0) to (x1, y1) showing the texture from (u0, v0) to (u1, v1).
void AddQuad(GLuint texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
  DrawState& d = D();
  // Changing texture draws the earlier quads first, so overlapping quads keep their call order.
  // The colour is copied into each vertex, so a later SetDrawColor leaves quads already queued
  // unchanged.
  if (texture != d.batchTexture) {
    Flush();
    d.batchTexture = texture;
  }
  // Corners go top-left, top-right, bottom-right, bottom-left.
  d.batch.push_back({x0, y0, u0, v0, d.r, d.g, d.b, d.a});
  d.batch.push_back({x1, y0, u1, v0, d.r, d.g, d.b, d.a});
  d.batch.push_back({x1, y1, u1, v1, d.r, d.g, d.b, d.a});
  d.batch.push_back({x0, y1, u0, v1, d.r, d.g, d.b, d.a});
}

// Truncates toward zero, clamps to 0..255, then scales to 0..1. For example, 127.9 becomes 127 and
// then about 0.498; -3 gives 0; 300 gives 1.
GLfloat Component(float v) {
  const int truncated = std::clamp(static_cast<int>(v), 0, 255);
  return static_cast<GLfloat>(truncated) / 255.0f;
}

// Uploads the pixels once and keeps the id in image.texture; later calls return that id without
// reading rgba again. The bind here cannot disturb the batch, because Flush binds batchTexture
// again before drawing.
GLuint TextureOf(c_Image& image) {
  if (image.texture != 0) return image.texture;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  image.texture = tex;
  return tex;
}

// Requires a positive size and at least width*height*4 bytes, so the upload never reads past rgba.
// The product is formed in size_t so that it cannot overflow int.
bool Drawable(const c_Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}

}  // namespace

// The viewport covers the framebuffer while the projection uses window units, so callers draw in
// window coordinates even when the framebuffer is larger. An ortho with top 0 and bottom height
// puts y downward.
void OpenGraphicsDevice(GLFWwindow* window) {
  int width = 0;
  int height = 0;
  glfwGetWindowSize(window, &width, &height);
  int fbWidth = 0;
  int fbHeight = 0;
  glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
  glViewport(0, 0, fbWidth, fbHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // MODULATE multiplies each texel by the vertex colour, so the draw colour tints pictures and
  // text; white leaves them as they are.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // Room for 1024 quads before the vector grows.
  D().batch.reserve(4096);
  SelectFont(nullptr);  // the framework's default font
}

// Drops quads left over from an earlier frame and resets the colour to opaque white.
void BeginFrame() {
  DrawState& d = D();
  d.batch.clear();
  d.r = d.g = d.b = d.a = 1;
}

void EndFrame() { Flush(); }

void ClearScreen(float r, float g, float b) {
  D().batch.clear();  // the frame so far is discarded anyway
  // The clear colour uses the same 0..255 scale as SetDrawColor.
  glClearColor(Component(r), Component(g), Component(b), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Scales by the current alpha to keep the colour premultiplied. No function here changes a from
// the 1 that BeginFrame sets, so r = 255 gives 1.0.
void SetDrawColor(float r, float g, float b) {
  DrawState& d = D();
  d.r = Component(r) * d.a;
  d.g = Component(g) * d.a;
  d.b = Component(b) * d.a;
}

// A negative size is turned around: x 10 with w -4 covers 6..10. Texture 0 makes Flush disable
// texturing.
void FillRect(float x, float y, float w, float h) {
  float x0 = x;
  float x1 = x + w;
  float y0 = y;
  float y1 = y + h;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  AddQuad(0, x0, y0, x1, y1, 0, 0, 0, 0);
}

// Draws at the picture's own size with its top-left corner at (x, y).
void DrawImageFrame(const ImageRef& image, float x, float y, int32_t frame) {
  // A picture loaded with the default flags has one frame, which covers it whole.
  if (!image || frame != 0 || !Drawable(*image)) return;
  const GLuint tex = TextureOf(*image);
  AddQuad(tex, x, y, x + static_cast<float>(image->width), y + static_cast<float>(image->height), 0, 0, 1, 1);
}

// Glyphs sit side by side in a one-row strip, cellWidth apart from kFirstChar, inset by one pixel
// when padded. With cellWidth 10 and padding, kFirstChar+3 starts at 31. A unit with no glyph is
// skipped and does not move the pen, which advances glyphWidth per drawn glyph.
void DrawTextLine(const Text& text, float x, float y) {
  const FontRef& font = CurrentFont();
  if (!font || !font->image || !Drawable(*font->image)) return;
  c_Image& strip = *font->image;
  const GLuint tex = TextureOf(strip);
  const float stripW = static_cast<float>(strip.width);
  const float stripH = static_cast<float>(strip.height);
  const int32_t border = font->padded ? 1 : 0;
  const float gw = static_cast<float>(font->glyphWidth);
  const float gh = static_cast<float>(font->glyphHeight);
  float pen = x;
  for (char16_t unit : text.Units()) {
    if (!font->HasGlyph(unit)) continue;
    const int32_t cellX = (unit - c_Font::kFirstChar) * font->cellWidth + border;
    const float u0 = static_cast<float>(cellX) / stripW;
    const float u1 = static_cast<float>(cellX + font->glyphWidth) / stripW;
    const float v0 = static_cast<float>(border) / stripH;
    const float v1 = static_cast<float>(border + font->glyphHeight) / stripH;
    AddQuad(tex, pen, y, pen + gw, y + gh, u0, v0, u1, v1);
    pen += gw;
  }
}
