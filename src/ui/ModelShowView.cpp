/*
 * Fills a slot with a pooled model and ties its turning to the final selection. SetData gives back
 * the previous model before borrowing the next, starts an endless turn on the container, then
 * clears both marks, which rewinds that turn. From then on mIsFinalSelected both shows its
 * highlight and plays or rewinds the tween, while clicks only raise mOnSelected and leave the
 * marks to the listener.
 */
#include "ui/ModelShowView.h"

#include "engine/GameObject.h"
#include "ui/ModelShowArtView.h"
#include "ui/ObjectPool.h"
#include "ui/QvButton.h"

namespace pinloop {

namespace {

void Show(engine::GameObject* object, bool show) {
  if (object != nullptr) object->SetActive(show);
}

}  // namespace

ModelShowView::ModelShowView(QvArt::ModelShowArtView* artView) : mModelShowArtView(artView), mArt(artView) {
  if (artView == nullptr || artView->mMainBtn == nullptr) return;
  mButton = artView->mMainBtn;
  mClickListener = artView->mMainBtn->onClick().AddListener([this] { OnClick(); });
}

ModelShowView::~ModelShowView() {
  if (QvButton* button = mButton.Get()) button->onClick().RemoveListener(mClickListener);
  mRotateTween.Kill();
}

engine::GameObject* ModelShowView::mModel() const { return mModelHandle.Get(); }

void ModelShowView::SetData(const std::string& prefabPath, int index) {
  ClearData();
  mIndex = index;
  QvArt::ModelShowArtView* art = mArt.Get();
  if (art == nullptr || art->mModelRotateContainer == nullptr) return;
  engine::Transform& container = art->mModelRotateContainer->transform();
  // When the pool returns null, the handle stays empty from ClearData, so mModel() gives null.
  if (engine::GameObject* model = ObjectPool::Instance().GetGO(prefabPath, &container, true)) {
    model->transform().SetLocalPosition(engine::Vector3::Zero());
    model->transform().SetLocalRotation(engine::Quaternion::Identity());
    model->transform().SetLocalScale(engine::Vector3::One());
    model->SetLayerRecursively(kShowLayer);
    mModelHandle = model;
  }
  engine::KillTweens(container);
  mRotateTween = {};
  if (art->mIsRotate) {
    // With the default angles 0 and 360 and 5 seconds per turn, the container turns 72 degrees a
    // second.
    container.SetLocalEulerAngles({0, art->mStartAngleY, 0});
    // A continuous turn: each loop goes on from where the last one ended.
    mRotateTween = engine::TweenLocalRotate(container, {0, art->mEndAngleY, 0}, art->mRotateTime,
                                            engine::RotateMode::Beyond360)
                       .SetEase(engine::Ease::Linear)
                       .SetLoops(-1, engine::LoopType::Incremental);
  }
  // Clearing the final mark rewinds the tween made above, so a new model stands still until
  // mIsFinalSelected(true).
  mIsSelected(false);
  mIsFinalSelected(false);
}

void ModelShowView::ClearData() {
  QvArt::ModelShowArtView* art = mArt.Get();
  if (art != nullptr && art->mModelRotateContainer != nullptr) {
    engine::KillTweens(art->mModelRotateContainer->transform());
  }
  // Reached even when the art is gone and its container can no longer be asked for its tweens.
  mRotateTween.Kill();
  mRotateTween = {};
  engine::GameObject* model = mModelHandle.Get();
  // The handle is emptied before the model goes back, so a second ClearData stops at the null
  // check and cannot recycle it twice.
  mModelHandle.Reset();
  if (model == nullptr) return;
  // Undoes kShowLayer before the pool gets the model; without the art, layer 0 is used.
  model->SetLayerRecursively(art != nullptr ? art->mModelLayer : 0);
  ObjectPool::Instance().Recycle(model, true);
  model->transform().SetLocalScale(engine::Vector3::One());
}

void ModelShowView::OnClick() { mOnSelected(mIndex); }

void ModelShowView::mIsSelected(bool value) {
  _mSelected = value;
  if (QvArt::ModelShowArtView* art = mArt.Get()) Show(art->mSelectedEffect, value);
}

void ModelShowView::mIsFinalSelected(bool value) {
  _mFinalSelected = value;
  if (QvArt::ModelShowArtView* art = mArt.Get()) Show(art->mFinalSelectEffect, value);
  if (value) {
    mRotateTween.Play();
  } else {
    mRotateTween.Rewind();
  }
}

}  // namespace pinloop
