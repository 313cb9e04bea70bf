#pragma once
// The main screen over a booted economy: the small world tables of the
// economy tests, the buffs, the flying bonus and the click trigger, with the
// shipped window templates. Each test sets the tuning it needs, then opens.

#include <string>

#include "WindowTestSupport.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/GameTuning.h"
#include "ui/MainWindow.h"

namespace pinloop {
class FreeBtn;
namespace QvArt {
class FreeBtnArtView;
class MergeMainArtWin;
}  // namespace QvArt
}  // namespace pinloop

namespace pinloop::test {

class MainWindowTest : public WindowTest {
 protected:
  void SetUp() override;

  // Creates the worlds with this tuning and opens the screen.
  MainWindow* Open(GameTuning tuning = {});
  // Runs past the next 0.5 s refresh.
  void Refresh() { Frames(31); }

  static FactoryDataMgr& Worlds() { return *FactoryDataMgr::Instance(); }
  static FactoryInfo& World() { return *Worlds().CurFactoryInfo(); }
  static QvArt::MergeMainArtWin& Art();
  static void SetCoins(double coins);
  // Runners of these levels, standing on the track, in the current world.
  static void AddRunners(const std::vector<int>& levels);
  static bool Shown(const engine::Component* widget);
  static bool Shown(const engine::GameObject* widget);
  static bool Interactable(const QvArt::FreeBtnArtView* view);
};

}  // namespace pinloop::test
