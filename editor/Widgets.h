// Buttons, text fields and spinners: tests of the pointer against fixed rectangles,
// reacting to a press of the left mouse button in this update. Every bound is strict.
#pragma once

#include <cstdint>

// id when x < px < x + 54 and y + 2 < py < y + 18 and the button was pressed, else 0.
int32_t ButtonHit(int32_t x, int32_t y, int32_t id);
// 1 when x < px < x + 380 and y + 2 < py < y + 16 and the button was pressed, else 0.
int32_t FieldHit(int32_t x, int32_t y);
// The value stepped by a click on an arrow, always brought into [min, max].
int32_t Spinner(int32_t x, int32_t y, int32_t value, int32_t min, int32_t max);
// The button geometry alone, for areas tested in place.
bool ButtonAreaClicked(int32_t x, int32_t y);
