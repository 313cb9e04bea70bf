/*
 * Checks which clip is heard for a game event, a button click or a change of game state. SetUp
 * brings up the data manager, the sound manager with a 0.5 s repeat interval and then the cues; a
 * test broadcasts an event or taps the button and reads the clip names from the audio recorder.
 * Cues sound from the Ready state on, so a test has to enter it first. That itself starts the
 * music, which ClearPlayed takes off the list.
 */
#include "ui/SoundCues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "framework/EventManager.h"
#include "persist/DataMgr.h"
#include "support/PinloopTest.h"
#include "ui/QvButton.h"
#include "ui/SoundMgr.h"
#include "ui/WindowBuilder.h"

namespace pinloop::test {
namespace {

using engine::ui::UIDriver;
using ::testing::ElementsAre;

class SoundCuesTest : public PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    data = DataMgr::Instance();
    data->Init("");
    sound = SoundMgr::Instance();
    sound->Init(0.5F);
    cues = SoundCues::Instance();
    cues->Init();
    engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    button = WindowBuilder::Button(canvas, "btn", {0, 0}, {200, 100}, "btn");
    Frames(1);
  }
  void Ready() { data->ChangeStatus(GameSubStatus::Ready); }
  static std::vector<std::string> Played() { return engine::Audio::Recorder()->PlayedClips(); }
  static void ClearPlayed() { engine::Audio::Recorder()->Clear(); }
  // Held for two frames, far less than the 0.6 s of a long press, so the release counts as a
  // click.
  void Tap() {
    const engine::Vector2 at = button->RectTransform().ScreenCenter();
    UIDriver::PointerDownAt(at);
    Frames(2);
    UIDriver::PointerUpAt(at);
    Frames(1);
  }

  DataMgr* data = nullptr;
  SoundMgr* sound = nullptr;
  SoundCues* cues = nullptr;
  QvButton* button = nullptr;
};

struct Case {
  const char* what;
  std::function<void(SoundCuesTest&)> raise;
  const char* clip;
};

// Everything that makes a sound, and what the player hears.
std::vector<Case> Cases() {
  return {
      {"coin at a pin", [](SoundCuesTest&) { EventManager::Broadcast(LGEventEarnCoin(1, 7, 15, {})); }, "coin"},
      {"runner bought", [](SoundCuesTest&) { EventManager::Broadcast(LGEventAddHero(1, 7)); }, "summon"},
      {"merge",
       [](SoundCuesTest&) {
         EventManager::Broadcast(LGEventMergeHero(1, 8, {5, 6, 7}));
       },
       "merge"},
      {"income level", [](SoundCuesTest&) { EventManager::Broadcast(LGEventUpgradeAttr()); }, "upgrade"},
      {"track enlarged", [](SoundCuesTest&) { EventManager::Broadcast(LGEventFloorUnlock(1, 2)); }, "upgrade"},
      {"pin added", [](SoundCuesTest&) { EventManager::Broadcast(LGEventAddPin(1)); }, "upgrade"},
      {"world unlocked", [](SoundCuesTest&) { EventManager::Broadcast(LGEventFactoryUnlock(2)); }, "unlock"},
      {"advert paid", [](SoundCuesTest&) { EventManager::Broadcast(LGRVRewardUser(CommonAdType::None)); }, "reward"},
  };
}

TEST_F(SoundCuesTest, EveryClipIsAnAssetFile) {
  for (const char* clip : {SoundCues::kMusic, SoundCues::kClick, SoundCues::kCoin, SoundCues::kSummon,
                           SoundCues::kMerge, SoundCues::kUpgrade, SoundCues::kUnlock, SoundCues::kReward}) {
    const engine::AudioClipRef loaded = engine::Audio::LoadClip(data->ProjectResPath(clip));
    ASSERT_NE(loaded, nullptr) << clip;
    // A clip can also be registered with just a name and a length, so a non-null result alone does
    // not prove there is a file.
    EXPECT_FALSE(loaded->file.empty()) << clip;
    EXPECT_GT(loaded->length, 0) << clip;
  }
}

TEST_F(SoundCuesTest, EachEventPlaysItsClip) {
  Ready();
  for (const Case& c : Cases()) {
    // 40 frames are 0.67 s against the 0.5 s interval. Three cases in a row play upgrade, and
    // without the wait the second and third would be swallowed.
    Frames(40);  // past the repeat interval of the clip before
    ClearPlayed();
    c.raise(*this);
    EXPECT_THAT(Played(), ElementsAre(c.clip)) << c.what;
  }
}

TEST_F(SoundCuesTest, ButtonsClickWhetherTappedOrPressedButNotOnALongPress) {
  Ready();
  ClearPlayed();
  Tap();
  EXPECT_THAT(Played(), ElementsAre("click"));

  Frames(40);
  ClearPlayed();
  button->Press();
  EXPECT_THAT(Played(), ElementsAre("click"));

  Frames(40);
  ClearPlayed();
  const engine::Vector2 at = button->RectTransform().ScreenCenter();
  UIDriver::PointerDownAt(at);
  Frames(60);
  UIDriver::PointerUpAt(at);
  Frames(1);
  EXPECT_TRUE(Played().empty()) << "a long press is not a click";
}

TEST_F(SoundCuesTest, NothingSoundsBeforeTheGameIsReady) {
  // The first world is unlocked and given its runner during loading.
  for (const Case& c : Cases()) c.raise(*this);
  Tap();
  EXPECT_TRUE(Played().empty());
  Ready();
  // What was raised before Ready is dropped, not queued: the music is the one thing heard.
  EXPECT_THAT(Played(), ElementsAre("music"));
}

TEST_F(SoundCuesTest, SoundSwitchedOffSilencesEveryCueButNotTheMusic) {
  data->ToggleSound();
  Ready();
  for (const Case& c : Cases()) {
    Frames(40);
    c.raise(*this);
  }
  Tap();
  // The list has not been cleared since Ready, so the music is still in it and a cue let through
  // would show beside it.
  EXPECT_THAT(Played(), ElementsAre("music"));

  data->ToggleSound();
  Frames(40);
  ClearPlayed();
  EventManager::Broadcast(LGEventAddHero(1, 9));
  EXPECT_THAT(Played(), ElementsAre("summon"));
}

TEST_F(SoundCuesTest, CoinsAreThrottledEvenWhenTheRepeatIntervalIsShort) {
  Ready();
  // 0.01 s is shorter than a frame, so the manager's own interval holds nothing back and the
  // spacing below comes from mCoinInterval.
  sound->playCD = 0.01F;
  ClearPlayed();
  // Runners passing pins every frame for two seconds.
  for (int i = 0; i < 120; ++i) {
    EventManager::Broadcast(LGEventEarnCoin(1, i, 15, {}));
    Frames(1);
  }
  std::vector<double> times;
  for (const engine::AudioEvent& e : engine::Audio::Recorder()->events()) {
    if (e.clip == "coin") times.push_back(e.time);
  }
  // The lower bound catches a throttle that restarts with a coin it refused: with a coin in each
  // frame, such a one would stay silent after the first.
  ASSERT_GE(times.size(), 6U) << "coins keep sounding while they are earned";
  EXPECT_LE(times.size(), 8U);
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], cues->mCoinInterval - 1e-6);
}

TEST_F(SoundCuesTest, MusicStartsAtReadyOnceAndLoops) {
  Ready();
  ASSERT_THAT(Played(), ElementsAre("music"));
  ASSERT_NE(sound->bgSource, nullptr);
  EXPECT_TRUE(sound->bgSource->loop);
  EXPECT_TRUE(sound->bgSource->isPlaying());
  EXPECT_GT(sound->GetMusicLength(), 0);

  // Leaving Ready and coming back keeps the bed playing where it is.
  data->ChangeStatus(GameSubStatus::Running);
  data->ChangeStatus(GameSubStatus::Ready);
  // Switched off and on again: unmuted, not restarted.
  data->ToggleMusic();
  EXPECT_TRUE(sound->bgSource->mute());
  data->ToggleMusic();
  EXPECT_FALSE(sound->bgSource->mute());
  // One entry after leaving Ready, coming back and two toggles: a restart would add a second.
  EXPECT_THAT(Played(), ElementsAre("music"));
}

TEST_F(SoundCuesTest, MusicOffAtReadyStartsWhenSwitchedOn) {
  data->ToggleMusic();
  Ready();
  EXPECT_TRUE(Played().empty());
  // Length 0 means that no music clip has been set, not that one is merely muted.
  EXPECT_DOUBLE_EQ(sound->GetMusicLength(), 0);

  data->ToggleMusic();
  EXPECT_THAT(Played(), ElementsAre("music"));
  EXPECT_TRUE(sound->bgSource->isPlaying());
  EXPECT_FALSE(sound->bgSource->mute());

  data->ToggleMusic();
  data->ToggleMusic();
  EXPECT_THAT(Played(), ElementsAre("music")) << "started once";
}

TEST_F(SoundCuesTest, MusicSwitchedOnBeforeReadyWaitsForReady) {
  // Off and on again leaves the music enabled; switching on must not start it while the game is
  // still loading.
  data->ToggleMusic();
  data->ToggleMusic();
  EXPECT_TRUE(Played().empty());
  Ready();
  EXPECT_THAT(Played(), ElementsAre("music"));
}

TEST_F(SoundCuesTest, CreatedWhenTheGameIsAlreadyReadyStartsTheMusicAtOnce) {
  // cues points to a destroyed object from here on, so the test goes through Instance()
  // afterwards.
  engine::Destroy(cues->gameObject());
  Frames(1);
  Ready();
  // With no cues present Ready plays nothing; Init then has to look at the current state, as no
  // further change will announce it.
  EXPECT_TRUE(Played().empty());
  SoundCues::Instance()->Init();
  EXPECT_THAT(Played(), ElementsAre("music"));
}

}  // namespace
}  // namespace pinloop::test
