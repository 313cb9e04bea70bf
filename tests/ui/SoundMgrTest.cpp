/*
 * Checks the sound manager's two audio sources: one for short sounds, which are held back when
 * repeated too soon, and one for a single looping music track. SetUp registers clips by name and
 * length and sets the interval to 0.5 s; the tests then play paths and compare the recorder's list
 * of started clips. The last test goes through the data manager, which decides by the sound and
 * music switches what becomes audible.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "persist/DataMgr.h"
#include "support/PinloopTest.h"
#include "ui/SoundMgr.h"

namespace pinloop::test {
namespace {

using ::testing::ElementsAre;

class SoundMgrTest : public PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    DataMgr::Instance()->Init("");
    engine::Audio::RegisterClip("Sound/x", 0.2);
    engine::Audio::RegisterClip("Sound/y", 0.2);
    engine::Audio::RegisterClip("Music/a", 30);
    engine::Audio::RegisterClip("Music/b", 45);
    mgr = SoundMgr::Instance();
    mgr->Init(0.5F);
    Frames(1);
  }
  static std::vector<std::string> Played() { return engine::Audio::Recorder()->PlayedClips(); }
  SoundMgr* mgr = nullptr;
};

TEST_F(SoundMgrTest, SourcesAreChildrenAndOnlyTheMusicLoops) {
  ASSERT_NE(mgr->bgSource, nullptr);
  ASSERT_NE(mgr->soundSource, nullptr);
  EXPECT_EQ(mgr->bgSource->gameObject()->name(), "musicBg");
  EXPECT_EQ(mgr->soundSource->gameObject()->name(), "soundGo");
  EXPECT_EQ(mgr->bgSource->gameObject()->parent(), mgr->gameObject());
  EXPECT_TRUE(mgr->bgSource->loop);
  EXPECT_FALSE(mgr->soundSource->loop);
}

TEST_F(SoundMgrTest, SameSoundWithinTheIntervalPlaysOnce) {
  mgr->PlaySound("Sound/x");
  Frames(12);  // 0.2 s
  mgr->PlaySound("Sound/x");
  mgr->PlaySound("Sound/y");  // another sound has its own interval
  EXPECT_THAT(Played(), ElementsAre("x", "y"));
  // 12 + 18 frames are 0.5 s since the first start, which is already enough. The refused call at
  // 0.2 s must not restart the interval, or just 0.3 s would have passed.
  Frames(18);  // 0.5 s after the first start
  mgr->PlaySound("Sound/x");
  EXPECT_THAT(Played(), ElementsAre("x", "y", "x"));
}

TEST_F(SoundMgrTest, IntervalZeroKeepsTheOneSet) {
  // Zero means no new interval, not no interval.
  mgr->Init(0);
  EXPECT_FLOAT_EQ(mgr->playCD, 0.5F);
  mgr->Init(0.25F);
  EXPECT_FLOAT_EQ(mgr->playCD, 0.25F);
}

TEST_F(SoundMgrTest, MissingClipPlaysNothingButStillCountsAsStarted) {
  mgr->PlaySound("Sound/none");
  EXPECT_TRUE(Played().empty());
  // playRecord is keyed by the path asked for and gains an entry even though no clip was found.
  EXPECT_EQ(mgr->playRecord.count("Sound/none"), 1U);
  mgr->PlayMusic("Music/none");
  EXPECT_TRUE(Played().empty());
  EXPECT_DOUBLE_EQ(mgr->GetMusicLength(), 0);
}

TEST_F(SoundMgrTest, MusicReplacesTheCurrentOne) {
  mgr->PlayMusic("Music/a");
  EXPECT_DOUBLE_EQ(mgr->GetMusicLength(), 30);
  mgr->PlayMusic("Music/b");
  EXPECT_DOUBLE_EQ(mgr->GetMusicLength(), 45);
  mgr->PlayMusic("Music/none");  // a missing clip leaves the music as it is
  EXPECT_DOUBLE_EQ(mgr->GetMusicLength(), 45);
  EXPECT_TRUE(mgr->bgSource->isPlaying());
  EXPECT_THAT(Played(), ElementsAre("a", "b"));
}

TEST_F(SoundMgrTest, VolumesAreZeroWhenClosed) {
  const struct {
    float vol;
    bool close;
    float expected;
  } cases[] = {{0.6F, false, 0.6F}, {0.6F, true, 0}};
  for (const auto& c : cases) {
    mgr->SetMusicVol(c.vol, c.close);
    mgr->SetSoundVo(c.vol, c.close);
    EXPECT_FLOAT_EQ(mgr->bgSource->volume(), c.expected);
    EXPECT_FLOAT_EQ(mgr->soundSource->volume(), c.expected);
  }
}

TEST_F(SoundMgrTest, SettingsDecideThroughTheDataManager) {
  DataMgr* data = DataMgr::Instance();
  data->PlaySound("Sound/x");
  data->PlayMusic("Music/a");
  EXPECT_THAT(Played(), ElementsAre("x", "a"));

  // Music switched off while playing goes quiet, and comes back when switched on.
  data->ToggleMusic();
  EXPECT_TRUE(mgr->bgSource->mute());
  // Asked for while the music is off, b is not started: the list below still ends with a, and
  // switching on unmutes that track.
  data->PlayMusic("Music/b");
  data->ToggleMusic();
  EXPECT_FALSE(mgr->bgSource->mute());

  data->ToggleSound();
  Frames(60);
  // y has not been played before, so its silence comes from the switch and not from the repeat
  // interval.
  data->PlaySound("Sound/y");
  EXPECT_THAT(Played(), ElementsAre("x", "a"));
}

}  // namespace
}  // namespace pinloop::test
