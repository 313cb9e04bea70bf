/*
 * Shows the debug commands, the frame rate and the information lines as buttons and labels over
 * the game, and lays them out again only when something they depend on has changed. LateUpdate
 * calls Refresh, which compares a snapshot from ReadState with the last one; a difference leads to
 * Layout, otherwise just the texts are updated at intervals. Layout takes buttons from a growing
 * pool of slots and puts the rest away. The panel's own buttons only change a flag or the page
 * number, and the next Refresh picks that up.
 */
#include "debug/DebugPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "debug/DebugMgr.h"
#include "debug/DebugSwitch.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/StaticReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pinloop {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::Color;

// Given to pooled buttons that are put away, so a search by command name does not find a stale
// one.
constexpr const char* kUnusedName = "(unused)";
constexpr Vector2 kShowButtonSize{100, 50};
// Dark and see-through: the panel covers the game, which should still show.
constexpr Color kButtonColor{0.12F, 0.12F, 0.16F, 0.75F};
constexpr Color kLabelBackColor{0, 0, 0, 0.45F};
// Height of a text line as a multiple of the font size, used to estimate how tall the information
// strip must be.
constexpr float kLineHeight = 1.3F;

// The local Tag type gives this slot its own static, apart from other handles of the same type.
engine::Handle<DebugPanel>& PanelSlot() {
  struct Tag {};
  return engine::ResettableStatic<engine::Handle<DebugPanel>, Tag>();
}

// This helper, SetText and Place write only on a difference, so a pass that changes little touches
// few objects.
void SetActive(GameObject& object, bool active) {
  if (object.activeSelf() != active) object.SetActive(active);
}

void SetText(engine::ui::Text& text, const std::string& value) {
  if (text.text != value) text.text = value;
}

// A rectangle given from the layout's top-left corner, y growing downwards.
void Place(GameObject& object, float x, float y, float width, float height) {
  engine::ui::RectTransform& rect = engine::ui::RectOf(object);
  const Vector2 corner{0, 1};
  if (rect.anchorMin() != corner || rect.anchorMax() != corner) rect.SetAnchors(corner, corner);
  if (rect.pivot() != corner) rect.SetPivot(corner);
  const Vector2 size{width, height};
  if (rect.sizeDelta() != size) rect.SetSizeDelta(size);
  // The layout counts y downwards and the anchored position upwards, hence the sign: a y of 70
  // becomes -70 below the top-left anchor.
  const Vector2 position{x, -y};
  if (rect.anchoredPosition() != position) rect.SetAnchoredPosition(position);
}

engine::ui::Text* AddText(GameObject* parent, int fontSize) {
  GameObject* object = engine::ui::CreateUIObject("Text", parent);
  engine::ui::RectOf(*object).FillParent();
  auto* text = object->AddComponent<engine::ui::Text>();
  text->color = Color::White();
  text->fontSize = fontSize;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  // The text covers its whole parent, so it must not catch the touches meant for the button under
  // it.
  text->raycastTarget = false;
  return text;
}

// A text on a dim strip that lets touches through to the game.
engine::ui::Text* AddLabel(GameObject* parent, const std::string& name, int fontSize) {
  GameObject* back = engine::ui::CreateUIObject(name, parent);
  auto* image = back->AddComponent<engine::ui::Image>();
  image->color = kLabelBackColor;
  image->raycastTarget = false;
  return AddText(back, fontSize);
}

// Returns the button and hands its text back through label, because the caller needs both to fill
// a slot.
engine::ui::Button* AddButtonWidget(GameObject* parent, const std::string& name, int fontSize,
                                    engine::ui::Text*& label) {
  GameObject* object = engine::ui::CreateUIObject(name, parent);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->color = kButtonColor;
  auto* button = object->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  label = AddText(object, fontSize);
  return button;
}

// The backdrop of a label is the label's parent.
GameObject& BackOf(const engine::ui::Text& text) { return *text.gameObject()->parent(); }

// Counts newlines plus one, so "a\nb" gives 2. Empty text gives 0, which Layout takes as a sign to
// hide the strip.
int LineCount(const std::string& text) {
  if (text.empty()) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Also due when time went back (a new run of the clock).
bool Due(double now, double at, double interval) { return now < at || now - at >= interval; }

}  // namespace

DebugPanel* DebugPanel::Instance() { return PanelSlot().Get(); }

void DebugPanel::Awake() {
  // A second panel destroys its own object and leaves the first one in the slot.
  if (DebugPanel* first = Instance(); first != nullptr && first != this) {
    engine::Destroy(gameObject());
    return;
  }
  PanelSlot() = this;
  Build();
}

void DebugPanel::OnDestroy() {
  // Only the registered panel clears the slot; a duplicate being destroyed must not unregister the
  // first.
  if (PanelSlot().Id() == GetInstanceId()) PanelSlot().Reset();
}

void DebugPanel::Build() {
  // The window layout's reference area, centred like the windows: the panel
  // keeps its place beside them on any screen shape.
  mArea = engine::ui::CreateUIObject("Area", gameObject());
  engine::ui::RectOf(*mArea).SetSizeDelta(engine::ui::CanvasScaler::kReferenceResolution);

  engine::ui::Text* showLabel = nullptr;
  mShowButton = AddButtonWidget(mArea, kShowLabel, mFontSize - 4, showLabel);
  showLabel->text = kShowLabel;
  // This button sits beside mShown and not inside it, so it can stay visible while the panel is
  // hidden. The click only flips the flag.
  mShowButton->onClick.AddListener([] {
    if (DebugMgr::HasInstance()) DebugMgr::Instance()->mIsHiden = false;
  });
  SetActive(*mShowButton->gameObject(), false);

  mShown = engine::ui::CreateUIObject("Panel", mArea);
  engine::ui::RectOf(*mShown).FillParent();
  mFps = AddLabel(mShown, "mTxtFps", mFontSize);
  mInfo = AddLabel(mShown, "mTxtInfo", mInfoFontSize);
  mInfo->alignment = engine::ui::TextAnchor::UpperLeft;
  engine::ui::RectOf(*mInfo->gameObject()).SetSizeDelta({-16, -8});  // a margin inside the strip
  mPageText = AddLabel(mShown, "mTxtPage", mFontSize);
  SetActive(*mShown, false);
}

void DebugPanel::LateUpdate() { Refresh(); }

// Gathers what the layout depends on. A new input to Layout has to be added here too, or a change
// to it will not start a new pass. The page is part of it, which is how SetPage takes effect.
// Without a manager the default State is returned.
DebugPanel::State DebugPanel::ReadState() const {
  State state;
  if (!DebugMgr::HasInstance()) return state;
  const DebugMgr* mgr = DebugMgr::Instance();
  state.mgr = mgr;
  state.hidden = mgr->mIsHiden;
  state.open = mgr->isOpen;
  state.page = mPage;
  // The list only grows, and its labels cannot be changed in place.
  state.commands = mgr->Menus().size();
  state.screenWidth = engine::Input::screenWidth();
  state.screenHeight = engine::Input::screenHeight();
  state.gridX = mgr->initPosX;
  state.gridY = mgr->initPosY;
  state.cellWidth = mgr->width;
  state.cellHeight = mgr->height;
  state.top = mTop;
  state.columns = mColumns;
  state.rowsPerPage = mRowsPerPage;
  state.infoFontSize = mInfoFontSize;
  return state;
}

// Reads the information lines when due, then chooses between a full pass and a plain text update.
// The first call takes the full pass because mLaidOut is still false.
void DebugPanel::Refresh() {
  const State state = ReadState();
  const bool changed = !mLaidOut || state != mState;
  const double now = engine::Time::unscaledTime();
  bool infoRead = false;
  // Read at once after a change, so the new layout has the current lines.
  if (!state.hidden && (changed || Due(now, mInfoAt, kInfoRefresh))) {
    std::string info = DebugMgr::Instance()->DebugInfoText();
    if (info != mInfoShown) mInfoShown = std::move(info);
    mInfoAt = now;
    infoRead = true;
  }
  // The number of lines decides how many rows the strip takes and where the commands begin, so
  // going from 3 lines to 4 needs a new pass, while new text in the same 3 lines does not.
  if (changed || (infoRead && LineCount(mInfoShown) != mInfoLines)) {
    Layout();
    // After the pass: it may have clamped the page.
    mState = ReadState();
    mLaidOut = true;
    return;
  }
  if (state.hidden) return;
  if (infoRead) SetText(*mInfo, mInfoShown);
  // Shown, so the manager is there: the one the state was read from.
  RefreshFps(*state.mgr, now, false);
}

// Skips the text while the figure is unchanged or kFpsRefresh has not passed. Layout passes force,
// so a panel just shown has the current figure at once.
void DebugPanel::RefreshFps(const DebugMgr& mgr, double now, bool force) {
  // The manager recomputes its figure every frameUpdateInterval; the text follows it, never more often than
  // kFpsRefresh.
  if (!force && (mgr.fps == mFpsShown || !Due(now, mFpsAt, kFpsRefresh))) return;
  SetText(*mFps, mgr.FpsText());
  mFpsShown = mgr.fps;
  mFpsAt = now;
}

void DebugPanel::Layout() {
  const bool ready = DebugMgr::HasInstance();
  DebugMgr* mgr = ready ? DebugMgr::Instance() : nullptr;
  const bool hidden = mgr == nullptr || mgr->mIsHiden;
  // Starts handing out slots from the first one again; buttons of the last pass are reused in
  // order.
  mUsed = 0;
  mInPass = true;
  SetActive(*mShown, !hidden);
  SetActive(*mShowButton->gameObject(), mgr != nullptr && hidden);
  if (mgr != nullptr && hidden) {
    Place(*mShowButton->gameObject(), static_cast<float>(mgr->initPosX), mTop + static_cast<float>(mgr->initPosY),
          kShowButtonSize.x, kShowButtonSize.y);
  }
  if (!hidden) {
    AddButton([] { DebugMgr::Instance()->mIsHiden = true; }, kHideLabel, 0, 0);

    const DebugMgr::ButtonRect fps = mgr->AddButtonRect(1, 0);
    Place(BackOf(*mFps), static_cast<float>(fps.x), mTop + static_cast<float>(fps.y), static_cast<float>(fps.width),
          static_cast<float>(fps.height));
    RefreshFps(*mgr, engine::Time::unscaledTime(), true);

    const bool open = mgr->isOpen;
    // Captures the state the button was drawn with, so two clicks before the next pass both set
    // the same value and do not cancel each other.
    AddButton([open] { DebugMgr::Instance()->isOpen = !open; }, open ? kFoldLabel : kUnfoldLabel, 2, 0);

    const std::string& info = mInfoShown;
    const int lines = LineCount(info);
    mInfoLines = lines;
    SetActive(BackOf(*mInfo), lines > 0);
    int infoRows = 0;
    if (lines > 0) {
      const float textHeight = static_cast<float>(lines) * static_cast<float>(mInfoFontSize) * kLineHeight;
      // Rounded up to whole button rows. 3 lines at font size 24 need 3 * 24 * 1.3 = 93.6, which
      // at a cell height of 70 is 1.34 and so takes 2 rows.
      infoRows = std::max(1, static_cast<int>(std::ceil(textHeight / static_cast<float>(mgr->height))));
      const DebugMgr::ButtonRect at = mgr->AddButtonRect(0, 1);
      Place(BackOf(*mInfo), static_cast<float>(at.x), mTop + static_cast<float>(at.y),
            static_cast<float>(mColumns * at.width), static_cast<float>(infoRows * at.height));
    }
    SetText(*mInfo, info);
    if (open) {
      // Row 0 holds the fixed buttons, so with 2 information rows the commands start at row 3.
      LayoutCommands(1 + infoRows);
    } else {
      SetActive(BackOf(*mPageText), false);
    }
  }
  mInPass = false;
  // What the pass did not use is put away until a later pass needs it.
  for (std::size_t i = mUsed; i < mSlots.size(); ++i) {
    Slot& slot = mSlots[i];
    // Releases whatever the action captured and makes a late click on this button do nothing. The
    // button itself is kept for reuse.
    slot.action = nullptr;
    if (slot.button->gameObject()->name() != kUnusedName) slot.button->gameObject()->SetName(kUnusedName);
    SetActive(*slot.button->gameObject(), false);
  }
}

// Fills one page of the grid row by row. With 4 columns and 5 rows a page holds 20 commands, so
// page 1 starts at index 20; command 26 is then k = 6 and lands in column 2 of the second row.
void DebugPanel::LayoutCommands(int firstRow) {
  DebugMgr* mgr = DebugMgr::Instance();
  const std::vector<DebugMenuItem>& menus = mgr->Menus();
  const int columns = std::max(1, mColumns);
  const int perPage = columns * std::max(1, mRowsPerPage);
  const int pages = pageCount();
  // The page may lie past the end after the grid size has changed. pageCount is at least 1, so the
  // upper bound is not negative.
  mPage = std::clamp(mPage, 0, pages - 1);
  const std::size_t first = static_cast<std::size_t>(mPage) * static_cast<std::size_t>(perPage);
  const std::size_t end = std::min(menus.size(), first + static_cast<std::size_t>(perPage));
  for (std::size_t i = first; i < end; ++i) {
    const int k = static_cast<int>(i - first);
    // Holds the index and not the item, whose address may change when commands are added.
    AddButton([i] { DebugMgr::Instance()->RunDebugMenuAt(i); }, menus[i].mName, k % columns, firstRow + k / columns);
  }
  SetActive(BackOf(*mPageText), pages > 1);
  if (pages <= 1) return;
  // Below a full page, so the paging row stays put while paging.
  const int row = firstRow + std::max(1, mRowsPerPage);
  // mPage is read at the click and may be 0 here; SetPage turns the resulting -1 into the last
  // page.
  AddButton([this] { SetPage(mPage - 1); }, kPrevPageLabel, 0, row);
  const DebugMgr::ButtonRect at = mgr->AddButtonRect(1, row);
  Place(BackOf(*mPageText), static_cast<float>(at.x), mTop + static_cast<float>(at.y), static_cast<float>(at.width),
        static_cast<float>(at.height));
  SetText(*mPageText, engine::Format("{0}/{1}", mPage + 1, pages));
  AddButton([this] { SetPage(mPage + 1); }, kNextPageLabel, 2, row);
}

void DebugPanel::AddButton(std::function<void()> btnCallFun, const std::string& btnName, int xIndex, int yIndex) {
  // Outside a pass the button would take a slot that the next pass hands to something else.
  if (!mInPass) {
    engine::Log::Warning("DebugPanel AddButton outside a layout pass: " + btnName);
    return;
  }
  const DebugMgr::ButtonRect at = DebugMgr::Instance()->AddButtonRect(xIndex, yIndex);
  Slot& slot = TakeSlot();
  GameObject& object = *slot.button->gameObject();
  const std::array<float, 4> place{static_cast<float>(at.x), mTop + static_cast<float>(at.y),
                                   static_cast<float>(at.width), static_cast<float>(at.height)};
  // The last rectangle is remembered per slot, so an unmoved button skips the position checks in
  // Place.
  if (slot.placed != place) {
    Place(object, place[0], place[1], place[2], place[3]);
    slot.placed = place;
  }
  // Named after its label, so a script or test finds a command's button by name.
  if (object.name() != btnName) object.SetName(btnName);
  SetText(*slot.label, btnName);
  slot.action = std::move(btnCallFun);
  SetActive(object, true);
}

// Returns the next free slot and creates a button only when all existing ones are in use, so the
// pool grows to the largest pass and does not shrink.
DebugPanel::Slot& DebugPanel::TakeSlot() {
  if (mUsed == mSlots.size()) {
    Slot slot;
    slot.button = AddButtonWidget(mShown, kUnusedName, mFontSize, slot.label);
    const std::size_t index = mSlots.size();
    // Added once per button. Click looks up the slot's action at that moment, so later passes
    // replace the action without touching the listener.
    slot.button->onClick.AddListener([this, index] { Click(index); });
    mSlots.push_back(std::move(slot));
  }
  return mSlots[mUsed++];
}

void DebugPanel::Click(std::size_t slot) {
  if (slot >= mSlots.size()) return;
  // A copy: the action may lay the panel out again.
  const std::function<void()> action = mSlots[slot].action;
  if (action) action();
}

// Division rounded up: 41 commands at 20 per page give (41 + 19) / 20 = 3. No commands, or no
// manager, still count as one page.
int DebugPanel::pageCount() const {
  if (!DebugMgr::HasInstance()) return 1;
  const std::size_t perPage = static_cast<std::size_t>(std::max(1, mColumns) * std::max(1, mRowsPerPage));
  const std::size_t count = DebugMgr::Instance()->Menus().size();
  return std::max(1, static_cast<int>((count + perPage - 1) / perPage));
}

// With 3 pages, -1 becomes (-1 + 3) % 3 = 2 and 3 becomes 0. The added pages are needed because %
// keeps the sign of a negative number. Only the number changes here; the buttons follow at the
// next Refresh.
void DebugPanel::SetPage(int page) {
  const int pages = pageCount();
  // Paging past either end wraps around.
  mPage = ((page % pages) + pages) % pages;
}

// The buttons of the last pass in layout order, empty after a hidden one. The separate show button
// is not among them.
std::vector<engine::ui::Button*> DebugPanel::ShownButtons() const {
  std::vector<engine::ui::Button*> shown;
  for (std::size_t i = 0; i < mUsed && i < mSlots.size(); ++i) shown.push_back(mSlots[i].button);
  return shown;
}

// Returns null in a build without the debug menu and the existing panel if there is one, so
// repeated calls do not make a second.
DebugPanel* CreateDebugPanel() {
  if constexpr (!kDebugMenuBuild) {
    return nullptr;
  } else {
    if (DebugPanel* existing = DebugPanel::Instance()) return existing;
    // Called for its effect, as the result is not used: the buttons need an event system to
    // receive clicks.
    engine::ui::EventSystem::Get();
    GameObject* object = engine::ui::CreateUIObject("DebugPanel");
    // Inactive while the components are added, so the panel comes to life only once its canvas and
    // scaler are in place.
    object->SetActive(false);
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = DebugPanel::kSortingOrder;
    object->AddComponent<engine::ui::CanvasScaler>();
    auto* panel = object->AddComponent<DebugPanel>();
    object->SetActive(true);
    return panel;
  }
}

}  // namespace pinloop
