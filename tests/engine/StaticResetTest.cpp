#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/StaticReset.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

class StaticResetTest : public pinloop::test::PinloopTest {};

// Registrations live as long as the process, so they write to a static log and are made once.
std::vector<std::string>& ResetLog() {
  static std::vector<std::string> log;
  return log;
}

void RegisterOnce() {
  static const bool registered = [] {
    RegisterReset(ResetPhase::Statics, [] { ResetLog().push_back("statics"); });
    RegisterReset(ResetPhase::Scene, [] {
      ResetLog().push_back("scene");
      // A slot first touched during a reset registers then; it still runs in this pass.
      static bool lateDone = false;
      if (!lateDone) {
        lateDone = true;
        RegisterReset(ResetPhase::Statics, [] { ResetLog().push_back("late"); });
      }
    });
    return true;
  }();
  (void)registered;
}

TEST_F(StaticResetTest, SceneResetsRunBeforeStaticsAndLateRegistrationsRunToo) {
  RegisterOnce();
  ResetLog().clear();
  ResetAll();
  EXPECT_EQ(ResetLog(), (std::vector<std::string>{"scene", "statics", "late"}));
  ResetLog().clear();
  ResetAll();
  EXPECT_EQ(ResetLog(), (std::vector<std::string>{"scene", "statics", "late"}));
}

TEST_F(StaticResetTest, ResetAllBringsEngineStateBack) {
  CreateGameObject("o");
  Frames(3);
  Application::SetVersion("9.9.9");
  Application::SetTargetFrameRate(60);
  ResetAll();
  EXPECT_TRUE(CurrentScene().Objects().empty());
  EXPECT_EQ(Time::frameCount(), 0U);
  EXPECT_NE(Application::Version(), "9.9.9");
  EXPECT_EQ(Application::TargetFrameRate(), -1);
}

}  // namespace
}  // namespace engine
