// One whole update in Standby while a typed note is previewed: the editor input's steps
// and the sixteen gain and rate calls, against the recording backend with its trace off.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/Assets.h"
#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "platform/recording/Recording.h"
#include "tests/support/AppHarness.h"

namespace {

void BM_StandbyUpdateWithPreview(benchmark::State& state) {
  harness::StartApp();
  for (SoundRef* sound : {&rampSound, &rampBSound, &rampCSound, &sawSound, &fxSound, &triangleSound, &noiseSound}) {
    if (!*sound) *sound = std::make_shared<c_Sound>();
  }
  harness::Update();
  // An instrument that keeps every stage of the modulation busy.
  const int32_t base = currentInstrument * InstrumentSlots;
  instrumentTable[base + ParamPwm] = 8;
  instrumentTable[base + ParamE2p] = 2;
  instrumentTable[base + ParamSweepAmount] = 3 * 16 + 15;
  instrumentTable[base + ParamEnv] = 255;
  instrumentTable[base + ParamArpSpeed] = 2;
  instrumentTable[base + ParamArp1] = 4;
  instrumentTable[base + ParamArp2] = 7;
  harness::Type(u'e');
  harness::Update();

  recording::SetTraceEnabled(false);
  for (auto _ : state) harness::Update();
  recording::SetTraceEnabled(true);
  state.counters["updates/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StandbyUpdateWithPreview);

}  // namespace
