#pragma once
// Pieces the main screen's button controllers share: a click subscription
// that lets go of its button safely, the press count for interstitial pacing,
// money texts, and showing or hiding a widget that may be absent.

#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "ui/LabelMemo.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace pinloop {

class QvButton;

// A listener on a button's click for as long as this lives. The button may
// go first (its window torn down): the link then has nothing to remove.
class ClickLink {
 public:
  ClickLink() = default;
  ClickLink(QvButton* button, std::function<void()> onClick);
  ~ClickLink();
  ClickLink(ClickLink&& other) noexcept;
  ClickLink& operator=(ClickLink&& other) noexcept;
  ClickLink(const ClickLink&) = delete;
  ClickLink& operator=(const ClickLink&) = delete;

  void Reset();

 private:
  engine::Handle<QvButton> mButton;
  engine::ui::Event<>::Id mId = 0;
};

namespace Hud {

// Every press of an action button counts towards the next interstitial.
void CountActionPress();
// Money as every window shows it: short form, with the game's decimals switch.
std::string MoneyText(double amount);
// MoneyText(amount) on the label, formatted only when the label needs it.
void ShowMoney(engine::ui::Text* label, double amount, LabelMemo& memo);
void Show(engine::Component* widget, bool show);
void Show(engine::GameObject* widget, bool show);
void SetInteractable(QvButton* button, bool interactable);

}  // namespace Hud
}  // namespace pinloop
