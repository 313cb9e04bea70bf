/*
 * Shows the runner gallery as a column of rows cloned from one template. OpenWin builds the
 * missing rows once, fills row i with level i + 1 and then opens the window. Closing clears the
 * rows, so their models return to the pool. While its listeners are attached, a changed look
 * redraws just the row concerned.
 */
#include "ui/BallsInfoWindow.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "ui/BallsInfoView.h"
#include "ui/HeroLookChoice.h"
#include "ui/QvButton.h"

namespace pinloop {

// Finds a row by its place under the template's parent, so that parent's children must stay in
// level order.
BallsInfoView* BallsInfoWindow::Row(int i) const {
  if (mItem == nullptr || mItem->parent() == nullptr) return nullptr;
  const auto& rows = mItem->parent()->children();
  if (i < 0 || i >= static_cast<int>(rows.size())) return nullptr;
  return rows[static_cast<std::size_t>(i)]->GetComponent<BallsInfoView>();
}

void BallsInfoWindow::OpenWin() {
  CallInit();
  if (mItem == nullptr || mItem->parent() == nullptr) return;
  engine::GameObject* container = mItem->parent();
  // More than one child means the copies exist from an earlier opening.
  if (container->children().size() <= 1) {
    const engine::Vector2 first = engine::ui::RectOf(*mItem).anchoredPosition();
    for (int i = 1; i < kRowCount; ++i) {
      engine::GameObject* copy = engine::Instantiate(*mItem, container);
      if (copy == nullptr) continue;
      copy->SetName(mItem->name() + std::to_string(i + 1));
      // Each row sits i steps below the template, which is row 0.
      engine::ui::RectOf(*copy).SetAnchoredPosition({first.x, first.y - mRowStep * static_cast<float>(i)});
    }
  }
  for (int i = 0; i < kRowCount; ++i) {
    if (BallsInfoView* row = Row(i)) row->SetData(i + 1);
  }
  OpenWindow();
}

void BallsInfoWindow::InitMsg() {
  if (mCloseBtn != nullptr) mCloseListener = mCloseBtn->onClick().AddListener([this] { OnCloseClick(); });
  mLookConnection =
      HeroLookChoice::Instance().mOnLookChanged.Add([this](int facID, int level) { OnLookChanged(facID, level); });
}

void BallsInfoWindow::ClearMsg() {
  if (mCloseBtn != nullptr) mCloseBtn->onClick().RemoveListener(mCloseListener);
  mCloseListener = 0;
  if (HeroLookChoice::HasInstance()) HeroLookChoice::Instance().mOnLookChanged.Remove(mLookConnection);
  mLookConnection = 0;
}

void BallsInfoWindow::OnCloseClick() {
  for (int i = 0; i < kRowCount; ++i) {
    if (BallsInfoView* row = Row(i)) row->ClearData();
  }
  CloseWindow();
}

void BallsInfoWindow::OnLookChanged(int facID, int level) {
  const FactoryInfo* world = FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance()->CurFactoryInfo() : nullptr;
  // A change in another world does not affect the rows shown.
  if (world == nullptr || world->RefFactoryID() != facID) return;
  BallsInfoView* row = Row(level - 1);
  if (row == nullptr) return;
  // Returns the old model with its layer and scale restored before SetData fetches the new look.
  row->ClearData();
  row->SetData(level);
}

}  // namespace pinloop
