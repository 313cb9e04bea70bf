/*
 * Builds small WAV files in memory, decodes them, mixes them into interleaved stereo and compares
 * the samples with values worked out by hand. The decoder tests use the built bytes directly; the
 * mixer tests write them to a temporary folder, since a clip names a file on disk. Voices live on
 * in the mixer between mix calls, so a test can change or stop a sound and see the effect in the
 * next frame. The last two tests go through the engine's audio layer and the game's own sounds.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavDecoder.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Lowest byte first, as WAV stores its numbers: 0x1234 in two bytes becomes 34 12. Bits above the
// given size are dropped.
void PutLE(Bytes& b, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutText(Bytes& b, const char* text) { b.insert(b.end(), text, text + std::strlen(text)); }

// A WAV file with a header as given and these raw sample bytes.
Bytes Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data,
          std::uint32_t claimedDataSize = 0, bool extensible = false) {
  const auto block = static_cast<std::uint16_t>(channels * bits / 8);
  Bytes b;
  PutText(b, "RIFF");
  PutLE(b, 0, 4);  // readers take the chunks, not this size
  PutText(b, "WAVE");
  PutText(b, "fmt ");
  PutLE(b, extensible ? 40 : 16, 4);
  PutLE(b, extensible ? 0xFFFE : format, 2);
  PutLE(b, channels, 2);
  PutLE(b, rate, 4);
  PutLE(b, static_cast<std::uint64_t>(rate) * block, 4);
  PutLE(b, block, 2);
  PutLE(b, bits, 2);
  // The 24 bytes added here (2 + 2 + 4 + 2 + 14) bring the basic 16 to the 40 announced above.
  if (extensible) {
    PutLE(b, 22, 2);
    PutLE(b, bits, 2);
    PutLE(b, 0, 4);
    PutLE(b, format, 2);  // the sub-format's first two bytes
    for (int i = 0; i < 14; ++i) b.push_back(0);
  }
  PutText(b, "data");
  PutLE(b, claimedDataSize != 0 ? claimedDataSize : data.size(), 4);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

Bytes FloatBytes(std::initializer_list<float> values) {
  Bytes b;
  for (const float f : values) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    PutLE(b, u, 4);
  }
  return b;
}

// 8-bit samples are unsigned around 0x80, so 0xC0 gives (192 - 128) / 128 = 0.5. The wider
// integers are signed, so in 16 bits 0x4000 gives 16384 / 32768 = 0.5 and 0x8000 gives -1. These
// values are exact in float, which allows one expected set for every encoding.
TEST(WavDecoderTest, EveryEncodingGivesTheSameSamples) {
  // Full scale negative, zero and half positive in each encoding.
  const struct {
    const char* name;
    Bytes wav;
  } cases[] = {
      {"8-bit", Wav(1, 1, 8000, 8, {0x00, 0x80, 0xC0})},
      {"16-bit", Wav(1, 1, 8000, 16, {0x00, 0x80, 0x00, 0x00, 0x00, 0x40})},
      {"24-bit", Wav(1, 1, 8000, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40})},
      {"32-bit", Wav(1, 1, 8000, 32, {0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x40})},
      {"float", Wav(3, 1, 8000, 32, FloatBytes({-1.0F, 0.0F, 0.5F}))},
      {"extensible 16-bit", Wav(1, 1, 8000, 16, {0x00, 0x80, 0x00, 0x00, 0x00, 0x40}, 0, true)},
  };
  for (const auto& c : cases) {
    const std::optional<PcmClip> pcm = DecodeWav(c.wav);
    ASSERT_TRUE(pcm.has_value()) << c.name;
    EXPECT_EQ(pcm->frequency, 8000) << c.name;
    ASSERT_EQ(pcm->samples.size(), 3U) << c.name;
    EXPECT_FLOAT_EQ(pcm->samples[0], -1.0F) << c.name;
    EXPECT_FLOAT_EQ(pcm->samples[1], 0.0F) << c.name;
    EXPECT_FLOAT_EQ(pcm->samples[2], 0.5F) << c.name;
  }
}

TEST(WavDecoderTest, OddFilesAreRefusedOrReadAsFarAsTheyGo) {
  const Bytes stereo16 = Wav(1, 2, 8000, 16, {1, 0, 2, 0, 3, 0, 4, 0});
  ASSERT_TRUE(DecodeWav(stereo16).has_value());
  EXPECT_EQ(DecodeWav(stereo16)->frames(), 2U);
  // A data chunk that claims more than the file has: the frames that are there.
  const std::optional<PcmClip> cut = DecodeWav(Wav(1, 1, 8000, 16, {0, 0, 0, 0, 0}, 1000));
  // Five bytes hold two whole 2-byte frames; the odd byte is dropped.
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(cut->frames(), 2U);

  // Past the first two, the chunks are all in place and a field value is what differs, so the
  // refusal must come from reading the format, not from a missing chunk.
  const struct {
    const char* name;
    Bytes bytes;
  } refused[] = {
      {"empty", {}},
      {"not RIFF", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"ADPCM", Wav(2, 1, 8000, 4, {0, 0})},
      {"12-bit", Wav(1, 1, 8000, 12, {0, 0})},
      {"no channels", Wav(1, 0, 8000, 16, {0, 0})},
      {"rate 0", Wav(1, 1, 0, 16, {0, 0})},
      {"64-bit float", Wav(3, 1, 8000, 64, Bytes(8, 0))},
  };
  for (const auto& c : refused) EXPECT_FALSE(DecodeWav(c.bytes).has_value()) << c.name;
}

class AudioMixerTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    // The process id keeps test processes running side by side out of each other's files.
    mDir = fs::temp_directory_path() / ("pinloop-mixer-" + std::to_string(::getpid()));
    fs::create_directories(mDir);
  }
  void TearDown() override {
    fs::remove_all(mDir);
    PinloopTest::TearDown();
  }

  // A clip file of 16-bit mono samples (given as fractions of full scale).
  AudioClipRef Clip(const std::string& name, std::uint32_t rate, const std::vector<float>& samples) {
    Bytes data;
    // Scaling by 32767 keeps 1.0 inside 16 bits. The cast cuts 0.5 down to 16383, which decodes to
    // about 0.49997, so the mix tests allow an error of 1e-3.
    for (const float s : samples) PutLE(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)), 2);
    const fs::path path = mDir / (name + ".wav");
    const Bytes wav = Wav(1, 1, rate, 16, data);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = "Sounds/" + name;
    clip->file = path.string();
    return clip;
  }
  static std::vector<float> Mix(AudioMixer& mixer, std::size_t frames) {
    // Two floats a frame, left and right. The 7 lies outside the mixer's output range, so a frame
    // left unwritten would stand out.
    std::vector<float> out(frames * 2, 7.0F);
    mixer.Mix(out.data(), frames);
    return out;
  }

  fs::path mDir;
};

TEST_F(AudioMixerTest, MonoClipIsResampledToBothChannelsAtItsVolume) {
  AudioMixer mixer(8000);
  // 4000 Hz clip on an 8000 Hz output: every output frame is half a clip frame.
  mixer.Play({1, Clip("ramp", 4000, {0.0F, 0.5F, 1.0F}), 0.5F, false, true});
  const std::vector<float> out = Mix(mixer, 8);
  // The clip is read at 0, 0.5, 1, 1.5 and 2, giving 0, 0.25, 0.5, 0.75 and 1, then halved by the
  // volume. After the last sample it blends towards silence: position 2.5 gives 0.5, heard as
  // 0.25, and from 3 on there is nothing.
  const float expected[] = {0.0F, 0.125F, 0.25F, 0.375F, 0.5F, 0.25F, 0.0F, 0.0F};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(out[i * 2], expected[i], 1e-3) << i;
    EXPECT_FLOAT_EQ(out[i * 2], out[i * 2 + 1]) << i;
  }
  EXPECT_EQ(mixer.voiceCount(), 0U) << "an ended one-shot is dropped";
}

TEST_F(AudioMixerTest, VolumeStopAndReplaceActOnTheSourcesSounds) {
  AudioMixer mixer(8000);
  const AudioClipRef flat = Clip("flat", 8000, std::vector<float>(100, 0.5F));
  mixer.Play({1, flat, 1, true, false});  // music
  mixer.Play({2, flat, 1, false, true});  // an effect
  // 0.5 from each source adds up to 1. The clip is flat, so each later value depends on the
  // volumes alone, not on how far the sounds have played.
  EXPECT_NEAR(Mix(mixer, 1)[0], 1.0F, 1e-3);
  mixer.SetVolume(1, 0);  // music switched off
  EXPECT_NEAR(Mix(mixer, 1)[0], 0.5F, 1e-3);
  mixer.Stop(2);
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.0F);
  EXPECT_EQ(mixer.voiceCount(), 1U) << "muted music keeps its place";
  mixer.Play({1, flat, 0.25F, true, false});  // a new clip on the source replaces the old
  EXPECT_EQ(mixer.voiceCount(), 1U);
  EXPECT_NEAR(Mix(mixer, 1)[0], 0.125F, 1e-3);
}

TEST_F(AudioMixerTest, LoopWrapsWithoutEnding) {
  AudioMixer mixer(8000);
  mixer.Play({1, Clip("loop", 8000, {0.1F, 0.2F, 0.3F}), 1, true, false});
  const std::vector<float> out = Mix(mixer, 7);
  const float expected[] = {0.1F, 0.2F, 0.3F, 0.1F, 0.2F, 0.3F, 0.1F};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_NEAR(out[i * 2], expected[i], 1e-3) << i;
  EXPECT_EQ(mixer.voiceCount(), 1U);
}

TEST_F(AudioMixerTest, LoudSumsAreClippedAndTooManySoundsEndTheOldest) {
  AudioMixer mixer(8000);
  const AudioClipRef loud = Clip("loud", 8000, std::vector<float>(10, 0.9F));
  // One-shots on the same source pile up instead of replacing each other. Three are played past
  // the limit, yet the count stays at it. Two sounds of 0.9 would already sum to 1.8, so the
  // output must be held at 1.
  for (std::size_t i = 0; i < AudioMixer::kMaxVoices + 3; ++i) mixer.Play({1, loud, 1, false, true});
  EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 1.0F);
}

TEST_F(AudioMixerTest, ClipsWithoutSamplesPlayNothingAndAreReportedOnce) {
  AudioMixer mixer(8000);
  auto registered = std::make_shared<AudioClip>();  // a clip without a file
  registered->name = "none";
  mixer.Play({1, registered, 1, false, true});
  auto ogg = std::make_shared<AudioClip>();
  ogg->path = "Sounds/bed";
  ogg->file = (mDir / "bed.ogg").string();
  std::ofstream(ogg->file) << "OggS not really";
  // The file exists but its content is not WAV. Asking for it twice must log it once, so the mixer
  // has to remember a failed clip.
  mixer.Play({1, ogg, 1, false, true});
  mixer.Play({1, ogg, 1, false, true});
  EXPECT_EQ(mixer.voiceCount(), 0U);
  EXPECT_EQ(Logs().Count("Sounds/bed"), 1);
}

// The sources' requests reach a mixing output: a muted source is silent.
class MixingOutput : public AudioOutput {
 public:
  explicit MixingOutput(AudioMixer& mixer) : mMixer(mixer) {}
  void Play(const AudioPlay& play) override { mMixer.Play(play); }
  void Stop(std::uint64_t source) override { mMixer.Stop(source); }
  void SetVolume(std::uint64_t source, float volume) override { mMixer.SetVolume(source, volume); }

 private:
  AudioMixer& mMixer;
};

TEST_F(AudioMixerTest, AudioSourceMuteAndVolumeReachTheMix) {
  AudioMixer mixer(8000);
  Audio::SetOutput(std::make_unique<MixingOutput>(mixer));
  auto* source = CreateGameObject("music")->AddComponent<AudioSource>();
  source->clip = Clip("bed", 8000, std::vector<float>(100, 0.5F));
  source->loop = true;
  source->Play();
  EXPECT_NEAR(Mix(mixer, 1)[0], 0.5F, 1e-3);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.0F);
  source->SetMute(false);
  source->SetVolume(0.5F);
  EXPECT_NEAR(Mix(mixer, 1)[0], 0.25F, 1e-3);
  source->Stop();
  EXPECT_EQ(mixer.voiceCount(), 0U);
  // Takes the output away while the local mixer it refers to still exists.
  Audio::SetOutput(nullptr);
}

TEST_F(AudioMixerTest, TheGamesSoundsAreShortWavClipsAndTheMusicLoopsWithoutASeam) {
  const fs::path dir = fs::path(Resources::AssetRoot()) / "Sounds";
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  int clips = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".wav") continue;
    ++clips;
    const std::string name = entry.path().stem().string();
    const std::optional<PcmClip> pcm = DecodeWavFile(entry.path().string());
    ASSERT_TRUE(pcm.has_value()) << name;
    const double seconds = static_cast<double>(pcm->frames()) / pcm->frequency;
    EXPECT_GT(seconds, 0.01) << name;
    EXPECT_LE(seconds, name == "music" ? 16.0 : 2.0) << name;
    const AudioClipRef clip = Audio::LoadClip("Sounds/" + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_NEAR(clip->length, seconds, 1e-3) << name;
    if (name == "music") {
      // When the loop wraps, the last sample is followed by the first, so a large step between
      // them would be heard as a click.
      EXPECT_NEAR(pcm->samples.front(), pcm->samples.back(), 0.02) << "the loop's seam";
    }
  }
  // Without this an empty folder would pass, as the loop would check nothing.
  EXPECT_GT(clips, 0);
}

}  // namespace
}  // namespace engine
