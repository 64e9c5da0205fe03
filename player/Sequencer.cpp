// The row side of PlayerTick: counts ticks and, every songSpeed ticks, plays one row of
// the four channels and moves the song on.
#include <cstdint>
#include <limits>

#include "core/CellCodec.h"
#include "core/SongDocument.h"
#include "player/Modulation.h"
#include "player/Player.h"
#include "player/Transport.h"
#include "player/VoiceState.h"
#include "player/Voices.h"

namespace {

// The last position the order list has; play that runs past it starts over at 0.
constexpr int32_t LastSongPosition = OrderListLength - 1;

Text Cell(const Text& column, int32_t r) { return TextSlice(column, r, r + 1); }

void AdvanceSongPosition() {
  songPosition = songPosition + 1;
  // Play started beyond the song's last position (the length can be made shorter than
  // the position) never meets the length; it wraps at the end of the order list.
  if (songPosition == songLengthRows / RowsPerPattern || songPosition > LastSongPosition) songPosition = 0;
  rowInPattern = 0;
}

void ProcessRow() {
  const int32_t r = patternBaseRow + rowInPattern;
  PerChannel<int32_t> volumeDigit;

  for (int32_t c = 1; c <= kChannelCount; ++c) {
    rowNote[c] = static_cast<float>(NoteKeyToNumber(noteColumn[c], r));
    if (rowNote[c] < 127.0f) {
      soundingNote[c] = rowNote[c];
      arpOffset[c] = 0.0f;
      slideOffset[c] = 0.0f;
      arpCounter[c] = 0;
      sweepCounter[c] = 0;
      envelopeDecay[c] = 0.0f;
    }
  }
  for (int32_t c = 1; c <= kChannelCount; ++c) rowInstrument[c] = HexDigitValue(Cell(instrumentColumn[c], r));
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    volumeDigit[c] = HexDigitValue(Cell(volumeColumn[c], r));
    if (volumeDigit[c] != 0) channelVolume[c] = static_cast<float>(volumeDigit[c]) * 0.125f * channelEnable[c];
  }
  for (int32_t c = 1; c <= kChannelCount; ++c) rowOctave[c] = TextToInt(Cell(octaveColumn[c], r));
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    ChooseVoicePair(instrumentTable[rowInstrument[c] * InstrumentSlots + ParamWav], &mainVoice[c], &secondVoice[c]);
  }
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    if (rowInstrument[c] != 0) {
      channelPwm[c] = static_cast<float>(instrumentTable[rowInstrument[c] * InstrumentSlots + ParamPwm]);
    }
  }
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    const auto semitone =
        static_cast<int32_t>((rowNote[c] - 24.0f) + static_cast<float>(12 * rowOctave[c]));
    TriggerVoice(mainVoice[c], semitone, c, 1, secondVoice[c], channelPwm[c], volumeDigit[c], arpOffset[c],
                 rowOctave[c]);
  }
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    if (rowInstrument[c] != 0) latchedInstrument[c] = rowInstrument[c];
  }
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    if (rowInstrument[c] != 0) latchedOctave[c] = rowOctave[c];
  }
  for (int32_t c = 1; c <= kChannelCount; ++c) lastRowNote[c] = rowNote[c];

  // A pattern end in channel 1 or 2 makes this the pattern's last row; in channel 3 or 4
  // it moves on at once. Either way the song advances once.
  const auto end = static_cast<float>(NotePatternEnd);
  if (rowNote[1] == end) rowInPattern = RowsPerPattern - 1;
  if (rowNote[2] == end) rowInPattern = RowsPerPattern - 1;
  if (rowNote[3] == end || rowNote[4] == end) {
    AdvanceSongPosition();
  } else {
    rowInPattern = rowInPattern + 1;
    if (rowInPattern == RowsPerPattern) AdvanceSongPosition();
  }
}

}  // namespace

void PlayerTick() {
  if (tickCounter == songSpeed) {
    ProcessRow();
    tickCounter = 1;
  } else if (tickCounter < std::numeric_limits<int32_t>::max()) {
    tickCounter = tickCounter + 1;
  }
  ModulateChannels();
}
