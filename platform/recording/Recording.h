// The recording device backend for tests: every device call goes into a trace, the
// mixer channels keep their state, and the dialogs answer from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

namespace recording {

enum class Op {
  ClearScreen,
  SetDrawColor,
  FillRect,
  DrawImageFrame,
  DrawTextLine,
  PlayOnChannel,
  HaltChannel,
  SetChannelPitch,
  SetChannelGain,
  ChooseFile,
  AskOkCancel,
};

struct Call {
  Op op = Op::ClearScreen;
  int32_t channel = 0;  // mixer channel, or frame for DrawImageFrame, or flags
  float a = 0, b = 0, c = 0, d = 0;  // colour r,g,b / rect x,y,w,h / pitch or gain in a / text x,y in a,b
  const void* object = nullptr;      // sound or image
  int32_t flags = 0;
  Text text;  // DrawTextLine; dialog title
};

struct MixerChannel {
  bool playing = false;
  const c_Sound* sound = nullptr;
  bool looping = false;
  float rate = 1.0f;
  float gain = 1.0f;
  int32_t plays = 0;  // how many times PlayOnChannel started it
};

// The trace of device calls since the last ClearTrace.
const std::vector<Call>& Trace();
void ClearTrace();
// With the trace off, calls only change the channel state (no allocation per call).
void SetTraceEnabled(bool enabled);

// Channel 0 to 8 (0 and anything else is tracked too, to catch stray calls).
const MixerChannel& Channel(int32_t channel);
void ResetMixer();

// Drawing state: the colour as truncated by SetDrawColor; every frame starts white.
void BeginFrame();

// Dialog script: answers are taken in order; with none queued ChooseFile gives the empty
// text and AskOkCancel false.
void QueueChooseFileAnswer(const Text& path);
void QueueAskOkCancelAnswer(bool ok);
void ResetDialogs();
// What the dialogs were asked, in order.
struct DialogAsk {
  Op op = Op::ClearScreen;
  Text title;
  Text text;  // AskOkCancel's text, or ChooseFile's filter
  Text startPath;
  bool flag = false;  // serious / forSaving
};
const std::vector<DialogAsk>& DialogAsks();

void ResetAll();  // trace, mixer, dialogs, drawing state

}  // namespace recording
