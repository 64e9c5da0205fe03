// The window backend's key table: GLFW keys to the framework's codes, and what a
// non-printing key queues as a typed character.
#include <gtest/gtest.h>

#include <set>

#include "platform/glfw/KeyMap.h"

namespace {

struct KeyCase {
  int glfwKey;
  int32_t code;
  int32_t queued;  // typed character on press and repeat, 0 for none
};

// The codes the program reads, and the characters the editing keys queue.
const KeyCase kNamedKeys[] = {
    {GLFW_KEY_A, 65, 0},
    {GLFW_KEY_Z, 90, 0},
    {GLFW_KEY_Y, 89, 0},
    {GLFW_KEY_0, 48, 0},
    {GLFW_KEY_9, 57, 0},
    {GLFW_KEY_SPACE, 32, 0},
    {GLFW_KEY_BACKSPACE, 8, 8},
    {GLFW_KEY_TAB, 9, 9},
    {GLFW_KEY_ENTER, 13, 13},
    {GLFW_KEY_KP_ENTER, 13, 13},
    {GLFW_KEY_ESCAPE, 27, 27},
    {GLFW_KEY_PAGE_UP, 33, 65536 + 33},
    {GLFW_KEY_PAGE_DOWN, 34, 65536 + 34},
    {GLFW_KEY_END, 35, 65536 + 35},
    {GLFW_KEY_HOME, 36, 65536 + 36},
    {GLFW_KEY_LEFT, 37, 65536 + 37},
    {GLFW_KEY_UP, 38, 65536 + 38},
    {GLFW_KEY_RIGHT, 39, 65536 + 39},
    {GLFW_KEY_DOWN, 40, 65536 + 40},
    {GLFW_KEY_INSERT, 45, 65536 + 45},
    {GLFW_KEY_DELETE, 46, 127},
    {GLFW_KEY_F1, 112, 0},
    {GLFW_KEY_F5, 116, 0},
    {GLFW_KEY_F11, 122, 0},
    {GLFW_KEY_F12, 123, 0},
};

TEST(WindowKeyMap, NamedKeysGetTheirCodesAndQueuedCharacters) {
  for (const KeyCase& k : kNamedKeys) {
    SCOPED_TRACE(k.glfwKey);
    EXPECT_EQ(FrameworkKeyCode(k.glfwKey), k.code);
    EXPECT_EQ(QueuedCharOfKey(FrameworkKeyCode(k.glfwKey)), k.queued);
  }
}

TEST(WindowKeyMap, EveryLetterDigitAndFunctionKeyMaps) {
  for (int key = GLFW_KEY_A; key <= GLFW_KEY_Z; ++key) EXPECT_EQ(FrameworkKeyCode(key), 'A' + (key - GLFW_KEY_A));
  for (int key = GLFW_KEY_0; key <= GLFW_KEY_9; ++key) EXPECT_EQ(FrameworkKeyCode(key), '0' + (key - GLFW_KEY_0));
  for (int n = 0; n < 12; ++n) EXPECT_EQ(FrameworkKeyCode(GLFW_KEY_F1 + n), 112 + n);
}

// GLFW numbers some punctuation keys like framework codes of other keys (MINUS 45 is
// INSERT's code, PERIOD 46 DELETE's, APOSTROPHE 39 RIGHT's): every other key must land
// on a code of its own, below 512, that no named key uses.
TEST(WindowKeyMap, OtherKeysCollideWithNoNamedKey) {
  std::set<int32_t> named;
  for (int key = GLFW_KEY_A; key <= GLFW_KEY_Z; ++key) named.insert(FrameworkKeyCode(key));
  for (int key = GLFW_KEY_0; key <= GLFW_KEY_9; ++key) named.insert(FrameworkKeyCode(key));
  for (const KeyCase& k : kNamedKeys) named.insert(k.code);
  for (int n = 0; n < 12; ++n) named.insert(112 + n);
  named.insert(KEY_CLOSE);
  named.insert(KEY_MOUSE_LEFT);
  named.insert(KEY_MOUSE_RIGHT);
  named.insert(KEY_MOUSE_MIDDLE);

  std::set<int> namedGlfw = {GLFW_KEY_SPACE, GLFW_KEY_BACKSPACE, GLFW_KEY_TAB, GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER,
                             GLFW_KEY_ESCAPE, GLFW_KEY_PAGE_UP, GLFW_KEY_PAGE_DOWN, GLFW_KEY_END, GLFW_KEY_HOME,
                             GLFW_KEY_LEFT, GLFW_KEY_UP, GLFW_KEY_RIGHT, GLFW_KEY_DOWN, GLFW_KEY_INSERT,
                             GLFW_KEY_DELETE};
  for (int key = GLFW_KEY_A; key <= GLFW_KEY_Z; ++key) namedGlfw.insert(key);
  for (int key = GLFW_KEY_0; key <= GLFW_KEY_9; ++key) namedGlfw.insert(key);
  for (int n = 0; n < 12; ++n) namedGlfw.insert(GLFW_KEY_F1 + n);

  int mapped = 0;
  for (int key = 0; key <= GLFW_KEY_LAST; ++key) {
    if (namedGlfw.count(key) != 0) continue;
    const int32_t code = FrameworkKeyCode(key);
    if (code == 0) continue;
    SCOPED_TRACE(key);
    ++mapped;
    EXPECT_LT(code, kKeyCodeCount);
    EXPECT_EQ(named.count(code), 0u);
    EXPECT_EQ(QueuedCharOfKey(code), 0) << "printable keys type through the character callback";
  }
  EXPECT_GT(mapped, 40);  // punctuation, keypad, modifiers, F13 and up
  EXPECT_EQ(FrameworkKeyCode(GLFW_KEY_UNKNOWN), 0);
}

TEST(WindowKeyMap, MouseButtons) {
  EXPECT_EQ(FrameworkButtonCode(GLFW_MOUSE_BUTTON_LEFT), 1);
  EXPECT_EQ(FrameworkButtonCode(GLFW_MOUSE_BUTTON_RIGHT), 2);
  EXPECT_EQ(FrameworkButtonCode(GLFW_MOUSE_BUTTON_MIDDLE), 3);
  EXPECT_EQ(FrameworkButtonCode(GLFW_MOUSE_BUTTON_4), 0);
}

}  // namespace
