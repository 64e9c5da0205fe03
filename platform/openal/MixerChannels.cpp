// The mixer channels on OpenAL: one source per channel, one buffer per sound.
//
// Everything runs on the program's one thread; OpenAL mixes on its own. When no device
// could be opened every operation does nothing, so the program runs silent.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/AudioDevice.h"
#include "platform/openal/OpenAlDevice.h"
#include "platform/openal/OpenAlFormat.h"

namespace {

struct MixerDevice {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool ready = false;
  ALuint sources[kMixerChannelCount + 1] = {};  // index = channel; 0 unused; 0 = not made yet
  // Every buffer made, with its sound, so that closing can free them and forget the ids.
  std::vector<std::pair<std::weak_ptr<c_Sound>, ALuint>> buffers;
  LPALDEFERUPDATESSOFT deferUpdates = nullptr;
  LPALPROCESSUPDATESSOFT processUpdates = nullptr;
};

MixerDevice& Mixer() {
  static MixerDevice mixer;
  return mixer;
}

// The channel's source, made on first use; 0 for a channel outside 1 to 8 or without a
// device.
ALuint SourceOf(int32_t channel) {
  MixerDevice& m = Mixer();
  if (!m.ready || channel < 1 || channel > kMixerChannelCount) return 0;
  ALuint& source = m.sources[channel];
  if (source == 0) {
    alGetError();
    ALuint made = 0;
    alGenSources(1, &made);
    if (alGetError() != AL_NO_ERROR) return 0;
    source = made;
  }
  return source;
}

// The sound's buffer, made from its PCM data on first play and kept; 0 when the data
// cannot make one.
ALuint BufferOf(const SoundRef& sound) {
  if (sound->buffer != 0) return sound->buffer;
  const ALenum format = OpenAlBufferFormat(sound->channels, sound->bitsPerSample);
  if (format == 0 || sound->data.empty() || sound->sampleRate <= 0) return 0;
  alGetError();
  ALuint made = 0;
  alGenBuffers(1, &made);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(made, format, sound->data.data(), static_cast<ALsizei>(sound->data.size()), sound->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &made);
    return 0;
  }
  sound->buffer = made;
  Mixer().buffers.emplace_back(sound, made);
  return made;
}

bool IsPlaying(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace

void OpenAudioDevice() {
  MixerDevice& m = Mixer();
  if (m.ready) return;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) device = alcOpenDevice("Generic Hardware");
  if (device == nullptr) device = alcOpenDevice("Generic Software");
  if (device == nullptr) {
    WriteOutputLine("OpenAl error: alcOpenDevice failed");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr) {
    WriteOutputLine("OpenAl error: alcCreateContext failed");
    alcCloseDevice(device);
    return;
  }
  if (!alcMakeContextCurrent(context)) {
    WriteOutputLine("OpenAl error: alcMakeContextCurrent failed");
    alcDestroyContext(context);
    alcCloseDevice(device);
    return;
  }
  alDistanceModel(AL_NONE);
  m.device = device;
  m.context = context;
  m.ready = true;
  if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
    m.deferUpdates = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
    m.processUpdates = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    if (m.deferUpdates == nullptr || m.processUpdates == nullptr) {
      m.deferUpdates = nullptr;
      m.processUpdates = nullptr;
    }
  }
}

void CloseAudioDevice() {
  MixerDevice& m = Mixer();
  if (!m.ready) return;
  for (int32_t channel = 1; channel <= kMixerChannelCount; ++channel) {
    ALuint& source = m.sources[channel];
    if (source == 0) continue;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    source = 0;
  }
  for (auto& [sound, buffer] : m.buffers) {
    alDeleteBuffers(1, &buffer);
    if (SoundRef alive = sound.lock()) alive->buffer = 0;
  }
  m.buffers.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(m.context);
  alcCloseDevice(m.device);
  m = MixerDevice();
}

void PlayOnChannel(const SoundRef& sound, int32_t channel, int32_t flags) {
  if (!sound) return;
  const ALuint source = SourceOf(channel);
  if (source == 0) return;
  const ALuint buffer = BufferOf(sound);
  if (buffer == 0) return;
  // A buffer can only be bound to a source that is not playing; rate and gain are source
  // properties and stay as they were.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, flags != 0 ? AL_TRUE : AL_FALSE);
  alSourcePlay(source);
}

void HaltChannel(int32_t channel) {
  const ALuint source = SourceOf(channel);
  if (source == 0) return;
  if (IsPlaying(source)) alSourceStop(source);
}

void SetChannelPitch(int32_t channel, float rate) {
  // OpenAL takes a pitch of 0 (the source then stands still); the channel keeps its
  // previous rate for anything not above 0, NaN included.
  if (!(rate > 0.0f)) return;
  const ALuint source = SourceOf(channel);
  if (source == 0) return;
  alSourcef(source, AL_PITCH, rate);
}

void SetChannelGain(int32_t channel, float gain) {
  // Above 1 goes through as it is: the source's default maximum gain makes it sound as 1.
  if (!(gain >= 0.0f)) return;
  const ALuint source = SourceOf(channel);
  if (source == 0) return;
  alSourcef(source, AL_GAIN, gain);
}

void BeginMixerBatch() {
  const MixerDevice& m = Mixer();
  if (m.ready && m.deferUpdates != nullptr) m.deferUpdates();
}

void EndMixerBatch() {
  const MixerDevice& m = Mixer();
  if (m.ready && m.processUpdates != nullptr) m.processUpdates();
}
