// The generated data files, read back through the program's own loaders, and the
// generator itself run on a scratch folder.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ScratchFolder.h"

#ifndef ZARN_MAKE_ASSETS_BINARY
#error "ZARN_MAKE_ASSETS_BINARY must name the asset generator"
#endif

namespace {

// An absolute path, so the loaders take it as it is whatever data folder is set.
Text DataFile(const std::string& name) {
  const std::string path = harness::BuildDataFolder() + "/" + name;
  return Text(std::u16string(path.begin(), path.end()));
}

int Alpha(const c_Image& image, int x, int y) { return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3]; }

// The alpha values of one glyph's cell, row by row.
std::vector<uint8_t> GlyphCell(const c_Font& font, int code) {
  const int left = (code - c_Font::kFirstChar) * font.cellWidth;
  std::vector<uint8_t> cell;
  for (int y = 0; y < font.image->height; ++y) {
    for (int x = 0; x < font.cellWidth; ++x) cell.push_back(static_cast<uint8_t>(Alpha(*font.image, left + x, y)));
  }
  return cell;
}

int LitCount(const std::vector<uint8_t>& cell) {
  int lit = 0;
  for (uint8_t a : cell) lit += a != 0 ? 1 : 0;
  return lit;
}

class ScreenFont : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = LoadFontStrip(DataFile("tavofont.png"), false);
    ASSERT_NE(font_, nullptr);
  }
  FontRef font_;
};

TEST_F(ScreenFont, HasNinetySixCellsElevenPixelsWideThatFitALine) {
  EXPECT_EQ(font_->image->width, 96 * 11);
  EXPECT_EQ(font_->cellWidth, 11);
  EXPECT_EQ(font_->glyphWidth, 11);
  // The layout puts lines 12 pixels apart.
  EXPECT_EQ(font_->glyphHeight, 12);
}

TEST_F(ScreenFont, BlockFillsItsCellAndBlankDrawsNothing) {
  const std::vector<uint8_t> block = GlyphCell(*font_, '[');
  EXPECT_EQ(LitCount(block), static_cast<int>(block.size()));
  for (uint8_t a : block) ASSERT_EQ(a, 255);
  EXPECT_EQ(LitCount(GlyphCell(*font_, ' ')), 0);
}

TEST_F(ScreenFont, EveryPrintableGlyphIsLitAndUnlikeEveryOther) {
  std::vector<std::vector<uint8_t>> cells;
  for (int code = 33; code <= 126; ++code) {
    cells.push_back(GlyphCell(*font_, code));
    EXPECT_GT(LitCount(cells.back()), 0) << "glyph '" << static_cast<char>(code) << "' is empty";
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    for (size_t j = i + 1; j < cells.size(); ++j) {
      EXPECT_NE(cells[i], cells[j]) << "'" << static_cast<char>(33 + i) << "' and '" << static_cast<char>(33 + j)
                                    << "' look the same";
    }
  }
}

// Apart from the block, glyphs keep the cell's edge columns and top row clear: letters
// side by side never touch, and the status line, drawn one pixel above the window's top,
// loses nothing.
TEST_F(ScreenFont, GlyphsOtherThanTheBlockKeepClearOfTheCellEdges) {
  const int height = font_->image->height;
  const int width = font_->cellWidth;
  for (int code = 33; code <= 127; ++code) {
    if (code == '[') continue;
    const std::vector<uint8_t> cell = GlyphCell(*font_, code);
    for (int y = 0; y < height; ++y) {
      EXPECT_EQ(cell[y * width], 0) << "'" << static_cast<char>(code) << "' left column, row " << y;
      EXPECT_EQ(cell[y * width + width - 1], 0) << "'" << static_cast<char>(code) << "' right column, row " << y;
    }
    for (int x = 0; x < width; ++x) EXPECT_EQ(cell[x], 0) << "'" << static_cast<char>(code) << "' top row";
  }
}

TEST_F(ScreenFont, DefaultFontIsTheSameGlyphsAsAPaddedStrip) {
  const FontRef padded = LoadFontStrip(DataFile("tavo_font.png"), true);
  ASSERT_NE(padded, nullptr);
  EXPECT_EQ(padded->cellWidth, 13);
  EXPECT_EQ(padded->glyphWidth, 11);
  EXPECT_EQ(padded->glyphHeight, 12);
  ASSERT_EQ(padded->image->height, 14);
  for (int code = 32; code <= 127; ++code) {
    const std::vector<uint8_t> cell = GlyphCell(*padded, code);
    const std::vector<uint8_t> screen = GlyphCell(*font_, code);
    for (int y = 0; y < 14; ++y) {
      for (int x = 0; x < 13; ++x) {
        const bool border = x == 0 || y == 0 || x == 12 || y == 13;
        const uint8_t expected = border ? 0 : screen[(y - 1) * 11 + (x - 1)];
        ASSERT_EQ(cell[y * 13 + x], expected) << "code " << code << " at " << x << ", " << y;
      }
    }
  }
}

// The triangle is the palest part of each arrow; a left arrow is narrow (its tip) on the
// left and broad on the right, a right arrow the other way round.
TEST(SpinnerPicture, HoldsALeftAndARightArrowSixteenByTwelve) {
  const ImageRef image = LoadImageFile(DataFile("button1.png"), 0);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->width, 32);
  ASSERT_EQ(image->height, 12);
  for (int half = 0; half < 2; ++half) {
    std::vector<int> paleRows(16, 0);
    int opaque = 0;
    for (int x = 0; x < 16; ++x) {
      for (int y = 0; y < 12; ++y) {
        const uint8_t* p = &image->rgba[(static_cast<size_t>(y) * 32 + half * 16 + x) * 4];
        opaque += p[3] == 255 ? 1 : 0;
        if (p[0] > 220 && p[1] > 220 && p[2] > 220) ++paleRows[x];
      }
    }
    EXPECT_GT(opaque, 16 * 12 / 2) << "half " << half;
    int first = 0;
    while (first < 16 && paleRows[first] == 0) ++first;
    int last = 15;
    while (last >= 0 && paleRows[last] == 0) --last;
    ASSERT_LT(first, last) << "half " << half << " has no triangle";
    if (half == 0) {
      EXPECT_LT(paleRows[first], paleRows[last]) << "the left arrow does not point left";
    } else {
      EXPECT_GT(paleRows[first], paleRows[last]) << "the right arrow does not point right";
    }
  }
}

std::vector<int> Frames(const std::string& name) {
  const SoundRef sound = LoadSoundFile(DataFile(name));
  std::vector<int> frames;
  if (!sound || sound->bitsPerSample != 16 || sound->channels != 1) return frames;
  for (size_t i = 0; i + 1 < sound->data.size(); i += 2) {
    frames.push_back(static_cast<int16_t>(sound->data[i] | (sound->data[i + 1] << 8)));
  }
  return frames;
}

double Rms(const std::vector<int>& frames) {
  double sum = 0;
  for (int v : frames) sum += static_cast<double>(v) * v;
  return frames.empty() ? 0 : std::sqrt(sum / frames.size()) / 32768.0;
}

TEST(Samples, EachLoadsAsSixteenBitMonoAtTheRateOfC2WithHeadroom) {
  struct Case {
    const char* name;
    size_t cycleLength;  // 0: not a single cycle
  };
  const Case cases[] = {{"ramp_64.wav", 64}, {"ramp_b_64.wav", 64}, {"ramp_c_64.wav", 64}, {"saw_64.wav", 64},
                        {"tri_64.wav", 64},  {"hnoise.wav", 0},     {"fx2b.wav", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SoundRef sound = LoadSoundFile(DataFile(c.name));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->sampleRate, 16744);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->bitsPerSample, 16);
    const std::vector<int> frames = Frames(c.name);
    if (c.cycleLength != 0) {
      EXPECT_EQ(frames.size(), c.cycleLength);
    }
    int peak = 0;
    for (int v : frames) peak = std::max(peak, std::abs(v));
    // Up to eight voices are mixed, so no sample comes near full scale; none is faint.
    EXPECT_LE(peak, 0.55 * 32768);
    EXPECT_GE(peak, 0.25 * 32768);
    EXPECT_GT(Rms(frames), 0.1);
  }
}

// Counts the steps of one loop (the wrap included) that go against the direction.
int StepsAgainst(const std::vector<int>& frames, int direction) {
  int against = 0;
  for (size_t n = 0; n < frames.size(); ++n) {
    const int step = frames[(n + 1) % frames.size()] - frames[n];
    against += step * direction < 0 ? 1 : 0;
  }
  return against;
}

TEST(Samples, RampsRiseAndTheSawFalls) {
  struct Case {
    const char* name;
    int direction;
    int maxAgainst;  // the steps back to the start of the cycle
  };
  // "ramp_c" falls back over four samples: five steps down.
  const Case cases[] = {
      {"ramp_64.wav", +1, 1}, {"saw_64.wav", -1, 1}, {"ramp_b_64.wav", +1, 1}, {"ramp_c_64.wav", +1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> frames = Frames(c.name);
    ASSERT_EQ(frames.size(), 64u);
    EXPECT_LE(StepsAgainst(frames, c.direction), c.maxAgainst);
    EXPECT_GE(StepsAgainst(frames, c.direction), 1) << "never wraps back";
  }
}

// Both voices of a pair start together and, at PWM 0, run at the same rate: what is heard
// is their sample-by-sample sum. It must not cancel out, nor clip.
TEST(Samples, EveryWaveformPairSoundsAtPwmZero) {
  struct Pair {
    int waveform;
    const char* main;
    const char* second;  // none for a single voice
  };
  const Pair pairs[] = {{1, "ramp_b_64.wav", "saw_64.wav"}, {2, "ramp_c_64.wav", "saw_64.wav"},
                        {3, "ramp_64.wav", "saw_64.wav"},   {4, "tri_64.wav", nullptr},
                        {5, "ramp_b_64.wav", nullptr},      {6, "fx2b.wav", nullptr},
                        {7, "hnoise.wav", nullptr}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.waveform);
    const std::vector<int> main = Frames(p.main);
    const std::vector<int> second = p.second != nullptr ? Frames(p.second) : std::vector<int>();
    ASSERT_FALSE(main.empty());
    const size_t length = second.empty() ? main.size() : main.size() * second.size();
    std::vector<int> sum(length);
    for (size_t n = 0; n < length; ++n) {
      sum[n] = main[n % main.size()] + (second.empty() ? 0 : second[n % second.size()]);
      ASSERT_LE(std::abs(sum[n]), 32767) << "clips at " << n;
    }
    double mean = 0;
    for (int v : sum) mean += v;
    mean /= static_cast<double>(length);
    std::vector<int> alternating(length);
    for (size_t n = 0; n < length; ++n) alternating[n] = sum[n] - static_cast<int>(std::lround(mean));
    EXPECT_GT(Rms(alternating), 0.15) << "pair " << p.waveform << " is nearly silent";
  }
}

// Waveform 3's detune drifts the saw's phase against the ramp; the sum must stay a clean
// two-level pulse whose width moves with that phase.
TEST(Samples, RampAndDriftingSawMakeAPulseWhoseWidthSweeps) {
  const std::vector<int> ramp = Frames("ramp_64.wav");
  const std::vector<int> saw = Frames("saw_64.wav");
  ASSERT_EQ(ramp.size(), 64u);
  ASSERT_EQ(saw.size(), 64u);
  std::vector<int> widths;
  for (int drift : {0, 4, 8, 16, 24, 28}) {
    SCOPED_TRACE(drift);
    std::set<int> levels;
    std::vector<int> sum(64);
    for (int n = 0; n < 64; ++n) {
      sum[n] = ramp[n] + saw[(n + drift) % 64];
      levels.insert(sum[n]);
    }
    ASSERT_EQ(levels.size(), 2u) << "not a pulse";
    int width = 0;
    for (int v : sum) width += v == *levels.rbegin() ? 1 : 0;
    widths.push_back(width);
  }
  // The width moves steadily one way as the phase drifts.
  const bool growing = widths[1] > widths[0];
  for (size_t i = 1; i < widths.size(); ++i) {
    EXPECT_NE(widths[i], widths[i - 1]);
    EXPECT_EQ(widths[i] > widths[i - 1], growing) << "width " << widths[i] << " after " << widths[i - 1];
  }
}

// Circular autocorrelation of the loop, since it repeats end to start.
TEST(Samples, NoiseLoopHasNoShortPeriod) {
  const std::vector<int> noise = Frames("hnoise.wav");
  ASSERT_GE(noise.size(), 4096u);
  const size_t length = noise.size();
  double mean = 0;
  for (int v : noise) mean += v;
  mean /= static_cast<double>(length);
  std::vector<double> centred(length);
  double energy = 0;
  for (size_t n = 0; n < length; ++n) {
    centred[n] = noise[n] - mean;
    energy += centred[n] * centred[n];
  }
  ASSERT_GT(energy, 0);
  double worst = 0;
  size_t worstLag = 0;
  for (size_t lag = 1; lag < 1024; ++lag) {
    double sum = 0;
    for (size_t n = 0; n < length; ++n) sum += centred[n] * centred[(n + lag) % length];
    if (std::fabs(sum / energy) > worst) {
      worst = std::fabs(sum / energy);
      worstLag = lag;
    }
  }
  EXPECT_LT(worst, 0.1) << "repeats every " << worstLag << " samples";
}

std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(dir);
  return names;
}

// Runs in the scratch folder, so that a generator writing to the working directory
// litters nothing else.
int RunGenerator(const std::string& scratch, const std::string& folder) {
  const std::string command =
      "cd '" + scratch + "' && '" + std::string(ZARN_MAKE_ASSETS_BINARY) + "' '" + folder + "' 2>/dev/null";
  return std::system(command.c_str());
}

class Generator : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.empty()); }
  harness::ScratchFolder folder_{"assets"};
  const std::string& scratch_ = folder_.Path();
};

const char* const kGenerated[] = {"tavofont.png", "tavo_font.png", "button1.png", "ramp_64.wav", "ramp_b_64.wav",
                                  "ramp_c_64.wav", "saw_64.wav",   "tri_64.wav",  "hnoise.wav",  "fx2b.wav"};

TEST_F(Generator, RerunGivesTheSameBytesAndLeavesTheSongsAlone) {
  const std::string data = scratch_ + "/nested/data";
  ASSERT_EQ(RunGenerator(scratch_, data), 0);
  std::set<std::string> expected(std::begin(kGenerated), std::end(kGenerated));
  expected.insert("songs");
  EXPECT_EQ(Listing(data), expected);
  EXPECT_TRUE(Listing(data + "/songs").empty());

  std::vector<std::vector<uint8_t>> first;
  for (const char* name : kGenerated) {
    first.emplace_back();
    ASSERT_TRUE(ReadWholeFileBytes(data + "/" + name, &first.back())) << name;
  }

  const std::string song = data + "/songs/mine.txt";
  { std::ofstream(song) << "a song of the user's"; }
  ASSERT_EQ(RunGenerator(scratch_, data), 0);
  EXPECT_EQ(Listing(data), expected);
  EXPECT_EQ(Listing(data + "/songs"), std::set<std::string>{"mine.txt"});
  std::vector<uint8_t> songBytes;
  ASSERT_TRUE(ReadWholeFileBytes(song, &songBytes));
  EXPECT_EQ(std::string(songBytes.begin(), songBytes.end()), "a song of the user's");

  for (size_t i = 0; i < first.size(); ++i) {
    std::vector<uint8_t> again;
    ASSERT_TRUE(ReadWholeFileBytes(data + "/" + kGenerated[i], &again));
    EXPECT_EQ(again, first[i]) << kGenerated[i] << " changed between runs";
    std::vector<uint8_t> build;
    ASSERT_TRUE(ReadWholeFileBytes(harness::BuildDataFolder() + "/" + kGenerated[i], &build));
    EXPECT_EQ(build, first[i]) << kGenerated[i] << " differs from the build's";
  }
}

TEST_F(Generator, FailsWhenTheFolderCannotBeMade) {
  const std::string blocker = scratch_ + "/a-file";
  { std::ofstream(blocker) << "x"; }
  EXPECT_NE(RunGenerator(scratch_, blocker + "/data"), 0);
  EXPECT_NE(RunGenerator(scratch_, ""), 0);
  EXPECT_EQ(Listing(scratch_), std::set<std::string>{"a-file"});
}

}  // namespace
