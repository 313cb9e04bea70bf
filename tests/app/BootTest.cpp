/*
 * Boots the complete game on an SQLite save file in a temporary directory and checks what survives
 * from one launch to the next. Run installs the store before BootGame, so the game reads and
 * writes that file from its first step, and Quit ends the launch and uninstalls the store last.
 * The directory stays until TearDown, which lets a later Run, or a direct open of the file, see
 * what the earlier launch saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "engine/Application.h"
#include "engine/PrefStore.h"
#include "engine/SqlitePrefStore.h"
#include "framework/AutoMgr.h"
#include "persist/DataMgr.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

namespace fs = std::filesystem;

// The whole game against a real save file, launched twice in one process.
class BootTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    mDir = fs::temp_directory_path() / ("pinloop-boot-" + std::to_string(::getpid()));
    fs::remove_all(mDir);
  }
  void TearDown() override {
    // A test that stops before its Quit leaves the store installed, so it is released here before
    // its file is deleted.
    engine::Prefs::Uninstall();
    fs::remove_all(mDir);
    PinloopTest::TearDown();
  }
  // One run of the game: open the store, boot, play, quit, close.
  GameLaunch* Run(int frames) {
    engine::Prefs::Install(engine::SqlitePrefStore::Open(mDir / "pinloop.db"));
    GameLaunch* launch = BootGame();
    Frames(frames);
    return launch;
  }
  void Quit() {
    QuitGame();
    Relaunch();
    engine::Prefs::Uninstall();
  }
  fs::path mDir;
};

TEST_F(BootTest, SecondLaunchSeesTheFirstOnesSaveAndNoVersionInit) {
  engine::Application::SetVersion("0.9.0");
  GameLaunch* first = Run(30);
  EXPECT_TRUE(first->inited);
  EXPECT_EQ(Logs().Count("OnVersionInit:0.9.0"), 1);
  DataMgr::Instance()->ToggleVibration();
  // Takes one number from the saved counter; the second launch must continue with the next one.
  const int item = DataMgr::Instance()->NewItemID();
  Quit();

  engine::Application::SetVersion("0.9.0");
  // The log outlives the relaunch, so without this the absence checks below would find the first
  // launch's lines.
  Logs().Clear();
  GameLaunch* second = Run(30);
  EXPECT_TRUE(second->inited);
  EXPECT_FALSE(Logs().Contains("OnVersionInit"));
  EXPECT_FALSE(Logs().Contains("OnVersionUpgrade"));
  EXPECT_EQ(engine::Prefs::Current().GetString("Game_Version"), "0.9.0");
  EXPECT_FALSE(DataMgr::Instance()->mVibration());
  EXPECT_EQ(DataMgr::Instance()->NewItemID(), item + 1);
  EXPECT_TRUE(AutoMgr::IsEnabled);
  Quit();

  engine::Application::SetVersion("1.0.0");
  Logs().Clear();
  Run(30);
  EXPECT_EQ(Logs().Count("OnVersionUpgrade:0.9.0=>1.0.0"), 1);
  Quit();
}

TEST_F(BootTest, QuitMakesTheSaveDurable) {
  Run(30);
  DataMgr::Instance()->AddDiamond(7);
  Quit();
  auto reopened = engine::SqlitePrefStore::Open(mDir / "pinloop.db");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetString("Global_Diamond"), "7");
}

TEST_F(BootTest, BootRunsAtSixtyFramesASecond) {
  Run(2);
  EXPECT_EQ(engine::Application::TargetFrameRate(), GameLaunch::kFrameRate);
  Quit();
}

}  // namespace
}  // namespace pinloop
