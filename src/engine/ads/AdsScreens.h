#pragma once
// The screens of the simulated network, built from interface widgets on
// their own canvas above every other: the full-screen test advert (a
// countdown and a close button) and the two-button consent dialog.

#include <functional>
#include <string>

#include "engine/ads/FullScreenAd.h"

namespace engine {

class GameObject;
namespace ui {
class Text;
}

namespace AdsScreens {

// Above any canvas of the game.
inline constexpr int kSortingOrder = 30000;

struct AdvertView {
  GameObject* root = nullptr;
  ui::Text* countdown = nullptr;
};

// Root "AdsPlatform_Advert"; its button "Close" calls onClose.
AdvertView BuildAdvert(AdFormat format, const std::string& adUnitId, std::function<void()> onClose);
// The countdown line for the seconds left (0: the advert has ended).
std::string CountdownText(AdFormat format, double secondsLeft);

// Root "AdsPlatform_Consent"; buttons "Accept" and "Decline" call onAnswer.
GameObject* BuildConsentDialog(std::function<void(bool accept)> onAnswer);

}  // namespace AdsScreens
}  // namespace engine
