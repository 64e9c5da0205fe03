#include <gtest/gtest.h>

#include "platform/Input.h"

namespace {

TEST(InputDevice, ARepeatWhileDownIsNotAHitAndHitsAreCapped) {
  InputDevice in;
  in.KeyDown(KEY_SPACE);
  in.KeyDown(KEY_SPACE);  // auto-repeat
  EXPECT_EQ(in.PressCount(KEY_SPACE), 1);
  EXPECT_EQ(in.Held(KEY_SPACE), 1);
  in.KeyUp(KEY_SPACE);
  EXPECT_EQ(in.Held(KEY_SPACE), 0);
  EXPECT_EQ(in.PressCount(KEY_SPACE), 1);  // released, but the press still counts this update

  for (int i = 0; i < 50; ++i) {
    in.KeyDown(KEY_F1);
    in.KeyUp(KEY_F1);
  }
  EXPECT_EQ(in.PressCount(KEY_F1), kMaxHitsPerUpdate);
}

TEST(InputDevice, EndOfUpdateClearsHitsAndCharactersButNotHeldKeys) {
  InputDevice in;
  in.KeyDown(KEY_DOWN);
  in.TypeChar('a');
  in.EndUpdate();
  EXPECT_EQ(in.PressCount(KEY_DOWN), 0);
  EXPECT_EQ(in.Held(KEY_DOWN), 1);
  EXPECT_EQ(in.TakeChar(), 0);
}

TEST(InputDevice, TypedQueueKeepsOrderAndHoldsAtMost32) {
  InputDevice in;
  for (int32_t c = 0; c < 40; ++c) in.TypeChar('A' + c);
  for (int32_t c = 0; c < kTypedQueueLength; ++c) EXPECT_EQ(in.TakeChar(), 'A' + c);
  EXPECT_EQ(in.TakeChar(), 0);
  in.TypeChar(kSpecialCharBase + KEY_PAGEUP);
  EXPECT_EQ(in.TakeChar(), 65569);
}

TEST(InputDevice, CodesOutsideTheTableReadAsUp) {
  InputDevice in;
  for (int32_t code : {0, -1, 512, 100000}) {
    in.KeyDown(code);
    EXPECT_EQ(in.PressCount(code), 0);
    EXPECT_EQ(in.Held(code), 0);
  }
  in.PointerMoved(12.5f, 400.0f);
  EXPECT_FLOAT_EQ(in.X(), 12.5f);
  EXPECT_FLOAT_EQ(in.Y(), 400.0f);
}

}  // namespace
