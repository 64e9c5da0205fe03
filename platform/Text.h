// Immutable, shared texts of 16-bit code units.
//
// A Text never changes after it is made; an edit builds a new Text. Copies share the
// characters by reference count, so undo snapshots and the clipboard hold the very
// texts the columns held, never copies of their characters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Array.h"

class Text {
 public:
  Text() = default;
  Text(const char16_t* units);  // NOLINT(google-explicit-constructor): literals read as texts
  explicit Text(std::u16string units);

  int32_t Length() const { return d_ ? static_cast<int32_t>(d_->size()) : 0; }
  bool Empty() const { return Length() == 0; }
  // Code unit at 0-based index i; the caller keeps i inside the text.
  char16_t At(int32_t i) const { return (*d_)[static_cast<size_t>(i)]; }
  const std::u16string& Units() const;
  // Identity of the shared characters (nullptr for the empty text): lets tests see sharing.
  const void* Identity() const { return d_.get(); }
  std::string ToUtf8() const;  // for messages and paths; surrogates become U+FFFD

 private:
  std::shared_ptr<const std::u16string> d_;
};

// A slice takes a negative bound as counted from the end, clamps both to the text,
// and gives the empty text when the end lies before the start.
Text TextSlice(const Text& s, int32_t from, int32_t to);
Text TextSlice(const Text& s, int32_t from);  // to the end
Text TextPrefix(const Text& s, int32_t length);
// Concatenation with an empty operand yields the other operand itself.
Text TextConcat(const Text& a, const Text& b);
bool TextEquals(const Text& a, const Text& b);
// atoi over the first 63 code units, each narrowed to its low byte.
int32_t TextToInt(const Text& s);
Text TextFromInt(int32_t n);
Text TextToUpper(const Text& s);
// A one-unit text of the low 16 bits of n (0 included).
Text TextFromCodeUnit(int32_t n);
// One code unit (low 16 bits) per element.
Text TextFromCodeUnits(const IntArray& units);
// A text of `count` copies of one code unit.
Text TextRepeat(char16_t unit, int32_t count);
Text TextFromUtf8(const std::string& s);  // plain UTF-8 for paths and dialogs

inline bool operator==(const Text& a, const Text& b) { return TextEquals(a, b); }
inline bool operator!=(const Text& a, const Text& b) { return !TextEquals(a, b); }
inline Text operator+(const Text& a, const Text& b) { return TextConcat(a, b); }
