// Decoding pictures and building fonts from them, on small pictures written here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "tests/support/ScratchFolder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Each Write saves a numbered PNG in a scratch folder, and the tests then load it back.
class Pictures : public ::testing::Test {
 protected:
  // Without a folder path no picture can be written, so the test stops here.
  void SetUp() override { ASSERT_FALSE(folder_.Path().empty()); }
  // Writes an RGBA picture as PNG and returns its absolute path.
  Text Write(int width, int height, const std::vector<uint8_t>& rgba) {
    // count_ gives each picture in a test its own file name.
    const std::string path = folder_.Path() + "/" + std::to_string(count_++) + ".png";
    // The picture has four channels, so each row is width × 4 bytes.
    EXPECT_NE(stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4), 0);
    // Each byte of the path is widened to one UTF-16 unit, so the path is taken as ASCII.
    return Text(std::u16string(path.begin(), path.end()));
  }
  harness::ScratchFolder folder_{"pictures"};
  int count_ = 0;
};

TEST_F(Pictures, ColourIsMultipliedByAlphaRounded) {
  const ImageRef image =
      LoadImageFile(Write(4, 1, {255, 255, 255, 128, 200, 100, 0, 0, 10, 20, 30, 255, 1, 3, 200, 128}), 0);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->height, 1);
  EXPECT_EQ(image->rgba, (std::vector<uint8_t>{128, 128, 128, 128, 0, 0, 0, 0, 10, 20, 30, 255, 1, 2, 100, 128}));
}

TEST_F(Pictures, AFontNeedsACellOfAtLeastOnePixelPerGlyph) {
  struct Case {
    int width;
    int height;
    bool padded;
    int glyphWidth;  // 0: no font
    int glyphHeight;
  };
  // The cell width is the picture width / 96. In these cases padding takes two pixels off each of
  // the cell's width and height. A cell of 3 × 3 leaves a 1 × 1 glyph. A cell of 2 × 5 or 3 × 2
  // leaves nothing, so no font is made.
  const Case cases[] = {
      {95, 5, false, 0, 0},  // narrower than 96 cells
      {96, 5, false, 1, 5},
      {192, 5, true, 0, 0},  // the border leaves nothing of a two-pixel cell
      {288, 3, true, 1, 1},
      {288, 2, true, 0, 0},  // nor of a two-pixel height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.padded ? " padded" : ""));
    const FontRef font =
        LoadFontStrip(Write(c.width, c.height, std::vector<uint8_t>(c.width * c.height * 4, 255)), c.padded);
    if (c.glyphWidth == 0) {
      EXPECT_FALSE(font);
      continue;
    }
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyphWidth, c.glyphWidth);
    EXPECT_EQ(font->glyphHeight, c.glyphHeight);
    // The cell width stays width / 96 whether or not the strip is padded.
    EXPECT_EQ(font->cellWidth, c.width / 96);
  }
}

TEST_F(Pictures, WhatIsNoPngGivesNoPicture) {
  const std::string path = folder_.Path() + "/not.png";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // A file carrying a GIF signature under a .png name is written here. It fails to load, just as a
  // path that does not exist does.
  std::fputs("GIF89a", f);
  std::fclose(f);
  EXPECT_FALSE(LoadImageFile(Text(std::u16string(path.begin(), path.end())), 0));
  EXPECT_FALSE(LoadImageFile(Text(u"/nonexistent/picture.png"), 0));
}

}  // namespace
