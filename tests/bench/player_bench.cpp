// PlayerTick on the recording backend with the trace off: a tick that plays a row of
// four sounding notes, and a tick with only the modulation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Assets.h"
#include "core/SongDocument.h"
#include "platform/recording/Recording.h"
#include "player/Player.h"
#include "player/Transport.h"
#include "tests/support/AppHarness.h"

namespace {

// Every row of pattern 0 holds a note with volume and instrument in all four channels;
// the instruments run an arpeggio, a sweep and a slow envelope.
void SetUpBusySong() {
  harness::StartApp();
  rampBSound = std::make_shared<c_Sound>();
  sawSound = std::make_shared<c_Sound>();
  const std::u16string keys = u"ysxdcvgbhnjmq2w3er5t6z7ui9o0p";
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    std::u16string notes = noteColumn[c].Units(), volumes = volumeColumn[c].Units();
    std::u16string instruments = instrumentColumn[c].Units(), octaves = octaveColumn[c].Units();
    for (int32_t r = 0; r < RowsPerPattern; ++r) {
      notes[r] = keys[static_cast<size_t>((r + c) % 29)];
      volumes[r] = u'8';
      instruments[r] = static_cast<char16_t>(u'0' + c);
      octaves[r] = u'2';
    }
    noteColumn[c] = Text(notes);
    volumeColumn[c] = Text(volumes);
    instrumentColumn[c] = Text(instruments);
    octaveColumn[c] = Text(octaves);
    const int32_t slots[] = {1, 7, 2, 0x25, 40, 2, 4, 7};
    for (int32_t k = 0; k < InstrumentSlots; ++k) instrumentTable[c * InstrumentSlots + k] = slots[k];
  }
  songSpeed = 4;
  songPosition = 0;
  rowInPattern = 0;
  patternBaseRow = 0;
  recording::SetTraceEnabled(false);
}

void BM_PlayerTickWithRow(benchmark::State& state) {
  SetUpBusySong();
  for (auto _ : state) {
    tickCounter = songSpeed;
    PlayerTick();
  }
  recording::SetTraceEnabled(true);
}
BENCHMARK(BM_PlayerTickWithRow);

void BM_PlayerTickWithoutRow(benchmark::State& state) {
  SetUpBusySong();
  tickCounter = songSpeed;
  PlayerTick();  // one row, so that the voices are sounding
  for (auto _ : state) {
    tickCounter = 1;
    PlayerTick();
  }
  recording::SetTraceEnabled(true);
}
BENCHMARK(BM_PlayerTickWithoutRow);

}  // namespace

