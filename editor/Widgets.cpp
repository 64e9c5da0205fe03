#include "editor/Widgets.h"

#include "platform/Input.h"

namespace {

// Every bound is an integer expression turned into a real; a pointer on an edge is out.
bool Inside(int32_t left, int32_t right, int32_t top, int32_t bottom) {
  const float px = CursorX();
  const float py = CursorY();
  return static_cast<float>(left) < px && px < static_cast<float>(right) && static_cast<float>(top) < py &&
         py < static_cast<float>(bottom);
}

// Several presses in one update are one step; a held button counts only when it went down.
bool LeftPressed() { return KeyPressCount(KEY_MOUSE_LEFT) != 0; }

}  // namespace

bool ButtonAreaClicked(int32_t x, int32_t y) { return LeftPressed() && Inside(x, x + 54, y + 2, y + 18); }

int32_t ButtonHit(int32_t x, int32_t y, int32_t id) { return ButtonAreaClicked(x, y) ? id : 0; }

int32_t FieldHit(int32_t x, int32_t y) { return LeftPressed() && Inside(x, x + 380, y + 2, y + 16) ? 1 : 0; }

int32_t Spinner(int32_t x, int32_t y, int32_t value, int32_t min, int32_t max) {
  int32_t result = value;
  if (Inside(x, x + 16, y + 2, y + 14) && value > min && LeftPressed()) result = value - 1;
  if (Inside(x + 16, x + 32, y + 2, y + 14) && value < max && LeftPressed()) result = value + 1;
  // Callers store the result on every update, so a value from elsewhere (a loaded song,
  // an instrument never made current) is brought into range without a click.
  if (result < min) result = min;
  if (result > max) result = max;
  return result;
}
