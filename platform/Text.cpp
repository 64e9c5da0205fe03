/*
 * Text wraps an immutable, shared buffer of UTF-16 code units, and an empty text has no buffer at
 * all. The free functions build new Texts and never modify one in place; slicing and concatenation
 * return an existing operand whole when they can. Conversion to UTF-8 pairs up surrogates, and
 * conversion from UTF-8 splits large code points into them.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>

namespace {
// Units returns this for texts without a buffer, so the returned reference always stays valid.
const std::u16string kEmpty;
}

Text::Text(const char16_t* units) {
  // Empty input leaves d_ null, so no empty text holds a buffer.
  if (units != nullptr && units[0] != 0) d_ = std::make_shared<const std::u16string>(units);
}

Text::Text(std::u16string units) {
  if (!units.empty()) d_ = std::make_shared<const std::u16string>(std::move(units));
}

const std::u16string& Text::Units() const { return d_ ? *d_ : kEmpty; }

std::string Text::ToUtf8() const {
  std::string out;
  const std::u16string& u = Units();
  for (size_t i = 0; i < u.size(); ++i) {
    uint32_t c = u[i];
    // A valid pair is combined: D83D DE00 gives 0x1F600, which is written as four bytes.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

Text TextFromUtf8(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    uint32_t c = b;
    size_t n = 1;
    // Continuation bytes are not checked. A lead byte too close to the end is taken as one unit
    // with the lead byte's own value.
    if (b >= 0xF0 && i + 3 < s.size()) {
      c = ((b & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
      n = 4;
    } else if (b >= 0xE0 && i + 2 < s.size()) {
      c = ((b & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      n = 3;
    } else if (b >= 0xC0 && i + 1 < s.size()) {
      c = ((b & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      n = 2;
    }
    // Code points above U+FFFF are split into a surrogate pair: 0x1F600 gives D83D DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += n;
  }
  return Text(std::move(out));
}

Text TextSlice(const Text& s, int32_t from, int32_t to) {
  const int32_t len = s.Length();
  // Negative indices count from the end: with length 5, from = -2 becomes 3.
  if (from < 0) from += len;
  if (to < 0) to += len;
  from = std::clamp(from, 0, len);
  to = std::clamp(to, 0, len);
  // A reversed or empty range gives the empty text.
  if (to <= from) return Text();
  // The whole range returns s itself, sharing its buffer.
  if (from == 0 && to == len) return s;
  return Text(s.Units().substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

Text TextSlice(const Text& s, int32_t from) { return TextSlice(s, from, s.Length()); }

Text TextPrefix(const Text& s, int32_t length) { return TextSlice(s, 0, length); }

Text TextConcat(const Text& a, const Text& b) {
  // When one side is empty, the other is returned without copying.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  std::u16string u;
  u.reserve(static_cast<size_t>(a.Length()) + static_cast<size_t>(b.Length()));
  u += a.Units();
  u += b.Units();
  return Text(std::move(u));
}

bool TextEquals(const Text& a, const Text& b) {
  // Sharing one buffer settles equality without comparing units.
  return a.Identity() == b.Identity() || a.Units() == b.Units();
}

int32_t TextToInt(const Text& s) {
  char buf[64];
  const int32_t n = std::min(s.Length(), 63);
  // Only the low byte of each unit is used, and at most 63 units are read.
  for (int32_t i = 0; i < n; ++i) buf[i] = static_cast<char>(s.At(i) & 0xFF);
  buf[n] = 0;
  // atoi's overflow is undefined; strtol saturates, and the result is narrowed the way
  // a 32-bit atoi would wrap.
  const long v = std::strtol(buf, nullptr, 10);
  // For example, where long is 64 bits, "3000000000" gives -1294967296.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long>(v)));
}

Text TextFromInt(int32_t n) {
  const std::string s = std::to_string(n);
  return Text(std::u16string(s.begin(), s.end()));
}

Text TextToUpper(const Text& s) {
  std::u16string u = s.Units();
  // Each unit is uppercased by towupper on its own, following the current C locale.
  for (char16_t& c : u) c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
  return Text(std::move(u));
}

// Only the low 16 bits are kept: 65549 gives unit 13.
Text TextFromCodeUnit(int32_t n) { return Text(std::u16string(1, static_cast<char16_t>(n & 0xFFFF))); }

Text TextFromCodeUnits(const IntArray& units) {
  std::u16string u(static_cast<size_t>(units.Length()), u'\0');
  for (int32_t i = 0; i < units.Length(); ++i) u[static_cast<size_t>(i)] = static_cast<char16_t>(units[i] & 0xFFFF);
  return Text(std::move(u));
}

Text TextRepeat(char16_t unit, int32_t count) {
  // A count of zero or below gives the empty text.
  if (count <= 0) return Text();
  return Text(std::u16string(static_cast<size_t>(count), unit));
}

IntArray NewIntArray(int32_t n) { return IntArray(n); }
TextArray NewTextArray(int32_t n) { return TextArray(n); }
