#pragma once
// One run of the game in the headless runner: the save, the wall clock that
// advances with game time, the launcher, the frames, the script commands and
// the quit at the end.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "BalanceReport.h"
#include "Script.h"
#include "SimOptions.h"
#include "engine/WallClock.h"

namespace engine {
class GameObject;
}

namespace pinloop {
class GameLaunch;
}

namespace pinloop::sim {

class Json;

class SimSession {
 public:
  // Frames that start-up may take before the script runs.
  static constexpr int kMaxStartFrames = 3600;

  explicit SimSession(SimOptions options);
  ~SimSession();
  SimSession(const SimSession&) = delete;
  SimSession& operator=(const SimSession&) = delete;

  // Opens the save, boots and runs start-up. False with a message on failure.
  bool Start(std::string& error);
  void RunFrames(long long frames);
  void RunSeconds(double seconds);
  // False with a message (without the line number) when the command fails.
  bool Execute(const ScriptCommand& command, std::string& error);
  // The application quits: offline stamp, save event, flush; then the store closes.
  void Quit();

  std::string StateJson();
  const BalanceReport* Report() const { return mReport.get(); }
  // Writes the balance report of --report, with the game's own recorder's
  // history when it ran. False with a message when it cannot be written.
  bool WriteReport(std::string& error);
  // The player of --autoplay; null without it.
  const AutoPlayer* Player() const { return mPlayer.get(); }
  double GameTime() const;
  long long FrameCount() const;

 private:
  void Tick();
  bool Click(const std::string& path, std::string& error);
  bool Operate(const std::string& op, std::string& error);
  bool Advertise(const ScriptCommand& command, std::string& error);
  void AddTexts(Json& j, engine::GameObject* object, const std::string& path);
  void AddWidgets(Json& j, engine::GameObject* object, const std::string& path);
  void AddAdverts(Json& j);
  void AddFly(Json& j);

  SimOptions mOptions;
  double mDt;
  std::shared_ptr<engine::ManualClock> mClock;
  GameLaunch* mLaunch = nullptr;
  std::unique_ptr<BalanceReport> mReport;
  bool mAutoplayOn = false;
  std::unique_ptr<AutoPlayer> mPlayer;
  bool mQuit = false;
  std::vector<std::string> mTips;
  // Analytics events since the previous state: channel and name.
  std::vector<std::pair<std::string, std::string>> mEvents;
  int mEventSink = 0;
};

}  // namespace pinloop::sim
