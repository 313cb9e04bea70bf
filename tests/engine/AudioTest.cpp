/*
 * Builds small WAV and Ogg files in memory, writes them under a temporary asset root and checks
 * the clip lengths and names that Audio::LoadClip gives back. The source tests extend the same
 * fixture but register their clips by path and length, so they need no files on disk. They step
 * time with Frames and compare the state of the AudioSource with the requests that reached the
 * recording output.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// WAV and Ogg both store integers with the low byte first, whatever the host's byte order.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void PutText(Bytes& b, const char* text) {
  for (const char* c = text; *c != '\0'; ++c) b.push_back(static_cast<unsigned char>(*c));
}

struct WavSpec {
  std::uint32_t rate = 8000;
  std::uint16_t channels = 1;
  std::uint16_t bits = 16;
  std::uint32_t frames = 4000;
  std::uint32_t oddChunkBeforeFormat = 0;  // size of a LIST chunk ahead of "fmt "
  bool declareEndless = false;             // data size 0xFFFFFFFF, as a streamed header
  bool withData = true;
};

// The length of such a file is its data bytes over its byte rate. With the defaults a block is 1 *
// 16 / 8 = 2 bytes, so 4000 frames make 8000 bytes at 16000 bytes a second, or 0.5 s.
Bytes Wav(const WavSpec& s) {
  const std::uint32_t blockAlign = s.channels * s.bits / 8;
  const std::uint32_t dataSize = s.frames * blockAlign;
  Bytes b;
  PutText(b, "RIFF");
  Put32(b, 0);  // readers do not rely on the RIFF size
  PutText(b, "WAVE");
  if (s.oddChunkBeforeFormat > 0) {
    PutText(b, "LIST");
    Put32(b, s.oddChunkBeforeFormat);
    // RIFF chunks start on even offsets: a chunk of 5 bytes is followed by one pad byte that its
    // size field does not count. A reader that skips only 5 would miss the format chunk.
    b.insert(b.end(), s.oddChunkBeforeFormat + (s.oddChunkBeforeFormat & 1U), 'x');
  }
  PutText(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, s.channels);
  Put32(b, s.rate);
  Put32(b, s.rate * blockAlign);
  Put16(b, static_cast<std::uint16_t>(blockAlign));
  Put16(b, s.bits);
  if (s.withData) {
    PutText(b, "data");
    Put32(b, s.declareEndless ? 0xFFFFFFFFU : dataSize);
    b.insert(b.end(), dataSize, 0);
  }
  return b;
}

// An identification page and a last page whose granule position counts the samples.
Bytes OggVorbis(std::uint32_t rate, std::uint64_t samples) {
  Bytes b;
  // A zero segment gives a page with an empty segment table and no body. Otherwise the table has
  // one entry, and the caller must append exactly that many bytes after the call.
  auto page = [&](unsigned char type, std::uint64_t granule, std::uint32_t sequence, std::uint8_t segment) {
    PutText(b, "OggS");
    b.push_back(0);
    b.push_back(type);
    Put32(b, static_cast<std::uint32_t>(granule));
    Put32(b, static_cast<std::uint32_t>(granule >> 32));
    Put32(b, 1234);
    Put32(b, sequence);
    Put32(b, 0);
    b.push_back(segment == 0 ? 0 : 1);
    if (segment != 0) b.push_back(segment);
  };
  // The 30 is the size of the packet appended next: 1 + 6 + 4 + 1 + 4 + 14 bytes. Adding or
  // dropping a field there means changing it too.
  page(2, 0, 0, 30);
  b.push_back(1);
  PutText(b, "vorbis");
  Put32(b, 0);
  b.push_back(2);
  Put32(b, rate);
  b.insert(b.end(), 14, 0);
  page(4, samples, 1, 0);
  return b;
}

class AudioTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance();
    root = fs::temp_directory_path() /
           ("pinloop-audio-" + std::to_string(::getpid()) + "-" + test->current_test_info()->name());
    fs::create_directories(root / "Sound");
    Resources::SetAssetRoot(root.string());
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing, so the base
    // TearDown still runs.
    fs::remove_all(root, ec);
    PinloopTest::TearDown();
  }
  void Write(const std::string& path, const Bytes& bytes) const {
    std::ofstream out(root / path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Valid only while the recording output is installed; with another output Audio::Recorder() is
  // null.
  RecordingAudioOutput& Recorded() const { return *Audio::Recorder(); }

  fs::path root;
};

// The endless case declares 0xFFFFFFFF data bytes but holds 8000 at 8000 bytes a second, so 1.0 s
// can only come from the bytes really present. The Ogg case divides its last granule position by
// the rate: 88200 / 44100 = 2 s. Files with no usable length still load, with the default length.
TEST_F(AudioTest, ClipLengthsComeFromTheFileHeader) {
  const struct {
    const char* what;
    const char* file;
    Bytes bytes;
    double length;
  } cases[] = {
      {"mono 16 bit", "Sound/a.wav", Wav({}), 0.5},
      {"stereo after an odd-sized chunk", "Sound/b.wav",
       Wav({.rate = 44100, .channels = 2, .frames = 22050, .oddChunkBeforeFormat = 5}), 0.5},
      {"data size past the end of the file", "Sound/c.wav",
       Wav({.bits = 8, .frames = 8000, .declareEndless = true}), 1.0},
      {"no data chunk", "Sound/d.wav", Wav({.withData = false}), Audio::kDefaultClipLength},
      {"not a sound file", "Sound/e.wav", Bytes(64, 'z'), Audio::kDefaultClipLength},
      {"ogg vorbis", "Sound/f.ogg", OggVorbis(44100, 88200), 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file, c.bytes);
    const std::string path = fs::path(c.file).replace_extension().string();
    const AudioClipRef clip = Audio::LoadClip(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, c.length, 1e-9);
    EXPECT_EQ(clip->name, fs::path(c.file).stem().string());
  }
}

TEST_F(AudioTest, ClipsAreFoundByPathOnceAndNeverOutsideTheAssets) {
  Write("Sound/click.wav", Wav({}));
  const AudioClipRef clip = Audio::LoadClip("Sound/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(Audio::LoadClip("Sound/click"), clip);
  EXPECT_NE(Audio::LoadClip("Sound/click.wav"), nullptr);
  EXPECT_EQ(Audio::LoadClip("Sound/none"), nullptr);
  EXPECT_EQ(Audio::LoadClip("../Sound/click"), nullptr);
  EXPECT_EQ(Audio::LoadClip((root / "Sound/click").string()), nullptr);
  EXPECT_EQ(Audio::LoadClip(""), nullptr);

  Audio::RegisterClip("Sound/beep", 0.25);
  ASSERT_NE(Audio::LoadClip("Sound/beep"), nullptr);
  EXPECT_EQ(Audio::LoadClip("Sound/beep")->length, 0.25);
  EXPECT_EQ(Audio::LoadClip("Sound/beep")->name, "beep");
}

class AudioSourceTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    Audio::RegisterClip("Sound/hit", 0.5);
    Audio::RegisterClip("Sound/coin", 0.2);
    object = CreateGameObject("soundGo");
    source = object->AddComponent<AudioSource>();
  }

  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

// With the time scale at 0 the clip still advances: 9 frames of 0.05 s bring it to 0.45 s, and 2
// more to 0.55 s, past its 0.5 s.
TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLengthInUnscaledTime) {
  Engine::Get().SetTimeScale(0);
  source->clip = Audio::LoadClip("Sound/hit");
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(9, 0.05);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.45, 1e-9);
  Frames(2, 0.05);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Recorded().PlayedClips(), std::vector<std::string>{"hit"});
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
  source->clip = Audio::LoadClip("Sound/hit");
  source->loop = true;
  source->Play();
  // 61 frames make 3.05 s, six full rounds of the clip, so time() has to wrap to stay below 0.5.
  // The restarts add no events: the list holds just the start and the Stop.
  Frames(61, 0.05);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.5);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(Recorded().events().size(), 2U);
  EXPECT_TRUE(Recorded().events()[0].loop);
  EXPECT_EQ(Recorded().events()[1].kind, AudioEventKind::Stop);
}

TEST_F(AudioSourceTest, OneShotsOverlapAreRecordedAndLeaveTheClipAlone) {
  source->SetVolume(0.8F);
  source->PlayOneShot(Audio::LoadClip("Sound/hit"), 0.5F);
  Frames(2, 0.05);
  // The coin starts at 0.1 s and lasts 0.2 s, so it ends at 0.3 s, while the hit runs on to 0.5 s.
  source->PlayOneShot(Audio::LoadClip("Sound/coin"));
  EXPECT_EQ(source->clip, nullptr);
  const auto& events = Recorded().events();
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0].kind, AudioEventKind::PlayOneShot);
  EXPECT_FLOAT_EQ(events[0].volume, 0.4F);
  EXPECT_EQ(events[1].clip, "coin");
  Frames(6, 0.05);  // 0.4 s: the coin has ended, the hit not
  EXPECT_TRUE(source->isPlaying());
  Frames(3, 0.05);
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(nullptr);
  EXPECT_EQ(events.size(), 2U);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteSilencesWhatPlays) {
  source->SetVolume(2);
  EXPECT_EQ(source->volume(), 1);
  source->SetVolume(-1);
  EXPECT_EQ(source->volume(), 0);
  source->SetVolume(0.6F);
  source->clip = Audio::LoadClip("Sound/hit");
  source->Play();
  // Muting during playback reaches the output as a SetVolume of 0, not as a Stop.
  source->SetMute(true);
  const auto& events = Recorded().events();
  ASSERT_EQ(events.size(), 2U);
  EXPECT_FLOAT_EQ(events[0].volume, 0.6F);
  EXPECT_EQ(events[1].kind, AudioEventKind::SetVolume);
  EXPECT_EQ(events[1].volume, 0);
  source->Play();
  EXPECT_EQ(events.back().volume, 0);
}

TEST_F(AudioSourceTest, AnInactiveSourceRefusesToPlayAndHidingStopsIt) {
  source->clip = Audio::LoadClip("Sound/hit");
  source->Play();
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Recorded().events().back().kind, AudioEventKind::Stop);
  Recorded().Clear();
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Recorded().events().empty());
  EXPECT_EQ(Logs().CountLevel(LogLevel::Warning), 1);

  source->clip = nullptr;
  object->SetActive(true);
  source->Play();
  EXPECT_TRUE(Recorded().events().empty());
}

TEST_F(AudioSourceTest, AnInstalledOutputGetsTheRequests) {
  struct Counting : AudioOutput {
    // Points at a counter in the test body because SetOutput takes ownership of the output object.
    int* plays;
    explicit Counting(int* p) : plays(p) {}
    void Play(const AudioPlay&) override { ++*plays; }
    void Stop(std::uint64_t) override {}
    void SetVolume(std::uint64_t, float) override {}
  };
  int plays = 0;
  Audio::SetOutput(std::make_unique<Counting>(&plays));
  EXPECT_EQ(Audio::Recorder(), nullptr);
  source->PlayOneShot(Audio::LoadClip("Sound/coin"));
  EXPECT_EQ(plays, 1);
  // A null output brings back a recorder with no events, and does so before plays goes out of
  // scope, so no later request can write through the pointer.
  Audio::SetOutput(nullptr);
  ASSERT_NE(Audio::Recorder(), nullptr);
  EXPECT_TRUE(Audio::Recorder()->events().empty());
}

}  // namespace
}  // namespace engine
