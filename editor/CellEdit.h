// The text operations every cell write uses.
#pragma once

#include <cstdint>

#include "platform/Text.h"

// s with the character at 1-based position a replaced by r.
Text ReplaceCharAt(const Text& s, int32_t a, const Text& r);
// Decimal, but 10 to 15 give "A" to "F".
Text HexDigitText(int32_t n);
