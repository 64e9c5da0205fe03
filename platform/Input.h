// The input device: what the program reads of the keyboard and the mouse.
//
// Every key press and release arrives as a key event with the framework's key code and
// every typed character as a character event. Per key code below 512 the device keeps a
// down flag and a hit count (presses since the last update; a press while the key is
// already down is not counted; at most 33 per update), and a queue of at most 32 typed
// characters. At the end of every update the counts are cleared and the queue emptied.
#pragma once

#include <cstdint>

// The framework's key codes.
enum KeyCode : int32_t {
  KEY_MOUSE_LEFT = 1,
  KEY_MOUSE_RIGHT = 2,
  KEY_MOUSE_MIDDLE = 3,
  KEY_BACKSPACE = 8,
  KEY_TAB = 9,
  KEY_ENTER = 13,
  KEY_ESCAPE = 27,
  KEY_SPACE = 32,
  KEY_PAGEUP = 33,
  KEY_PAGEDOWN = 34,
  KEY_END = 35,
  KEY_HOME = 36,
  KEY_LEFT = 37,
  KEY_UP = 38,
  KEY_RIGHT = 39,
  KEY_DOWN = 40,
  KEY_INSERT = 45,
  KEY_DELETE = 46,
  KEY_F1 = 112,
  KEY_F2 = 113,
  KEY_F3 = 114,
  KEY_F4 = 115,
  KEY_F5 = 116,
  KEY_F6 = 117,
  KEY_F7 = 118,
  KEY_F8 = 119,
  KEY_F9 = 120,
  KEY_F10 = 121,
  KEY_F11 = 122,
  KEY_F12 = 123,
  KEY_CLOSE = 511,  // a window close request arrives as a press of this key
};

constexpr int32_t kKeyCodeCount = 512;
constexpr int32_t kMaxHitsPerUpdate = 33;
constexpr int32_t kTypedQueueLength = 32;
// Keys that queue 65536 + their key code as a typed character.
constexpr int32_t kSpecialCharBase = 65536;

// What the program calls.
int32_t KeyPressCount(int32_t code);
int32_t IsKeyHeld(int32_t code);
int32_t NextTypedChar();
float CursorX();
float CursorY();

// The portable state machine behind those calls; backends feed it events.
class InputDevice {
 public:
  void KeyDown(int32_t code);  // a press or an auto-repeat
  void KeyUp(int32_t code);
  void TypeChar(int32_t code);  // dropped when the queue is full
  void PointerMoved(float x, float y);
  void EndUpdate();  // clears hit counts and the typed queue
  void Reset();

  int32_t PressCount(int32_t code) const;
  int32_t Held(int32_t code) const;
  int32_t TakeChar();
  float X() const { return x_; }
  float Y() const { return y_; }

 private:
  bool down_[kKeyCodeCount] = {};
  int32_t hits_[kKeyCodeCount] = {};
  int32_t queue_[kTypedQueueLength] = {};
  int32_t queueHead_ = 0;
  int32_t queueCount_ = 0;
  float x_ = 0;
  float y_ = 0;
};

// The one input device of the running program.
InputDevice& TheInputDevice();
