#include "app/GameHooks.h"
#include "game/economy/EconomyHooks.h"
#include "game/scene/SceneHooks.h"
#include "ui/NewFloorGetMoreWindow.h"
#include "ui/NewWorldWindow.h"

namespace pinloop {

// The popups that the world view and the economy open: the new-world card
// over a locked world and the new-level window after a record merge.
void InstallPopupHooks() {
  SceneHooks& scene = SceneHooks::Current();
  scene.openNewWorldWindow = [](double unlockCost) { NewWorldWindow::Open(unlockCost); };
  scene.closeNewWorldWindow = [] { NewWorldWindow::CloseIfOpen(); };

  EconomyHooks::Current().openNewLevelWindow = [](int level, const std::string& prefabPath, double unitPrice,
                                                  bool showAD) {
    NewFloorGetMoreWindow::Open(level, prefabPath, unitPrice, showAD);
  };
}

}  // namespace pinloop
