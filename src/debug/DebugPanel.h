#pragma once
// The on-screen debug panel of builds that carry the debug menu: a canvas of
// its own over every window layer, showing the debug manager's commands as
// buttons, the frame rate, the live information lines, a button that hides
// the panel (a small one brings it back) and one that unfolds or folds the
// command list. Commands beyond one page are paged.
//
// It is laid out the way an immediate-mode panel is, but only after a frame
// in which something it shows changed (the command count, folded, unfolded
// or hidden, the page, the screen size, the grid, the number of information
// lines): each AddButton call of the pass takes the next button widget
// (created on first need, reused after), places it, labels it and keeps its
// action for the next click; widgets the pass did not use are put away. A
// click arrives with the next frame's input and runs the action of the pass
// that showed the button. Between passes only texts change: the frame rate
// when the debug manager's figure changes (at most kFpsRefresh apart), the
// information lines read again every kInfoRefresh, both in unscaled time.
//
// The panel waits for the debug manager: until something resolves it (the
// launcher does during start-up) nothing is shown.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace pinloop {

class DebugMgr;

class DebugPanel : public engine::Component {
 public:
  static constexpr const char* kHideLabel = "隐藏";
  static constexpr const char* kShowLabel = "显示";
  static constexpr const char* kUnfoldLabel = "∨";
  static constexpr const char* kFoldLabel = "∧";
  static constexpr const char* kPrevPageLabel = "<";
  static constexpr const char* kNextPageLabel = ">";
  // Over the window layers, the system layer included.
  static constexpr int kSortingOrder = 1000;
  // Seconds of unscaled time between text refreshes of a panel at rest.
  static constexpr double kFpsRefresh = 0.25;
  static constexpr double kInfoRefresh = 0.5;

  // Null while no panel is in the scene.
  static DebugPanel* Instance();

  // Reference units from the top of the window layout to the panel's first
  // row: clear of the coin bar and the buttons along the top edge.
  float mTop = 280;
  int mColumns = 3;
  int mRowsPerPage = 8;
  int mFontSize = 26;
  int mInfoFontSize = 24;

  // One panel button at column xIndex, row yIndex of the debug manager's
  // grid (its origin and button size); when it is clicked, btnCallFun runs.
  // Only during a layout pass.
  void AddButton(std::function<void()> btnCallFun, const std::string& btnName, int xIndex, int yIndex);

  // The page of the command list shown, from 0, and how many there are.
  int page() const { return mPage; }
  int pageCount() const;
  void SetPage(int page);

  engine::ui::Text* fpsText() const { return mFps; }
  engine::ui::Text* infoText() const { return mInfo; }
  // The buttons shown by the last pass, in the order they were added.
  std::vector<engine::ui::Button*> ShownButtons() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  struct Slot {
    engine::ui::Button* button = nullptr;
    engine::ui::Text* label = nullptr;
    std::function<void()> action;
    // Where the last pass put it, so an unchanged place costs no layout.
    std::array<float, 4> placed{-1, -1, -1, -1};
  };

  // Everything a layout pass depends on besides the information text.
  struct State {
    const DebugMgr* mgr = nullptr;
    bool hidden = true;
    bool open = false;
    int page = 0;
    std::size_t commands = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int gridX = 0;
    int gridY = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    float top = 0;
    int columns = 0;
    int rowsPerPage = 0;
    int infoFontSize = 0;
    bool operator==(const State&) const = default;
  };

  State ReadState() const;
  void Refresh();
  void RefreshFps(const DebugMgr& mgr, double now, bool force);
  void Build();
  void Layout();
  void LayoutCommands(int firstRow);
  Slot& TakeSlot();
  void Click(std::size_t slot);

  engine::GameObject* mArea = nullptr;
  engine::GameObject* mShown = nullptr;
  engine::ui::Button* mShowButton = nullptr;
  engine::ui::Text* mFps = nullptr;
  engine::ui::Text* mInfo = nullptr;
  engine::ui::Text* mPageText = nullptr;
  std::vector<Slot> mSlots;
  std::size_t mUsed = 0;
  bool mInPass = false;
  int mPage = 0;
  // What the last pass was laid out for.
  bool mLaidOut = false;
  State mState;
  std::string mInfoShown;
  int mInfoLines = 0;
  double mInfoAt = 0;
  float mFpsShown = 0;
  double mFpsAt = 0;
};

// Builds the panel in a debug build ("DebugPanel", a root object); nothing
// in a release build, where it returns null.
DebugPanel* CreateDebugPanel();

}  // namespace pinloop
