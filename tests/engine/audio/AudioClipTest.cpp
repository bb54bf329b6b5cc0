/*
 * Tests the ways an AudioClip gets its samples: decoded from a file, handed over directly, or
 * synthesised from settings. Samples are interleaved stereo at kAudioSampleRate, so buffer sizes
 * are twice the frame counts. The file tests write small WAV files into a temporary folder that
 * lasts for one test. The content test goes through the registry and loader to reach the same
 * settings as JSON.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/registry/RegisterEngineTypes.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes the lowest `bytes` bytes of value, least significant first, as WAV requires whatever the
// host's byte order. For example 22050 is 0x5622 and goes out in four bytes as 22 56 00 00.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV file at 22050 Hz holding `frames` samples of `value`.
fs::path WriteWav(const fs::path& path, std::uint32_t frames, std::int16_t value) {
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t bytes = frames * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, plus the samples.
  Put(out, 36 + bytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, 22050, 4);
  // Bytes per second: 22050 frames of 2 bytes each. The next field is the size of one frame.
  Put(out, 44100, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, bytes, 4);
  for (std::uint32_t i = 0; i < frames; ++i) Put(out, static_cast<std::uint16_t>(value), 2);
  return path;
}

class AudioClipTest : public ::testing::Test {
 protected:
  AudioClipTest() { fs::create_directories(folder_); }
  ~AudioClipTest() override { fs::remove_all(folder_); }
  fs::path File(const char* name) const { return folder_ / name; }

 private:
  // The process id keeps test processes running side by side out of each other's folder.
  fs::path folder_ = fs::temp_directory_path() / ("swapsprint-clips-" + std::to_string(::getpid()));
};

TEST_F(AudioClipTest, AWavFileDecodesToTheAudioFormatWithItsLength) {
  std::string error;
  // 11025 frames at 22050 Hz last 0.5 s, and resampling must keep that length.
  const auto clip = AudioClip::LoadFile(WriteWav(File("half.wav"), 11025, 8000), error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->name(), "half");
  EXPECT_FALSE(clip->synthesized());
  EXPECT_NEAR(clip->length(), 0.5f, 0.001f);
  const auto& samples = *clip->samples();
  ASSERT_EQ(samples.size() % 2, 0u);
  // The middle of a constant signal lies away from the edges, where a resampler may ring; the
  // margin of 50 allows for rounding.
  EXPECT_NEAR(samples[samples.size() / 2], 8000, 50);
  EXPECT_EQ(samples[samples.size() / 2], samples[samples.size() / 2 + 1]);
}

TEST_F(AudioClipTest, FilesThatAreNoSoundGiveAnErrorNamingTheFile) {
  { std::ofstream(File("notes.wav")) << "not a sound"; }
  for (const fs::path& path : {File("notes.wav"), File("missing.ogg")}) {
    std::string error;
    EXPECT_EQ(AudioClip::LoadFile(path, error), nullptr);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

TEST_F(AudioClipTest, ClipsOfSamplesRefuseSynthesisAndPartialFrames) {
  const auto clip = AudioClip::FromSamples("Pair", {1, 2, 3, 4});
  // Four interleaved values are two stereo frames, and sampleCount counts frames. Three values
  // would leave half a frame, hence the refusal below.
  EXPECT_EQ(clip->sampleCount(), 2);
  EXPECT_THROW(clip->SetLength(1.0f), InvalidOperationError);
  EXPECT_THROW(clip->synthesis(), InvalidOperationError);
  EXPECT_THROW(AudioClip::FromSamples("Odd", {1, 2, 3}), ArgumentError);
  EXPECT_THROW(AudioClip::FromSamples("Empty", {}), ArgumentError);
}

TEST_F(AudioClipTest, ASynthesisedClipIsMadeAgainAfterASettingChanges) {
  auto clip = MakeObject<AudioClip>();
  // Holding this handle keeps the old buffer alive. Changing the length makes a new buffer instead
  // of resizing the one a voice may still be reading.
  const AudioClip::Samples before = clip->samples();
  clip->SetLength(1.0f);
  EXPECT_EQ(clip->samples()->size(), static_cast<std::size_t>(kAudioSampleRate * 2));
  EXPECT_EQ(before->size(), static_cast<std::size_t>(kAudioSampleRate / 2));  // still whole
  EXPECT_THROW(clip->SetSustain(2.0f), ArgumentError);
  EXPECT_EQ(clip->synthesis().sustain, SynthesisSettings{}.sustain);
}

TEST_F(AudioClipTest, ContentSynthesisesClipsAndReportsBadSettings) {
  TypeRegistry registry;
  // The loader looks up the JSON type name in the registry, so registration comes first.
  RegisterEngineTypes(registry);
  World world;
  ContentLoader loader(world, registry);
  const ContentReport good = loader.LoadText("Tone.json",
                                             R"({ "asset": "Tone", "type": "Engine.Audio.AudioClip",
           "fields": { "waveform": "Noise", "length": 0.1, "seed": 9, "sustain": 1 } })");
  ASSERT_TRUE(good.ok()) << good.ToString();
  const auto* tone = world.assets().Load<AudioClip>("Tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->synthesis().waveform, Waveform::Noise);
  // 0.1 s at 44100 frames a second.
  EXPECT_EQ(tone->sampleCount(), 4410);

  // One bad field per case. A length of 0.000001 s is positive but covers only about 0.04 of a
  // frame.
  for (const char* fields :
       {R"({ "length": -1 })", R"({ "length": 0.000001 })", R"({ "toneFrequency": 0 })",
        R"({ "seed": -1 })", R"({ "waveform": "Hum" })"}) {
    const ContentReport bad = loader.LoadText(
        "Bad.json",
        std::string(R"({ "asset": "Bad", "type": "Engine.Audio.AudioClip", "fields": )") + fields +
            " }");
    EXPECT_FALSE(bad.ok()) << fields;
    // A refused asset must not stay behind half set up under its name.
    EXPECT_EQ(world.assets().Find("Bad"), nullptr) << fields;
  }
}

}  // namespace
}  // namespace engine
