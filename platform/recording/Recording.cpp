/*
 * Records every drawing, mixer and dialog call of the device interface as a Call in a shared
 * trace, unless tracing is off. All state lives in one function-local State, so the backend needs
 * no setup, and ResetAll returns it to its start. Mixer calls also update the targeted
 * MixerChannel, which tests read through Channel. Dialog calls log a DialogAsk even with the trace
 * off, then answer from the queued scripts in first-in order.
 */
#include "platform/recording/Recording.h"

#include "platform/Dialogs.h"

namespace recording {
namespace {
// Channels 0 to 15 are indexed directly; stray absorbs calls on any other number.
struct State {
  std::vector<Call> trace;
  bool traceEnabled = true;
  MixerChannel channels[16];
  MixerChannel stray;
  std::deque<Text> chooseAnswers;
  std::deque<bool> askAnswers;
  std::vector<DialogAsk> asks;
};
State& S() {
  static State s;
  return s;
}
// Any channel below 0 or from 16 up shares the stray slot, so those calls never index outside the
// array.
MixerChannel& Mutable(int32_t channel) {
  if (channel < 0 || channel >= 16) return S().stray;
  return S().channels[channel];
}
void Record(const Call& call) {
  if (S().traceEnabled) S().trace.push_back(call);
}
// Casts toward zero, so 0.9f and -0.9f both give 0; colours are traced as whole numbers.
int32_t Truncate(float v) { return static_cast<int32_t>(v); }
}  // namespace

const std::vector<Call>& Trace() { return S().trace; }
void ClearTrace() { S().trace.clear(); }
void SetTraceEnabled(bool enabled) { S().traceEnabled = enabled; }
const MixerChannel& Channel(int32_t channel) { return Mutable(channel); }
void ResetMixer() {
  for (MixerChannel& ch : S().channels) ch = MixerChannel();
  S().stray = MixerChannel();
}
void BeginFrame() {}
void QueueChooseFileAnswer(const Text& path) { S().chooseAnswers.push_back(path); }
void QueueAskOkCancelAnswer(bool ok) { S().askAnswers.push_back(ok); }
void ResetDialogs() {
  S().chooseAnswers.clear();
  S().askAnswers.clear();
  S().asks.clear();
}
const std::vector<DialogAsk>& DialogAsks() { return S().asks; }
void ResetAll() {
  ClearTrace();
  SetTraceEnabled(true);
  ResetMixer();
  ResetDialogs();
}

}  // namespace recording

using recording::Call;
using recording::Op;

void ClearScreen(float r, float g, float b) {
  Call c;
  c.op = Op::ClearScreen;
  c.a = static_cast<float>(recording::Truncate(r));
  c.b = static_cast<float>(recording::Truncate(g));
  c.c = static_cast<float>(recording::Truncate(b));
  recording::Record(c);
}

void SetDrawColor(float r, float g, float b) {
  Call c;
  c.op = Op::SetDrawColor;
  c.a = static_cast<float>(recording::Truncate(r));
  c.b = static_cast<float>(recording::Truncate(g));
  c.c = static_cast<float>(recording::Truncate(b));
  recording::Record(c);
}

void FillRect(float x, float y, float w, float h) {
  Call c;
  c.op = Op::FillRect;
  c.a = x;
  c.b = y;
  c.c = w;
  c.d = h;
  recording::Record(c);
}

void DrawImageFrame(const ImageRef& image, float x, float y, int32_t frame) {
  Call c;
  c.op = Op::DrawImageFrame;
  c.a = x;
  c.b = y;
  c.channel = frame;
  c.object = image.get();
  recording::Record(c);
}

void DrawTextLine(const Text& text, float x, float y) {
  Call c;
  c.op = Op::DrawTextLine;
  c.a = x;
  c.b = y;
  c.text = text;
  c.object = CurrentFont().get();
  recording::Record(c);
}

// The call is traced even for an empty sound, but only a non-empty one changes the channel. Any
// nonzero flags mark it looping, and each start adds one to plays.
void PlayOnChannel(const SoundRef& sound, int32_t channel, int32_t flags) {
  Call c;
  c.op = Op::PlayOnChannel;
  c.channel = channel;
  c.object = sound.get();
  c.flags = flags;
  recording::Record(c);
  if (!sound) return;
  recording::MixerChannel& ch = recording::Mutable(channel);
  ch.playing = true;
  ch.sound = sound.get();
  ch.looping = flags != 0;
  ++ch.plays;
}

// Only playing is cleared; the sound, rate, gain and play count stay for inspection.
void HaltChannel(int32_t channel) {
  Call c;
  c.op = Op::HaltChannel;
  c.channel = channel;
  recording::Record(c);
  recording::Mutable(channel).playing = false;
}

// A rate of zero or below is traced but leaves the channel's rate as it was; likewise a negative
// gain below.
void SetChannelPitch(int32_t channel, float rate) {
  Call c;
  c.op = Op::SetChannelPitch;
  c.channel = channel;
  c.a = rate;
  recording::Record(c);
  if (rate > 0) recording::Mutable(channel).rate = rate;
}

void SetChannelGain(int32_t channel, float gain) {
  Call c;
  c.op = Op::SetChannelGain;
  c.channel = channel;
  c.a = gain;
  recording::Record(c);
  if (gain >= 0) recording::Mutable(channel).gain = gain;
}

// The ask is logged before the trace check, so DialogAsks fills even with the trace off; with no
// answer queued, the empty text comes back.
Text ChooseFile(const Text& title, const Text& filter, bool forSaving, const Text& startPath) {
  recording::S().asks.push_back({Op::ChooseFile, title, filter, startPath, forSaving});
  Call c;
  c.op = Op::ChooseFile;
  c.text = title;
  recording::Record(c);
  if (recording::S().chooseAnswers.empty()) return Text();
  Text answer = recording::S().chooseAnswers.front();
  recording::S().chooseAnswers.pop_front();
  return answer;
}

bool AskOkCancel(const Text& title, const Text& text, bool serious) {
  recording::S().asks.push_back({Op::AskOkCancel, title, text, Text(), serious});
  Call c;
  c.op = Op::AskOkCancel;
  c.text = title;
  recording::Record(c);
  if (recording::S().askAnswers.empty()) return false;
  const bool answer = recording::S().askAnswers.front();
  recording::S().askAnswers.pop_front();
  return answer;
}

void BeginMixerBatch() {}
void EndMixerBatch() {}
