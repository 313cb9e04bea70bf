#pragma once
// The controller of one model slot: shows a model from the pool turning in
// the slot's container, marks it selected or finally selected, and reports
// clicks on the slot with its index. Only the finally selected model turns.

#include <string>

#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Event.h"
#include "framework/Signal.h"

namespace engine {
class GameObject;
}

namespace pinloop {

class QvButton;
namespace QvArt {
class ModelShowArtView;
}

class ModelShowView {
 public:
  // The user-interface drawing layer a shown model is put on.
  static constexpr int kShowLayer = 5;

  explicit ModelShowView(QvArt::ModelShowArtView* artView);
  ~ModelShowView();
  ModelShowView(const ModelShowView&) = delete;
  ModelShowView& operator=(const ModelShowView&) = delete;

  QvArt::ModelShowArtView* mModelShowArtView = nullptr;
  // Raised with mIndex when the slot is clicked.
  Signal<int> mOnSelected;
  int mIndex = 0;

  // Shows the model at prefabPath (a model resource path) in the slot.
  void SetData(const std::string& prefabPath, int index);
  // Gives the model back to the pool.
  void ClearData();
  void OnClick();

  bool mIsSelected() const { return _mSelected; }
  void mIsSelected(bool value);
  bool mIsFinalSelected() const { return _mFinalSelected; }
  void mIsFinalSelected(bool value);

  // The model shown; null when none.
  engine::GameObject* mModel() const;

 private:
  engine::Handle<engine::GameObject> mModelHandle;
  // The art and its button may go before this controller (a torn-down
  // window); both are reached through handles.
  engine::Handle<QvArt::ModelShowArtView> mArt;
  engine::Handle<QvButton> mButton;
  engine::ui::Event<>::Id mClickListener = 0;
  engine::Tween mRotateTween;
  bool _mSelected = false;
  bool _mFinalSelected = false;
};

}  // namespace pinloop
