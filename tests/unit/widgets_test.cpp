/*
 * Calls the editor's hit-test widgets directly against the shared input device. Each case ends the
 * device's update, then places the pointer with or without a left press before calling ButtonHit,
 * ButtonAreaClicked, FieldHit or Spinner. The cases pin down that every widget excludes its edges,
 * needs a press that began in the current update, and that Spinner clamps its value even without a
 * click.
 */
#include <gtest/gtest.h>

#include "editor/Widgets.h"
#include "tests/support/AppHarness.h"

namespace {

// A fresh input device with the pointer at (px, py) and, when asked, one left press.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { harness::InitOnly(); }
  // Ends the last case's update so that no pointer or press state carries into the next test.
  void TearDown() override { TheInputDevice().EndUpdate(); }
  static void At(float px, float py, bool press = true) {
    // Ends the previous case's update first so that its press is not seen again.
    TheInputDevice().EndUpdate();
    if (press) {
      harness::Click(px, py);
    } else {
      harness::Pointer(px, py);
    }
  }
};

struct PointCase {
  float px, py;
  bool hit;
};

// The hit box spans x to x + 54 and y + 2 to y + 18, with both ends excluded. ButtonHit returns
// the id passed in (here 1) on a hit, and ButtonAreaClicked gives the same answer as a bool.
TEST_F(WidgetTest, ButtonHitIsStrictOnEveryEdge) {
  // The play button at (516, 318): 516 < px < 570, 320 < py < 336.
  const PointCase cases[] = {
      {517, 321, true},  {569.5f, 335.5f, true}, {543, 328, true},
      {516, 328, false}, {570, 328, false},      {543, 320, false}, {543, 336, false},
      {515, 328, false}, {543, 319, false},      {543, 337, false},
  };
  for (const PointCase& c : cases) {
    At(c.px, c.py);
    EXPECT_EQ(ButtonHit(516, 318, 1), c.hit ? 1 : 0) << c.px << "," << c.py;
    EXPECT_EQ(ButtonAreaClicked(516, 318), c.hit) << c.px << "," << c.py;
  }
}

// Without a press, ButtonHit returns 0 instead of the id.
TEST_F(WidgetTest, ButtonHitReturnsTheCallersIdAndNeedsAPress) {
  At(414, 450);
  EXPECT_EQ(ButtonHit(387, 440, 7), 7);
  At(414, 450, /*press=*/false);
  EXPECT_EQ(ButtonHit(387, 440, 7), 0);
  EXPECT_FALSE(ButtonAreaClicked(387, 440));
  // A button held down from an earlier update does not hit again.
  TheInputDevice().EndUpdate();
  harness::Pointer(414, 450);
  harness::Hold(KEY_MOUSE_LEFT);
  EXPECT_EQ(ButtonHit(387, 440, 7), 7);
  TheInputDevice().EndUpdate();
  EXPECT_EQ(ButtonHit(387, 440, 7), 0);
}

// The load button at x 387 and the save button at 441 are each 54 wide, so x 441 is load's right
// edge and save's left edge. Neither hits there, while 441.5 falls inside save only.
TEST_F(WidgetTest, LoadAndSaveButtonsMeetOnALineOfNeither) {
  At(441, 450);
  EXPECT_EQ(ButtonHit(387, 440, 7), 0);
  EXPECT_EQ(ButtonHit(441, 440, 6), 0);
  At(441.5f, 450);
  EXPECT_EQ(ButtonHit(387, 440, 7), 0);
  EXPECT_EQ(ButtonHit(441, 440, 6), 6);
}

TEST_F(WidgetTest, FieldHitIsStrictOnEveryEdge) {
  // The file-name field at (0, 441): 0 < px < 380, 443 < py < 457.
  const PointCase cases[] = {
      {1, 444, true},   {379, 456, true},  {0, 450, false},
      {380, 450, false}, {190, 443, false}, {190, 457, false},
  };
  for (const PointCase& c : cases) {
    At(c.px, c.py);
    EXPECT_EQ(FieldHit(0, 441), c.hit ? 1 : 0) << c.px << "," << c.py;
  }
  // Without a press the field reports no hit, even at its centre.
  At(190, 450, /*press=*/false);
  EXPECT_EQ(FieldHit(0, 441), 0);
}

struct SpinnerCase {
  const char* what;
  float px, py;
  bool press;
  int32_t value, min, max;
  int32_t expected;
};

// The left arrow steps down and the right arrow up, by one within [min, max], and values out of
// range are clamped with or without a click. The expected values match stepping first and clamping
// after: -3 + 1 = -2 becomes 1, and 300 - 1 = 299 becomes 255.
TEST_F(WidgetTest, SpinnerStepsClampsAndRespectsItsEdges) {
  // A spinner at (100, 50): left arrow 100 < px < 116, right arrow 116 < px < 132,
  // both 52 < py < 64.
  const SpinnerCase cases[] = {
      {"left arrow", 108, 58, true, 5, 1, 9, 4},
      {"right arrow", 124, 58, true, 5, 1, 9, 6},
      {"no press", 124, 58, false, 5, 1, 9, 5},
      {"no press on the left arrow", 108, 58, false, 5, 1, 9, 5},
      {"left at min", 108, 58, true, 1, 1, 9, 1},
      {"right at max", 124, 58, true, 9, 1, 9, 9},
      {"between the arrows", 116, 58, true, 5, 1, 9, 5},
      {"left edge", 100, 58, true, 5, 1, 9, 5},
      {"right edge", 132, 58, true, 5, 1, 9, 5},
      {"top edge", 108, 52, true, 5, 1, 9, 5},
      {"bottom edge", 108, 64, true, 5, 1, 9, 5},
      {"below min, no click", 0, 0, false, -7, 1, 9, 1},
      {"above max, no click", 0, 0, false, 40, 1, 16, 16},
      {"below min, right arrow still short", 124, 58, true, -3, 1, 9, 1},
      {"above max, left arrow", 108, 58, true, 300, 0, 255, 255},
      {"between the arrows still clamps", 116, 58, true, 0, 1, 99, 1},
  };
  for (const SpinnerCase& c : cases) {
    At(c.px, c.py, c.press);
    EXPECT_EQ(Spinner(100, 50, c.value, c.min, c.max), c.expected) << c.what;
  }
}

// Half-pixel points just inside each arrow's four edges, using the arrow ranges given in
// SpinnerStepsClampsAndRespectsItsEdges.
TEST_F(WidgetTest, EachSpinnerArrowReachesJustInsideItsEdges) {
  struct Case {
    float px, py;
    int32_t expected;
  };
  // The spinner at (100, 50) with 5 in 1 to 9: the left arrow gives 4, the right one 6.
  const Case cases[] = {
      {100.5f, 58, 4}, {115.5f, 58, 4}, {108, 52.5f, 4}, {108, 63.5f, 4},
      {116.5f, 58, 6}, {131.5f, 58, 6}, {124, 52.5f, 6}, {124, 63.5f, 6},
  };
  for (const Case& c : cases) {
    At(c.px, c.py);
    EXPECT_EQ(Spinner(100, 50, 5, 1, 9), c.expected) << c.px << "," << c.py;
  }
}

}  // namespace
