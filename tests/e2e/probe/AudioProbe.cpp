// zarn_audio_probe: drives the real OpenAL mixer channels without a window, one tick every
// 1/51 s in real time, so that an end-to-end test can capture and measure what is heard.
//
// Usage:
//   zarn_audio_probe [--data DIR] [--no-batch] gainsteps
//   zarn_audio_probe [--data DIR] [--no-batch] pairsteps
//   zarn_audio_probe [--data DIR] [--no-batch] song PATH [--seconds S]
//   zarn_audio_probe [--data DIR] sample NAME [--seconds S]
//
//   --data DIR   the data folder (default: the folder data beside the probe)
//   --no-batch   make each tick's changes without BeginMixerBatch/EndMixerBatch
//
// gainsteps: plays a steady square wave (441 Hz, 100 frames a period at 44100 Hz, 16-bit
//   mono, amplitude 16000) looped on mixer channel 1 and makes one change per tick. Before
//   each tick's change it prints one line on standard output:
//     tick N gain G      SetChannelGain(1, G)
//     tick N pitch P     SetChannelPitch(1, P)
//     tick N halt        HaltChannel(1)
//     tick N none        nothing changes
//   The sequence: 10 ticks at gain 0.5 (tick 0 also starts the sound), a staircase of 123
//   distinct-from-their-neighbours gains, a refused gain (-0.5), 1.5 then 1.0 (both sound
//   as 1), pitch 2, the refused pitches 0 and -1, pitch 1, a halt and 10 silent ticks.
//   Each line describes the change made at that tick; the output lines and the sound
//   share the tick numbering.
//
// pairsteps: the same square wave on mixer channels 1 and 2, started together, and the
//   staircase of gainsteps without the refused values and the rates; each "tick N gain G"
//   sets channel 1 to G / 2, then 8 ms later channel 2 to G / 2, in one mixer batch, so
//   that the sum is G when both changes land together. Then a halt of both and 10 silent
//   ticks.
//
// song PATH: as the program at start-up (InitGlobals, the application object, the audio
//   device, HandleStartup with the seven samples from the data folder), then LoadSong()
//   with the file chooser answering PATH. PATH is given as the chooser returns it, with
//   backslashes (slashes are turned into backslashes); LoadSong takes the name after the
//   rightmost "songs\" and reads that name from the data folder's songs folder, e.g.
//   "C:\zarn\data\songs\tune.dat" reads DATA/songs/tune.dat. Prints "load: <status>",
//   then plays from song position 0 as the update handler does while playing
//   (BeginMixerBatch, PlayerTick, patternBaseRow from the order list, EndMixerBatch) for
//   S seconds (default 5), printing "playing: <ticks> ticks" at the end.
//
// sample NAME: reads the WAV file NAME from the data folder as the program reads its
//   samples, and plays it looped on mixer channel 1 at rate 1 and gain 1 for S seconds
//   (default 1), so that a test can hear how the mixer took the file's PCM data. Prints
//   "sample: <channels> channels, <bits> bits" (or "sample: unreadable", exit status 1),
//   then "playing: <ticks> ticks".
//
// Every mode closes the device at the end, so that OpenAL Soft's WAV writer finishes its
// file. Exit status 0 on success, 2 on a bad command line.
//
// To capture the sound, point ALSOFT_CONF to a file holding
//   [general]
//   drivers = wave
//   [wave]
//   file = /path/to/capture.wav
// The alsoft.conf beside the probe is read first, so its period_size (256) holds unless
// that file sets another. Without a device the probe prints the OpenAL error and runs
// silent, as the program does.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/Assets.h"
#include "core/SongDocument.h"
#include "core/SoundEngine.h"
#include "core/songfile/SongFile.h"
#include "editor/EditorState.h"
#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/AudioDevice.h"
#include "platform/Files.h"
#include "platform/openal/OpenAlDevice.h"
#include "player/Player.h"
#include "player/Transport.h"
#include "player/Voices.h"
#include "tests/e2e/probe/ProbeStubs.h"

namespace {

constexpr int32_t kTicksPerSecond = 51;

bool g_batch = true;

// Calls `tick(n)` for n = 0, 1, ... count - 1, tick n at start + n / 51 s, keeping to
// the clock rather than to the time the previous tick took.
template <typename Tick>
void RunTicks(int32_t count, Tick tick) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (int32_t n = 0; n < count; ++n) {
    std::this_thread::sleep_until(start + std::chrono::microseconds(int64_t{n} * 1000000 / kTicksPerSecond));
    if (g_batch) BeginMixerBatch();
    tick(n);
    if (g_batch) EndMixerBatch();
  }
}

SoundRef SquareWave() {
  auto sound = std::make_shared<c_Sound>();
  sound->sampleRate = 44100;
  sound->channels = 1;
  sound->bitsPerSample = 16;
  const int16_t amplitude = 16000;
  for (int32_t i = 0; i < 100; ++i) {
    const int16_t v = i < 50 ? amplitude : static_cast<int16_t>(-amplitude);
    sound->data.push_back(static_cast<uint8_t>(v & 0xFF));
    sound->data.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  return sound;
}

struct Step {
  enum Kind { Gain, Pitch, Halt, None } kind;
  float value;
};

std::vector<Step> GainStepSchedule() {
  std::vector<Step> steps;
  for (int32_t i = 0; i < 10; ++i) steps.push_back({i == 0 ? Step::Gain : Step::None, 0.5f});
  // 41 levels from 0.1 to 0.9 in steps of 0.02, visited in a scrambled order three times:
  // neighbours always differ by at least 0.02, so every change is a visible step.
  for (int32_t round = 0; round < 3; ++round) {
    for (int32_t i = 0; i < 41; ++i) steps.push_back({Step::Gain, 0.1f + 0.02f * static_cast<float>((i * 17) % 41)});
  }
  steps.push_back({Step::Gain, -0.5f});
  steps.push_back({Step::Gain, 1.5f});
  steps.push_back({Step::Gain, 1.0f});
  steps.push_back({Step::Pitch, 2.0f});
  steps.push_back({Step::Pitch, 0.0f});
  steps.push_back({Step::Pitch, -1.0f});
  steps.push_back({Step::Pitch, 1.0f});
  steps.push_back({Step::Halt, 0});
  for (int32_t i = 0; i < 10; ++i) steps.push_back({Step::None, 0});
  return steps;
}

int GainSteps() {
  OpenAudioDevice();
  const SoundRef square = SquareWave();
  const std::vector<Step> steps = GainStepSchedule();
  RunTicks(static_cast<int32_t>(steps.size()), [&](int32_t n) {
    const Step& step = steps[static_cast<size_t>(n)];
    char line[64];
    switch (step.kind) {
      case Step::Gain:
        std::snprintf(line, sizeof line, "tick %d gain %.2f", n, step.value);
        break;
      case Step::Pitch:
        std::snprintf(line, sizeof line, "tick %d pitch %.2f", n, step.value);
        break;
      case Step::Halt:
        std::snprintf(line, sizeof line, "tick %d halt", n);
        break;
      case Step::None:
        std::snprintf(line, sizeof line, "tick %d none", n);
        break;
    }
    WriteOutputLine(line);
    if (step.kind == Step::Gain) SetChannelGain(1, step.value);
    if (step.kind == Step::Pitch) SetChannelPitch(1, step.value);
    if (step.kind == Step::Halt) HaltChannel(1);
    if (n == 0) PlayOnChannel(square, 1, 1);
  });
  CloseAudioDevice();
  return 0;
}

// Two channels share the level: each tick sets channel 1 to half the tick's gain, waits
// 8 ms (longer than a mixer period) and sets channel 2 to the same. Batched, the two land
// together and the sum steps straight from one gain to the next; unbatched, the first
// half is heard on its own for at least one mixer period.
int PairSteps() {
  OpenAudioDevice();
  const SoundRef square = SquareWave();
  std::vector<Step> steps;
  for (const Step& step : GainStepSchedule()) {
    if (step.kind == Step::Gain && step.value >= 0.0f && step.value <= 1.0f) steps.push_back(step);
    if (step.kind == Step::None || step.kind == Step::Halt) steps.push_back(step);
  }
  RunTicks(static_cast<int32_t>(steps.size()), [&](int32_t n) {
    const Step& step = steps[static_cast<size_t>(n)];
    char line[64];
    if (step.kind == Step::Gain) {
      std::snprintf(line, sizeof line, "tick %d gain %.2f", n, step.value);
      WriteOutputLine(line);
      SetChannelGain(1, step.value / 2);
      if (n != 0) std::this_thread::sleep_for(std::chrono::milliseconds(8));
      SetChannelGain(2, step.value / 2);
    } else {
      std::snprintf(line, sizeof line, step.kind == Step::Halt ? "tick %d halt" : "tick %d none", n);
      WriteOutputLine(line);
      if (step.kind == Step::Halt) {
        HaltChannel(1);
        HaltChannel(2);
      }
    }
    if (n == 0) {
      PlayOnChannel(square, 1, 1);
      PlayOnChannel(square, 2, 1);
    }
  });
  CloseAudioDevice();
  return 0;
}

int PlaySong(const std::string& path, double seconds) {
  SetProbeChosenPath(path);
  InitGlobals();
  CreateApplication();
  OpenAudioDevice();
  TheApplication()->HandleStartup();
  const Text status = LoadSong();
  std::string line = "load: ";
  for (char16_t unit : status.Units()) line.push_back(static_cast<char>(unit));
  WriteOutputLine(line.c_str());

  StopAllVoices();
  tickCounter = 0;
  rowInPattern = 0;
  songPosition = 0;
  playState = Playing;
  patternBaseRow = orderList[songPosition] * RowsPerPattern;
  const auto ticks = static_cast<int32_t>(std::lround(seconds * kTicksPerSecond));
  RunTicks(ticks, [](int32_t) {
    PlayerTick();
    patternBaseRow = orderList[songPosition] * RowsPerPattern;
  });
  WriteOutputLine(("playing: " + std::to_string(ticks) + " ticks").c_str());
  CloseAudioDevice();
  return 0;
}

int PlaySample(const std::string& name, double seconds) {
  OpenAudioDevice();
  const SoundRef sound = LoadSoundFile(TextFromUtf8(name));
  if (!sound) {
    WriteOutputLine("sample: unreadable");
    CloseAudioDevice();
    return 1;
  }
  WriteOutputLine(("sample: " + std::to_string(sound->channels) + " channels, " +
                   std::to_string(sound->bitsPerSample) + " bits")
                      .c_str());
  SetChannelGain(1, 1.0f);
  SetChannelPitch(1, 1.0f);
  PlayOnChannel(sound, 1, 1);
  const auto ticks = static_cast<int32_t>(std::lround(seconds * kTicksPerSecond));
  RunTicks(ticks, [](int32_t) {});
  WriteOutputLine(("playing: " + std::to_string(ticks) + " ticks").c_str());
  CloseAudioDevice();
  return 0;
}

int Usage() {
  std::fputs(
      "usage: zarn_audio_probe [--data DIR] [--no-batch] gainsteps|pairsteps\n"
      "       zarn_audio_probe [--data DIR] [--no-batch] song PATH [--seconds S]\n"
      "       zarn_audio_probe [--data DIR] sample NAME [--seconds S]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> rest;
  double seconds = -1;  // each mode's own default
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data" && i + 1 < args.size()) {
      SetDataFolder(args[++i]);
    } else if (args[i] == "--no-batch") {
      g_batch = false;
    } else if (args[i] == "--seconds" && i + 1 < args.size()) {
      char* end = nullptr;
      seconds = std::strtod(args[++i].c_str(), &end);
      if (*end != '\0' || !(seconds >= 0) || seconds > 3600) return Usage();
    } else {
      rest.push_back(args[i]);
    }
  }
  if (rest.size() == 1 && rest[0] == "gainsteps") return GainSteps();
  if (rest.size() == 1 && rest[0] == "pairsteps") return PairSteps();
  if (rest.size() == 2 && rest[0] == "song") return PlaySong(rest[1], seconds < 0 ? 5.0 : seconds);
  if (rest.size() == 2 && rest[0] == "sample") return PlaySample(rest[1], seconds < 0 ? 1.0 : seconds);
  return Usage();
}
