/*
 * Tests InputDevice's per-update key state, its typed-character queue, Reset, and which key codes
 * it accepts. Within one update, a key-down counts as a hit only when the key was not already
 * held, and hits are capped. EndUpdate clears hits and typed characters but keeps held keys.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"

namespace {

TEST(InputDevice, ARepeatWhileDownIsNotAHitAndHitsAreCapped) {
  InputDevice in;
  in.KeyDown(KEY_SPACE);
  in.KeyDown(KEY_SPACE);  // auto-repeat
  // The auto-repeat comes while the key is held, so only the first KeyDown counts as a hit.
  EXPECT_EQ(in.PressCount(KEY_SPACE), 1);
  EXPECT_EQ(in.Held(KEY_SPACE), 1);
  in.KeyUp(KEY_SPACE);
  EXPECT_EQ(in.Held(KEY_SPACE), 0);
  EXPECT_EQ(in.PressCount(KEY_SPACE), 1);  // released, but the press still counts this update

  // Fifty down-and-up pairs, but the count stops at kMaxHitsPerUpdate.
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
  // Only the first kTypedQueueLength of the 40 characters are kept. The rest are dropped, and the
  // queue then reads 0 as empty.
  for (int32_t c = 0; c < 40; ++c) in.TypeChar('A' + c);
  for (int32_t c = 0; c < kTypedQueueLength; ++c) EXPECT_EQ(in.TakeChar(), 'A' + c);
  EXPECT_EQ(in.TakeChar(), 0);
  // Special keys travel through the same queue as codes offset by kSpecialCharBase.
  in.TypeChar(kSpecialCharBase + KEY_PAGEUP);
  EXPECT_EQ(in.TakeChar(), 65569);
  // Taking and typing in turns, round the end of the queue's storage.
  for (int32_t c = 0; c < 3 * kTypedQueueLength; ++c) {
    in.TypeChar(c);
    in.TypeChar(c + 1000);
    EXPECT_EQ(in.TakeChar(), c);
    EXPECT_EQ(in.TakeChar(), c + 1000);
  }
}

TEST(InputDevice, ResetForgetsEverything) {
  InputDevice in;
  in.KeyDown(KEY_UP);
  in.TypeChar('a');
  in.PointerMoved(3, 4);
  in.Reset();
  EXPECT_EQ(in.PressCount(KEY_UP), 0);
  EXPECT_EQ(in.Held(KEY_UP), 0);
  EXPECT_EQ(in.TakeChar(), 0);
  EXPECT_EQ(in.X(), 0.0f);
  EXPECT_EQ(in.Y(), 0.0f);
}

TEST(InputDevice, CodesOutsideTheTableReadAsUp) {
  // The first and the last code of the table (a close request) are keys like any other.
  for (int32_t code : {KEY_MOUSE_LEFT, KEY_CLOSE}) {
    InputDevice in;
    in.KeyDown(code);
    EXPECT_EQ(in.PressCount(code), 1) << code;
    EXPECT_EQ(in.Held(code), 1) << code;
  }

  InputDevice in;
  // Codes outside the table are ignored on input and read back as up.
  for (int32_t code : {0, -1, 512, 100000}) {
    in.KeyDown(code);
    EXPECT_EQ(in.PressCount(code), 0);
    EXPECT_EQ(in.Held(code), 0);
  }
  // The pointer position is kept as given, fractions included.
  in.PointerMoved(12.5f, 400.0f);
  EXPECT_FLOAT_EQ(in.X(), 12.5f);
  EXPECT_FLOAT_EQ(in.Y(), 400.0f);
}

}  // namespace
