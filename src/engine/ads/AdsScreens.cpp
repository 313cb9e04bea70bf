/*
 * Builds the advert and consent screens out of small helpers: Screen makes the canvas and its
 * shade, Node places a child, and Label and Button add widgets to nodes. The builders only report
 * presses through the callbacks they are given. Updating the countdown and destroying the root are
 * left to the caller.
 */
#include "engine/ads/AdsScreens.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::AdsScreens {

namespace {

GameObject* Screen(const std::string& name) {
  GameObject* root = ui::CreateUIObject(name);
  // The root stays inactive while children are added; each builder activates it as its last step,
  // once the screen is complete.
  root->SetActive(false);
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  root->AddComponent<ui::CanvasScaler>();
  // A full block under everything: nothing of the game below can be touched.
  GameObject* shade = ui::CreateUIObject("Shade", root);
  ui::RectOf(*shade).FillParent();
  shade->AddComponent<ui::Image>()->color = {0, 0, 0, 0.85F};
  return root;
}

// Size and position are given in the parent's space, so the consent buttons are placed relative to
// the panel, not the screen.
GameObject* Node(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
  GameObject* node = ui::CreateUIObject(name, parent);
  ui::RectTransform& rect = ui::RectOf(*node);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(pos);
  return node;
}

ui::Text* Label(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, const std::string& text,
                int fontSize) {
  auto* label = Node(parent, name, pos, size)->AddComponent<ui::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = ui::Color::White();
  label->alignment = ui::TextAnchor::MiddleCenter;
  // Text does not take pointer hits, so a press on a button's caption reaches the button's image.
  label->raycastTarget = false;
  return label;
}

ui::Button* Button(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, const std::string& text,
                   ui::Color color, std::function<void()> onClick) {
  GameObject* node = Node(parent, name, pos, size);
  auto* image = node->AddComponent<ui::Image>();
  image->color = color;
  auto* button = node->AddComponent<ui::Button>();
  // The image must exist before the button, which takes it as its target graphic.
  button->targetGraphic = image;
  button->onClick.AddListener(std::move(onClick));
  ui::Text* label = Label(node, "Text", {0, 0}, size, text, 36);
  // Stretches the caption over the button, replacing the placement Label gave it.
  ui::RectOf(*label->gameObject()).FillParent();
  return button;
}

}  // namespace

std::string CountdownText(AdFormat format, double secondsLeft) {
  if (secondsLeft <= 0) return format == AdFormat::Rewarded ? "Reward granted" : "Advert over";
  // Rounded up, so 4.2 reads as 5 and 0.3 as 1; zero seconds is never displayed while time
  // remains.
  const std::string seconds = FormatInt(static_cast<long long>(std::ceil(secondsLeft)));
  return format == AdFormat::Rewarded ? "Reward in " + seconds + " s" : "Advert ends in " + seconds + " s";
}

AdvertView BuildAdvert(AdFormat format, const std::string& adUnitId, std::function<void()> onClose) {
  AdvertView view;
  view.root = Screen("AdsPlatform_Advert");
  Label(view.root, "Title", {0, 300}, {700, 120}, format == AdFormat::Rewarded ? "Test rewarded advert" : "Test advert",
        56);
  Label(view.root, "Unit", {0, 180}, {700, 60}, adUnitId, 24);
  // The 1 is a placeholder that gives the running wording; AdsNetwork::Show writes the real
  // duration straight after building.
  view.countdown = Label(view.root, "Countdown", {0, 0}, {700, 100}, CountdownText(format, 1), 44);
  // Top right, where full-screen adverts put their close button.
  Button(view.root, "Close", {300, 590}, {110, 110}, "X", ui::Color::Bytes(90, 90, 90), std::move(onClose));
  view.root->SetActive(true);
  return view;
}

// A press does not close the dialog by itself: AdsNetwork::AnswerConsent, reached through
// onAnswer, destroys the returned root.
GameObject* BuildConsentDialog(std::function<void(bool accept)> onAnswer) {
  GameObject* root = Screen("AdsPlatform_Consent");
  GameObject* panel = Node(root, "Panel", {0, 0}, {640, 720});
  panel->AddComponent<ui::Image>()->color = ui::Color::Bytes(245, 245, 245);
  ui::Text* title = Label(panel, "Title", {0, 260}, {580, 100}, "Your privacy", 48);
  // Label makes white text, which would be hard to read on the pale panel, so title and body are
  // darkened here.
  title->color = ui::Color::Bytes(30, 30, 30);
  ui::Text* body = Label(panel, "Body", {0, 60}, {580, 280},
                         "We and our partners use data to personalise adverts and measure them. "
                         "You can accept or decline.",
                         30);
  body->color = ui::Color::Bytes(60, 60, 60);
  // Each button holds its own copy of onAnswer. Their centres are 130 apart and their height is
  // 110, leaving a gap of 20.
  Button(panel, "Accept", {0, -150}, {480, 110}, "Accept", ui::Color::Bytes(40, 120, 220),
         [onAnswer] { onAnswer(true); });
  Button(panel, "Decline", {0, -280}, {480, 110}, "Decline", ui::Color::Bytes(150, 150, 150),
         [onAnswer] { onAnswer(false); });
  root->SetActive(true);
  return root;
}

}  // namespace engine::AdsScreens
