#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "editor/screen/PatternView.h"
#include "player/Transport.h"
#include "tests/support/AppHarness.h"
#include "tests/unit/screen_trace.h"

namespace {

using screen_trace::Line;

// A column of the blank song with some cells replaced: {index, character}.
Text WithCells(const Text& column, std::initializer_list<std::pair<int32_t, char16_t>> cells) {
  std::u16string u = column.Units();
  for (const auto& cell : cells) u[static_cast<size_t>(cell.first)] = cell.second;
  return Text(std::move(u));
}

class PatternViewTest : public ::testing::Test {
 protected:
  void SetUp() override { harness::StartApp(); }

  // The pattern lines and position lines drawn by DrawPatternLines, each with the colour
  // it was drawn in.
  struct Drawn {
    std::vector<std::string> pattern, patternColour, position;
  };
  static Drawn Draw() {
    recording::ClearTrace();
    DrawPatternLines();
    Drawn d;
    const auto& t = recording::Trace();
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i].op != recording::Op::DrawTextLine) continue;
      if (t[i].a == 0) {
        d.pattern.push_back(Line(t[i]));
        d.patternColour.push_back(screen_trace::ColourAt(i));
      } else {
        d.position.push_back(Line(t[i]));
      }
    }
    return d;
  }
};

TEST_F(PatternViewTest, LineTexts) {
  orderList[3] = 10;
  octaveColumn[2] = WithCells(octaveColumn[2], {{5, u'4'}});
  noteColumn[1] = WithCells(noteColumn[1], {{6, u'y'}});
  volumeColumn[1] = WithCells(volumeColumn[1], {{6, u'8'}});
  instrumentColumn[1] = WithCells(instrumentColumn[1], {{6, u'F'}});
  octaveColumn[1] = WithCells(octaveColumn[1], {{6, u'2'}});

  EXPECT_EQ(PatternLineText(4).ToUtf8(), "04: ---00 ---00 ---00 ---00");
  EXPECT_EQ(PatternLineText(6).ToUtf8(), "06: C-28F ---00 ---00 ---00");
  // The odd octave digit drops channel 2's note name: later cells move three left.
  EXPECT_EQ(PatternLineText(5).ToUtf8(), "05: ---00 00 ---00 ---00");
  // Row numbers count within the pattern.
  EXPECT_EQ(PatternLineText(32 * 7 + 31).ToUtf8(), "1F: ---00 ---00 ---00 ---00");
  // Past the end of the columns only the row number and the separators are left.
  EXPECT_EQ(PatternLineText(ColumnLength).ToUtf8(), "00:    ");
  EXPECT_EQ(PatternLineText(ColumnLength + 33).ToUtf8(), "01:    ");

  EXPECT_EQ(PositionLineText(3).ToUtf8(), " 03: 0A");
  EXPECT_EQ(PositionLineText(255).ToUtf8(), " FF: 00");
  EXPECT_TRUE(PositionLineText(256).Empty());
  EXPECT_TRUE(PositionLineText(-1).Empty());
}

TEST_F(PatternViewTest, StartUpShowsPatternZeroWithEveryFourthRowDimmed) {
  const Drawn d = Draw();
  ASSERT_EQ(d.pattern.size(), 32u);
  ASSERT_EQ(d.position.size(), 32u);
  EXPECT_EQ(d.pattern[0], "text 0 12 00: ---00 ---00 ---00 ---00");
  EXPECT_EQ(d.pattern[31], "text 0 384 1F: ---00 ---00 ---00 ---00");
  EXPECT_EQ(d.position[0], "text 297 12  00: 00");
  EXPECT_EQ(d.position[31], "text 297 384  1F: 00");
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(d.patternColour[i], i % 4 == 0 ? "color 113 110 126" : "color 148 144 164") << "line " << i;
  }
  // Position lines are never dimmed: the colour is set again after each pattern line.
  const auto colours = screen_trace::Only("color ");
  ASSERT_EQ(colours.size(), 64u);
  for (size_t i = 1; i < colours.size(); i += 2) EXPECT_EQ(colours[i], "color 148 144 164");
}

TEST_F(PatternViewTest, PlayingRunsOnIntoTheNextStoredPattern) {
  playState = Playing;
  orderList[0] = 2;
  orderList[1] = 9;  // the next song position's pattern does not matter
  patternBaseRow = 64;
  rowInPattern = 30;
  noteColumn[3] = WithCells(noteColumn[3], {{64 + 31, u'<'}, {96, u'q'}});
  const Drawn d = Draw();
  EXPECT_EQ(d.pattern[0], "text 0 12 1E: ---00 ---00 ---00 ---00");
  EXPECT_EQ(d.pattern[1], "text 0 24 1F: ---00 ---00 {|}00 ---00");
  EXPECT_EQ(d.pattern[2], "text 0 36 00: ---00 ---00 C-100 ---00");
  EXPECT_EQ(d.patternColour[0], "color 148 144 164");
  EXPECT_EQ(d.patternColour[2], "color 113 110 126") << "row 0 of pattern 3 is dimmed";
  EXPECT_EQ(d.patternColour[6], "color 113 110 126");
  EXPECT_EQ(d.position[1], "text 297 24  01: 09");
}

TEST_F(PatternViewTest, PositionListStopsAtTheEndOfTheOrderList) {
  const struct {
    int32_t songPosition;
    size_t lines;
    const char* first;
    const char* last;
  } cases[] = {
      {224, 32, "text 297 12  E0: 00", "text 297 384  FF: 00"},
      {225, 31, "text 297 12  E1: 00", "text 297 372  FF: 00"},
      {255, 1, "text 297 12  FF: 00", "text 297 12  FF: 00"},
  };
  for (const auto& c : cases) {
    songPosition = c.songPosition;
    const Drawn d = Draw();
    ASSERT_EQ(d.position.size(), c.lines) << c.songPosition;
    EXPECT_EQ(d.position.front(), c.first);
    EXPECT_EQ(d.position.back(), c.last);
    EXPECT_EQ(d.pattern.size(), 32u) << "the pattern lines are all drawn";
  }
}

TEST_F(PatternViewTest, OddLoadedSongReadsNothingOutsideItsTexts) {
  // A loaded order list can name patterns past the 256 stored ones.
  orderList[0] = 300;
  orderList[1] = 65535;
  patternBaseRow = 300 * 32;
  const Drawn d = Draw();
  EXPECT_EQ(d.pattern[0], "text 0 12 00:    ");
  EXPECT_EQ(d.position[0], "text 297 12  00: 2C");
  EXPECT_EQ(d.position[1], "text 297 24  01: FF");

  // The last stored pattern, shown from row 1 on while playing, runs off the columns.
  patternBaseRow = 255 * 32;
  rowInPattern = 1;
  const Drawn tail = Draw();
  EXPECT_EQ(tail.pattern[30], "text 0 372 1F: ---00 ---00 ---00 ---00");
  EXPECT_EQ(tail.pattern[31], "text 0 384 00:    ");
}

TEST_F(PatternViewTest, CursorRowBarOnlyWhileEditing) {
  const struct {
    int32_t state, row;
    std::vector<std::string> drawn;
  } cases[] = {
      {Editing, 1, {"color 82 72 74", "rect 0 14 303 12"}},
      {Editing, 32, {"color 82 72 74", "rect 0 386 303 12"}},
      {Standby, 1, {"color 82 72 74"}},
      {Playing, 5, {"color 82 72 74"}},
  };
  for (const auto& c : cases) {
    playState = c.state;
    cursorRow = c.row;
    recording::ClearTrace();
    DrawCursorRowBar();
    EXPECT_EQ(screen_trace::Lines(), c.drawn) << "state " << c.state << " row " << c.row;
  }
}

}  // namespace
