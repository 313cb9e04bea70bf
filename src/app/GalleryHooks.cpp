#include "app/GameHooks.h"
#include "game/scene/SceneHooks.h"
#include "ui/BallsInfoWindow.h"
#include "ui/HeroLookChoice.h"
#include "ui/MainWindowHooks.h"

namespace pinloop {

// The main screen's gallery button, and the looks the player chose for the
// runners on the track.
void InstallGalleryHooks() {
  MainWindowHooks::Current().openBallsInfo = [] {
    if (BallsInfoWindow* gallery = BallsInfoWindow::Instance()) gallery->OpenWin();
  };
  // Made now, so a choice is heard from the first runner choice on.
  HeroLookChoice::Instance();
  SceneHooks::Current().runnerLook = [](int facID, int level, const std::string& own) {
    return HeroLookChoice::Instance().RunnerPrefab(facID, level, own);
  };
}

}  // namespace pinloop
