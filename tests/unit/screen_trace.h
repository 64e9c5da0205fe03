// The drawing calls of the recording trace as short readable lines, so that screen
// tests can compare them against tables: "color 86 60 106", "rect 0 0 640 475",
// "text 391 441 load save", "image 561 144".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/recording/Recording.h"

namespace screen_trace {

inline std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

inline std::string Line(const recording::Call& c) {
  using recording::Op;
  switch (c.op) {
    case Op::ClearScreen: return "clear " + Num(c.a) + " " + Num(c.b) + " " + Num(c.c);
    case Op::SetDrawColor: return "color " + Num(c.a) + " " + Num(c.b) + " " + Num(c.c);
    case Op::FillRect: return "rect " + Num(c.a) + " " + Num(c.b) + " " + Num(c.c) + " " + Num(c.d);
    case Op::DrawTextLine: return "text " + Num(c.a) + " " + Num(c.b) + " " + c.text.ToUtf8();
    case Op::DrawImageFrame: return "image " + Num(c.a) + " " + Num(c.b);
    default: return "other";
  }
}

// Every drawing call of the trace, in order.
inline std::vector<std::string> Lines() {
  std::vector<std::string> out;
  for (const recording::Call& c : recording::Trace()) out.push_back(Line(c));
  return out;
}

// The lines that start with the prefix ("text ", "rect "...).
inline std::vector<std::string> Only(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : Lines()) {
    if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
  }
  return out;
}

// The colour in force when the call at index i was made.
inline std::string ColourAt(size_t i) {
  const auto& t = recording::Trace();
  for (size_t k = i + 1; k-- > 0;) {
    if (t[k].op == recording::Op::SetDrawColor) return Line(t[k]);
  }
  return "color 255 255 255";
}

// The colour in force for the first call whose line starts with the prefix.
inline std::string ColourOf(const std::string& prefix) {
  const auto& t = recording::Trace();
  for (size_t i = 0; i < t.size(); ++i) {
    if (Line(t[i]).compare(0, prefix.size(), prefix) == 0) return ColourAt(i);
  }
  return "not drawn: " + prefix;
}

}  // namespace screen_trace
