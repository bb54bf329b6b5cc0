/*
 * Describes the audio enum, structs and classes to the type registry, so that their members can be
 * reached by name. RegisterAudioTypes runs one helper each for clips, mixers and sources, and each
 * helper chains entries onto the types it registers. Members that need no conversion are passed as
 * member pointers; lambdas adapt the others, where a value must be wrapped, range-checked or given
 * a default.
 */
#include "engine/audio/RegisterAudioTypes.h"

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

namespace {

// A synthesis setting as a property: sample clips read 0 there.
template <class V>
auto SynthesisGetter(V SynthesisSettings::*member) {
  // The lambda holds its own copy of the member pointer, so it outlives this call. For a sample
  // clip V{} is zero, which for the waveform means Sine, the first enumerator.
  return [member](AudioClip& clip) { return clip.synthesized() ? clip.synthesis().*member : V{}; };
}

void RegisterClip(TypeRegistry& r) {
  r.Enum<Waveform>("Engine.Audio.Waveform")
      .Entry("Sine", Waveform::Sine)
      .Entry("Square", Waveform::Square)
      .Entry("Triangle", Waveform::Triangle)
      .Entry("Sawtooth", Waveform::Sawtooth)
      .Entry("Noise", Waveform::Noise);
  // The toneFrequency entry is the oscillator's pitch, kept per clip; frequency and channels come
  // from static functions and are the same for every clip, so their lambdas ignore the clip.
  r.Class<AudioClip>("Engine.Audio.AudioClip")
      .Base<DataAsset>()
      .Property("waveform", SynthesisGetter(&SynthesisSettings::waveform), &AudioClip::SetWaveform)
      .Property("toneFrequency", SynthesisGetter(&SynthesisSettings::frequency),
                &AudioClip::SetToneFrequency)
      .Property("length", &AudioClip::length, &AudioClip::SetLength)
      .Property("volume", SynthesisGetter(&SynthesisSettings::volume), &AudioClip::SetVolume)
      .Property("attack", SynthesisGetter(&SynthesisSettings::attack), &AudioClip::SetAttack)
      .Property("decay", SynthesisGetter(&SynthesisSettings::decay), &AudioClip::SetDecay)
      .Property("sustain", SynthesisGetter(&SynthesisSettings::sustain), &AudioClip::SetSustain)
      .Property("release", SynthesisGetter(&SynthesisSettings::release), &AudioClip::SetRelease)
      .Property(
          "seed",
          [](AudioClip& clip) {
            // Widened to 64 bits because a seed above 2147483647 does not fit a signed 32-bit
            // integer.
            return static_cast<std::int64_t>(clip.synthesized() ? clip.synthesis().seed : 0);
          },
          [](AudioClip& clip, std::int64_t seed) {
            // Tested before the narrowing cast, which would wrap silently: -1 would become
            // 4294967295 and 4294967296 would become 0.
            if (seed < 0 || seed > 0xFFFFFFFFll) {
              throw ArgumentError("A clip's seed must be from 0 to 4294967295");
            }
            clip.SetSeed(static_cast<std::uint32_t>(seed));
          })
      .Property("samples", &AudioClip::sampleCount)
      .Property("frequency", [](AudioClip&) { return AudioClip::frequency(); })
      .Property("channels", [](AudioClip&) { return AudioClip::channels(); });
}

void RegisterMixer(TypeRegistry& r) {
  r.Struct<AudioMixerGroupSettings>("Engine.Audio.AudioMixerGroupSettings")
      .Field("name", &AudioMixerGroupSettings::name)
      .Field("parent", &AudioMixerGroupSettings::parent)
      .Field("volume", &AudioMixerGroupSettings::volume)
      .Field("exposedAs", &AudioMixerGroupSettings::exposedAs);
  // The groups getter hands out a value, since a lambda's deduced return type drops references.
  // Editing the list that was read does not change the mixer; it has to be assigned back, which
  // goes through SetGroups.
  r.Class<AudioMixer>("Engine.Audio.AudioMixer")
      .Base<DataAsset>()
      .Property(
          "groups", [](AudioMixer& mixer) { return mixer.groups(); },
          [](AudioMixer& mixer, std::vector<AudioMixerGroupSettings> groups) {
            mixer.SetGroups(std::move(groups));
          })
      .Method("SetFloat", &AudioMixer::SetFloat);
  r.Class<AudioMixerGroup>("Engine.Audio.AudioMixerGroup")
      .Base<Object>()
      .NoFactory()
      .Property("path", &AudioMixerGroup::path);
}

void RegisterSource(TypeRegistry& r) {
  // Clip and mixer are exposed as Ref while the source's setters take plain pointers, so the
  // lambdas convert between them. An empty Ref reaches SetClip or SetMixer as nullptr.
  r.Class<AudioSource>("Engine.Audio.AudioSource")
      .Base<Component>()
      .Property(
          "clip", [](AudioSource& s) { return Ref<AudioClip>(s.clip()); },
          [](AudioSource& s, Ref<AudioClip> clip) { s.SetClip(clip.get()); })
      .Property(
          "mixer", [](AudioSource& s) { return Ref<AudioMixer>(s.mixer()); },
          [](AudioSource& s, Ref<AudioMixer> mixer) { s.SetMixer(mixer.get()); })
      .Property("outputGroup", &AudioSource::outputGroup, &AudioSource::SetOutputGroup)
      .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
      .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
      .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
      .Property("time", &AudioSource::time, &AudioSource::SetTime)
      .Property("isPlaying", &AudioSource::isPlaying)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace

void RegisterAudioTypes(TypeRegistry& registry) {
  RegisterClip(registry);
  RegisterMixer(registry);
  RegisterSource(registry);
}

}  // namespace engine
