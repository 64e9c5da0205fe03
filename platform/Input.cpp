/*
 * Stores the backend's key, character and pointer events in one InputDevice, which the program's
 * free functions read. A key press counts only on the change from up to down, and the count is
 * capped. Typed characters go into a ring queue. EndUpdate clears counts and queue after each
 * update, while down flags and the pointer position persist.
 */
#include "platform/Input.h"

namespace {
// Code 0, negative codes and codes of 512 or more are ignored.
bool ValidCode(int32_t code) { return code > 0 && code < kKeyCodeCount; }
}  // namespace

void InputDevice::KeyDown(int32_t code) {
  if (!ValidCode(code)) return;
  // Auto-repeat KeyDown calls without a KeyUp find the key already down and add no hit.
  if (!down_[code]) {
    down_[code] = true;
    if (hits_[code] < kMaxHitsPerUpdate) ++hits_[code];
  }
}

void InputDevice::KeyUp(int32_t code) {
  if (ValidCode(code)) down_[code] = false;
}

void InputDevice::TypeChar(int32_t code) {
  if (queueCount_ >= kTypedQueueLength) return;
  // Ring slot: with head 30 and count 3, the character goes to slot 1.
  queue_[(queueHead_ + queueCount_) % kTypedQueueLength] = code;
  ++queueCount_;
}

void InputDevice::PointerMoved(float x, float y) {
  x_ = x;
  y_ = y;
}

void InputDevice::EndUpdate() {
  for (int32_t& h : hits_) h = 0;
  queueHead_ = 0;
  queueCount_ = 0;
}

// Replaces every field, down flags and pointer position included.
void InputDevice::Reset() { *this = InputDevice(); }

int32_t InputDevice::PressCount(int32_t code) const { return ValidCode(code) ? hits_[code] : 0; }

int32_t InputDevice::Held(int32_t code) const { return ValidCode(code) && down_[code] ? 1 : 0; }

int32_t InputDevice::TakeChar() {
  // Returns 0 when the queue is empty.
  if (queueCount_ == 0) return 0;
  const int32_t c = queue_[queueHead_];
  queueHead_ = (queueHead_ + 1) % kTypedQueueLength;
  --queueCount_;
  return c;
}

InputDevice& TheInputDevice() {
  static InputDevice device;
  return device;
}

int32_t KeyPressCount(int32_t code) { return TheInputDevice().PressCount(code); }
int32_t IsKeyHeld(int32_t code) { return TheInputDevice().Held(code); }
int32_t NextTypedChar() { return TheInputDevice().TakeChar(); }
float CursorX() { return TheInputDevice().X(); }
float CursorY() { return TheInputDevice().Y(); }
