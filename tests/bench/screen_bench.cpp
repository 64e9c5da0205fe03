// One frame of the editor screen against the recording backend, trace off so that only
// the screen's own work (texts built, calls made) is measured.
#include <benchmark/benchmark.h>

#include <string>

#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "editor/screen/EditorScreen.h"
#include "platform/recording/Recording.h"
#include "player/Transport.h"
#include "tests/support/AppHarness.h"

namespace {

// Every cell of the first pattern holds a note, a volume and an instrument, the way a
// busy song looks while it plays.
void FillFirstPattern() {
  const char16_t keys[] = u"ysxdcvgbhnjmq2w3er5t6z7ui9o0p";
  for (int32_t c = 1; c <= 4; ++c) {
    std::u16string notes = noteColumn[c].Units();
    std::u16string volumes = volumeColumn[c].Units();
    std::u16string instruments = instrumentColumn[c].Units();
    for (int32_t r = 0; r < 64; ++r) {
      notes[static_cast<size_t>(r)] = keys[(r + c) % 29];
      volumes[static_cast<size_t>(r)] = u'8';
      instruments[static_cast<size_t>(r)] = u'3';
    }
    noteColumn[c] = Text(std::move(notes));
    volumeColumn[c] = Text(std::move(volumes));
    instrumentColumn[c] = Text(std::move(instruments));
  }
}

void BM_DrawEditorScreen(benchmark::State& state) {
  harness::StartApp();
  const bool playing = state.range(0) != 0;
  if (playing) {
    FillFirstPattern();
    playState = Playing;
    rowInPattern = 10;
  }
  recording::SetTraceEnabled(false);
  for (auto _ : state) DrawEditorScreen();
  recording::SetTraceEnabled(true);
  state.SetLabel(playing ? "playing, full pattern" : "standby, blank song");
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawEditorScreen)->Arg(0)->Arg(1);

}  // namespace
