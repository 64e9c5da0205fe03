/*
 * Tests the editor screen's draw pass. Each test starts the app through the harness, sets editor
 * globals directly, draws one frame and compares the recorded draw calls, rendered as text lines,
 * with the expected ones. Frame clears the recording trace before drawing, so Lines, Cursors,
 * LevelBar and ColourOf all read only the most recent frame. The cases cover the full first-frame
 * draw order, the panel values, the play states, where the text cursor sits, the level bars,
 * disabled channels and a missing spinner picture. The last test goes once through the real update
 * and keyboard input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Assets.h"
#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "editor/screen/EditorScreen.h"
#include "editor/screen/ScreenState.h"
#include "player/Transport.h"
#include "tests/support/AppHarness.h"
#include "tests/unit/screen_trace.h"

namespace {

using screen_trace::ColourOf;
using screen_trace::Lines;
using screen_trace::Only;

// Returns a copy of the column with one UTF-16 unit replaced. It plants a note key or volume digit
// at a row. The index must be below the column's length, because the string's operator[] does no
// bounds check.
Text WithCell(const Text& column, int32_t index, char16_t unit) {
  std::u16string u = column.Units();
  u[static_cast<size_t>(index)] = unit;
  return Text(std::move(u));
}

// None of the tests here call the editor screen directly. They set globals, call Frame, and
// inspect the recording.
class EditorScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { harness::StartApp(); }

  // The trace is cleared first, so the returned lines and the later Cursors, LevelBar and ColourOf
  // calls see only this frame's calls.
  static std::vector<std::string> Frame() {
    recording::ClearTrace();
    harness::Frame();
    return Lines();
  }
  // Counts lines that begin with the prefix. For example, "text " counts every text call. A line
  // shorter than the prefix compares unequal and is not counted.
  static size_t Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.compare(0, prefix.size(), prefix) == 0;
    }));
  }
  // Matches a whole line exactly. "text 396 123" alone would not match "text 396 123 fat bass".
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The text cursors drawn: every " [" text.
  static std::vector<std::string> Cursors() {
    std::vector<std::string> out;
    for (const recording::Call& c : recording::Trace()) {
      // Only a text of exactly " [" counts. The logo lines also contain " [" but are longer texts,
      // so they are left out.
      if (c.op == recording::Op::DrawTextLine && c.text == Text(u" [")) out.push_back(screen_trace::Line(c));
    }
    return out;
  }
  // Takes the last four rects of the frame as the channel bars, in channel order. Channel 1 is
  // rects[size − 4]: with 11 rects, channel 3 is index 9. At least four rects must have been
  // drawn, and the channel must be 1 to 4.
  static std::string LevelBar(int channel) {
    const std::vector<std::string> rects = Only("rect ");
    return rects[rects.size() - 4 + static_cast<size_t>(channel - 1)];
  }
};

TEST_F(EditorScreenTest, FirstFrameAfterStartUp) {
  // The screen draws whatever picture was loaded; the test does not depend on the assets.
  spinnerImage = std::make_shared<c_Image>();
  const std::vector<std::string> lines = Frame();
  // The status word has its own text call at the header's origin. The 43 blanks set its column.
  const std::string blanks43(43, ' ');
  const std::vector<std::string> head = {
      "clear 0 0 0",
      "color 86 60 106", "rect 0 0 640 475",
      "color 38 38 38", "rect 2 0 640 14",
      "color 0 0 0", "rect 2 14 380 385",
      "color 86 60 106", "rect 303 14 2 387",
      "color 71 53 85", "rect 305 14 77 12",
      "color 148 144 164",
      "text 391 441 load save",
      "text 520 323 play home",
      "text 520 343 edit undo", "text 520 363 copytrack", "text 520 383 pastetrck",
      "text 425 40 [[[  [  [[  [ [",
      "text 425 52   [ [ [ [ [ [[[",
      "text 425 64  [  [[[ [[  [[[",
      "text 425 76 [   [ [ [ [ [ [",
      "text 425 88 [[[ [ [ [ [ [ [",
      "text 442 106 Description:",
      "color 0 0 0", "rect 394 122 236 18", "rect 4 440 385 18",
      "color 128 128 128",
      "text 396 123 ",
      "text 0 -1 POS CHN1  CHN2  CHN3  CHN4  POS ## Status: ",
      "color 171 37 104",
      "text 0 -1 " + blanks43 + "Standby...",
      "color 148 144 164",
      "text 385 144   INSTRUMENT:01",
      "text 385 360  OCT:02",
      "text 385 168          WAV:00",
      "text 385 180          PWM:00",
      "text 385 192          SWP:00",
      "text 385 204          ENV:00",
      "text 385 216          E2P:00",
      "text 385 228          ARP:00",
      "text 385 240          SPD:00",
      "text 385 252          AMT:00",
      "text 385 372  SPD:04",
      "text 385 384  Len:01",
      "text 520 440 Layout DE",
      "color 82 72 74",
      "color 143 31 87",
      "text 33 12  [",
      "color 113 110 126",
      "text 0 12 00: ---00 ---00 ---00 ---00",
      "color 148 144 164",
      "text 297 12  00: 00",
  };
  // Asserting the size first keeps the slice below from reading past the end.
  ASSERT_GE(lines.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(head.size())), head);

  // Pattern and position lines: two colours and two texts each, then the spinners.
  const size_t spinners = head.size() - 4 + 32 * 4;
  // The four lines of the first pattern row end the head list. Rows take four lines each for 32
  // rows, so spinners indexes the line just after the last pattern row. Lines up to spinners + 14
  // must exist: one colour line followed by 14 images.
  ASSERT_GT(lines.size(), spinners + 14) << "the whole draw order";
  // The spinner images are drawn after white is set.
  ASSERT_EQ(lines[spinners], "color 255 255 255");
  const std::vector<std::string> spinnerAt = {
      "image 561 144", "image 473 360", "image 561 168", "image 561 180", "image 561 192",
      "image 561 204", "image 561 228", "image 593 228", "image 561 240", "image 561 252",
      "image 561 216", "image 473 372", "image 473 384", "image 385 12"};
  // These are the 14 spinner positions in draw order, not screen order. For example, the spinner
  // at 561 216 comes after the two at row 228.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(spinners) + 1,
                                     lines.begin() + static_cast<long>(spinners) + 15),
            spinnerAt);
  // The first spinner image must carry the picture set at the top of this test.
  EXPECT_EQ(recording::Trace()[spinners + 1].object, spinnerImage.get());
  // The rest bar height 2 shows up as a rect height of −2, drawn upward from y 348, one bar per
  // channel.
  const std::vector<std::string> tail = {
      "color 148 144 164",
      "text 0 408     on    on    on    on  ",
      "text 0 441  ",
      "color 81 93 149", "rect 407 348 16 -2",
      "color 81 93 149", "rect 429 348 16 -2",
      "color 81 93 149", "rect 451 348 16 -2",
      "color 81 93 149", "rect 473 348 16 -2",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(spinners) + 15, lines.end()), tail);

  // channelLabel and levelBar are indexed 1 to 4.
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(channelLabel[c].ToUtf8(), "on  ");
    EXPECT_EQ(levelBar[c], 2);
  }
  // That makes 94 text calls in all. Of these, 64 are the two texts each of the 32 pattern rows.
  EXPECT_EQ(Count(lines, "text "), 27u + 64u + 3u);
}

TEST_F(EditorScreenTest, PanelShowsTheValuesOfTheCurrentInstrumentAndSong) {
  currentInstrument = 3;
  currentOctave = 0;
  songSpeed = 16;
  // The length shows in hex rows of 32: 3168 / 32 = 99, drawn as 63.
  songLengthRows = 3168;
  // Instrument 3's parameters start at 3 × 8 in instrumentTable.
  const int32_t at = 3 * 8;
  instrumentTable[at + ParamWav] = 7;
  instrumentTable[at + ParamPwm] = 15;
  instrumentTable[at + ParamE2p] = 9;
  // One byte feeds two fields: 0xB4 shows as SWP:0B from its high nibble and AMT:04 from its low
  // nibble.
  instrumentTable[at + ParamSweepAmount] = 0xB4;
  instrumentTable[at + ParamEnv] = 255;
  instrumentTable[at + ParamArpSpeed] = 2;
  // The two arpeggio values share one field: 12 becomes C and 7 becomes 7, giving ARP:C7. Speed 16
  // likewise draws as hex 10.
  instrumentTable[at + ParamArp1] = 12;
  instrumentTable[at + ParamArp2] = 7;
  instrumentDescriptions[3] = Text(u"fat bass");
  const std::vector<std::string> lines = Frame();
  for (const char* expected : {
           "text 385 144   INSTRUMENT:03", "text 385 360  OCT:00", "text 385 168          WAV:07",
           "text 385 180          PWM:0F", "text 385 192          SWP:0B", "text 385 204          ENV:FF",
           "text 385 216          E2P:09", "text 385 228          ARP:C7", "text 385 240          SPD:02",
           "text 385 252          AMT:04", "text 385 372  SPD:10", "text 385 384  Len:63",
           "text 396 123 fat bass"}) {
    EXPECT_TRUE(Has(lines, expected)) << expected;
  }
  // The description is drawn in the grey set before it.
  EXPECT_EQ(ColourOf("text 396 123"), "color 128 128 128");
}

TEST_F(EditorScreenTest, PlayingShowsStopAndHidesTheCursorRowBar) {
  const struct {
    int32_t state;
    const char* word;
    const char* status;
    bool bar;
  } cases[] = {
      {Playing, "text 520 323 stop home", "Playing...", false},
      {Editing, "text 520 323 play home", "Editing...", true},
      {Standby, "text 520 323 play home", "Standby...", false},
  };
  for (const auto& c : cases) {
    playState = c.state;
    statusText = Text(TextFromUtf8(c.status));
    // With cursorRow at 1, the cursor-row bar, when drawn, lies at y 14.
    cursorRow = 1;
    const std::vector<std::string> lines = Frame();
    EXPECT_TRUE(Has(lines, c.word)) << c.word;
    EXPECT_TRUE(Has(lines, "text 0 -1 " + std::string(43, ' ') + c.status));
    // Only Editing draws the cursor-row bar.
    EXPECT_EQ(Has(lines, "rect 0 14 303 12"), c.bar) << "state " << c.state;
    EXPECT_EQ(Cursors(), std::vector<std::string>{"text 33 12  ["}) << "the cursor shows in every state";
  }
}

// In the pattern, the cursor's x is 33 × column and its y is 12 × row. Column 8, row 32 gives 264,
// 384. An open name field moves the cursor to that field instead. With both fields open, two
// cursors are drawn, the file name's first.
TEST_F(EditorScreenTest, TextCursorStandsWhereTheTypingGoes) {
  instrumentDescriptions[1] = Text(u"lead");
  songFileName = Text(u"abc");
  const struct {
    int32_t fileName, description, column, row;
    std::vector<std::string> cursors;
  } cases[] = {
      {0, 0, 1, 1, {"text 33 12  ["}},
      {0, 0, 8, 32, {"text 264 384  ["}},
      {0, 0, 3, 7, {"text 99 84  ["}},
      {1, 0, 8, 32, {"text 33 441  ["}},
      {0, 1, 8, 32, {"text 429 123  ["}},
      {1, 1, 8, 32, {"text 33 441  [", "text 429 123  ["}},
  };
  for (const auto& c : cases) {
    editingFileName = c.fileName;
    editingInstrumentDescription = c.description;
    cursorColumn = c.column;
    cursorRow = c.row;
    Frame();
    EXPECT_EQ(Cursors(), c.cursors) << c.fileName << c.description << " column " << c.column;
    // Every case has at least one cursor, so index 0 is present.
    EXPECT_EQ(ColourOf(c.cursors[0]), "color 143 31 87");
  }
  // The file-name line itself.
  EXPECT_TRUE(Has(Lines(), "text 0 441  abc"));
}

TEST_F(EditorScreenTest, LevelBarJumpsToTheFirstLineVolumeWhilePlayingAndThenFalls) {
  // In these cases a playing bar reads volume digit × 8 − 2. A volume of 8 gives 62, and channel
  // 3's 9 gives 70. A volume read as 0 leaves the bar at its rest height of 2.
  noteColumn[1] = WithCell(noteColumn[1], 0, u'y');
  volumeColumn[1] = WithCell(volumeColumn[1], 0, u'8');
  noteColumn[2] = WithCell(noteColumn[2], 0, u'q');
  volumeColumn[2] = WithCell(volumeColumn[2], 0, u'A');  // hexadecimal digits read as 0
  noteColumn[3] = WithCell(noteColumn[3], 0, u'<');      // any key but "." counts
  volumeColumn[3] = WithCell(volumeColumn[3], 0, u'9');
  volumeColumn[4] = WithCell(volumeColumn[4], 0, u'9');  // no note: no jump
  playState = Playing;
  // Over three playing frames the bar is raised again each frame, so it holds at 62 instead of
  // falling.
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_EQ(LevelBar(1), "rect 407 348 16 -62");
    EXPECT_EQ(levelBar[1], 62);
    EXPECT_EQ(LevelBar(2), "rect 429 348 16 -2");
    EXPECT_EQ(LevelBar(3), "rect 451 348 16 -70");
    EXPECT_EQ(LevelBar(4), "rect 473 348 16 -2");
  }
  // The bar's colour follows its height: 62 and 70 draw in different colours, and the rest height
  // in the third.
  EXPECT_EQ(ColourOf("rect 407 348"), "color 141 33 89");
  EXPECT_EQ(ColourOf("rect 429 348"), "color 81 93 149");
  EXPECT_EQ(ColourOf("rect 451 348"), "color 149 25 81");

  // Out of play, in either editor state, the bar falls by 2 a frame and rests at 2 after
  // 30 frames.
  std::vector<int32_t> heights;
  // Alternating Standby and Editing shows that both states let the bar fall. From 62 it goes 60,
  // 58, and so on, reaching 2 after 30 frames (62 − 2 × 30), then staying there.
  for (int frame = 0; frame < 31; ++frame) {
    playState = frame % 2 == 0 ? Standby : Editing;
    Frame();
    heights.push_back(levelBar[1]);
  }
  EXPECT_EQ(heights[0], 60);
  EXPECT_EQ(heights[1], 58);
  EXPECT_EQ(heights[28], 4);
  EXPECT_EQ(heights[29], 2);
  EXPECT_EQ(heights[30], 2);
  EXPECT_EQ(LevelBar(1), "rect 407 348 16 -2");
  EXPECT_EQ(ColourOf("rect 407 348"), "color 81 93 149");
}

TEST_F(EditorScreenTest, LevelBarFollowsTheFirstLineOfTheView) {
  // Playing from row 30 of pattern 2: the bar reads row 94, not row 64.
  playState = Playing;
  // The first line read is patternBaseRow + rowInPattern = 64 + 30 = 94. Row 64 holds a volume of
  // 9 as a decoy.
  patternBaseRow = 64;
  rowInPattern = 30;
  noteColumn[1] = WithCell(WithCell(noteColumn[1], 94, u'y'), 64, u'y');
  volumeColumn[1] = WithCell(WithCell(volumeColumn[1], 94, u'4'), 64, u'9');
  // A loaded cell is read as the text conversion reads it, by its low byte: U+0135 is "5".
  noteColumn[2] = WithCell(noteColumn[2], 94, u'y');
  volumeColumn[2] = WithCell(volumeColumn[2], 94, u'\u0135');
  Frame();
  // Volume 4 gives 4 × 8 − 2 = 30. Channel 2's 0x35 low byte reads as 5, giving 38.
  EXPECT_EQ(LevelBar(1), "rect 407 348 16 -30");
  EXPECT_EQ(LevelBar(2), "rect 429 348 16 -38");

  // A first line past the end of the columns holds no "." and no volume: the bar drops
  // to rest at once.
  patternBaseRow = 300 * 32;
  rowInPattern = 0;
  Frame();
  EXPECT_EQ(LevelBar(1), "rect 407 348 16 -2");
}

TEST_F(EditorScreenTest, DisabledChannelShowsOffAndNeverRaisesItsBar) {
  // Channel 2 reads as off: its label says off, and its bar stays at rest even with a note and
  // volume 5.
  channelEnable[2] = 0.0f;
  playState = Playing;
  for (int c = 1; c <= 4; ++c) {
    noteColumn[c] = WithCell(noteColumn[c], 0, u'y');
    volumeColumn[c] = WithCell(volumeColumn[c], 0, u'5');
  }
  const std::vector<std::string> lines = Frame();
  EXPECT_TRUE(Has(lines, "text 0 408     on    off   on    on  "));
  EXPECT_EQ(channelLabel[2].ToUtf8(), "off ");
  EXPECT_EQ(LevelBar(1), "rect 407 348 16 -38");
  EXPECT_EQ(LevelBar(2), "rect 429 348 16 -2");
  // Only exactly 1.0 reads as on.
  channelEnable[2] = 1.0f;
  // A value of 0.5 labels the channel off but still raises the bar, since only 0.0 keeps it down.
  channelEnable[3] = 0.5f;
  Frame();
  EXPECT_EQ(channelLabel[2].ToUtf8(), "on  ");
  EXPECT_EQ(channelLabel[3].ToUtf8(), "off ");
  EXPECT_EQ(LevelBar(3), "rect 451 348 16 -38") << "a partial enable still raises the bar";
}

TEST_F(EditorScreenTest, MissingSpinnerPictureDrawsNothingAtTheSpinners) {
  spinnerImage = nullptr;
  const std::vector<std::string> lines = Frame();
  // A null picture skips every image call.
  EXPECT_EQ(Count(lines, "image "), 0u);
  EXPECT_TRUE(Has(lines, "color 255 255 255")) << "the rest of the draw order is unchanged";
  // There are eleven rects: the seven panel rects plus the four level bars. Standby draws no
  // cursor-row bar.
  EXPECT_EQ(Count(lines, "rect "), 11u);
}

TEST_F(EditorScreenTest, TypedNoteShowsOnTheNextFrame) {
  // Through the real update: SPACE to edit, then "c" on channel 1 at octave 2.
  harness::Press(KEY_SPACE);
  harness::Update();
  harness::Type(u'c');
  harness::Update();
  const std::vector<std::string> lines = Frame();
  EXPECT_TRUE(Has(lines, "text 0 12 00: E-281 ---00 ---00 ---00")) << "the note, its volume and instrument digits";
  // Writing the note advances the cursor from row 1 to row 2. The bar moves to y 26 and the cursor
  // to y 24, which is 12 × 2.
  EXPECT_TRUE(Has(lines, "rect 0 26 303 12")) << "the cursor-row bar one row lower";
  EXPECT_TRUE(Has(lines, "text 33 24  ["));
}

}  // namespace
