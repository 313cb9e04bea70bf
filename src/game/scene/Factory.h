#pragma once
// The view of one world: its model and background, the track with its pins,
// the runner views at their places, the floating earn texts and the merge
// sequence.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/scene3d/ParticleEffect.h"
#include "framework/InstanceIdSet.h"
#include "framework/Send.h"

namespace pinloop {

class FactoryInfo;
class Hero;
class HeroInfo;
class Layout;

class Factory : public engine::ComponentOf<Factory> {
 public:
  // Set in the model.
  engine::Handle<engine::GameObject> mMergeBallPos;
  engine::Handle<engine::ParticleEffect> mMergeEffect;
  engine::Handle<engine::GameObject> mAllHeroes;
  std::string mBackGroundTex;

  engine::Handle<Layout> mLayout;
  FactoryInfo* mFacInfo = nullptr;
  // Runner views by runner id.
  std::map<int, engine::Handle<Hero>> mHeros;
  // Floating earn texts alive, oldest first (they mostly end in that order).
  std::deque<engine::Handle<engine::GameObject>> earnProxyList;
  // Runner places on the track in insertion order, and whether each is taken.
  std::vector<std::pair<float, bool>> mHeroesSplinePosDic;
  std::vector<engine::Handle<Layout>> mNeedClearLayouts;
  int mPinSkinIndex = 1;

  ~Factory() override;

  FactoryInfo* FacInfo() const { return mFacInfo; }
  Layout* CurLayout() const;
  // Null when the runner has no view here.
  Hero* HeroView(int heroID) const;
  // Changes whenever the view is cleared, so a sequence can tell it was replaced.
  std::uint64_t UseSerial() const { return mUseSerial; }

  void SetData(FactoryInfo* info);
  void CreateLayoutView();
  void CreatePinsView();
  void AddPinView();
  void OnReloadLayout();
  void ClearData();
  void LogicUpdate();

  // Runners.
  void CreateHeroView();
  void AddHeroView(int heroID);
  Hero* GenHero(HeroInfo* info, bool isFromAdd, bool isFromMerge, float splinePos);
  void OnReloadHero(int heroID, bool isCreate);
  void ClearHeros();
  void ResetSplinePosDic();
  // A free place taken at random; -1 (and an error) when none is free.
  float GetSplinePosFromDic();
  void ReleaseSplinePos(float pos);
  bool IsSideActived(float pos) const;
  void BoostOpen(bool isOpen);
  void ClickSpeedUp(const MsgArgs& objs);
  void ShowEarn(int heroID, double gain, engine::Vector3 bornPos, engine::Vector3 offset);
  void HideEarn(engine::GameObject* text);

  // Merge.
  void OnMergeHero(int newHeroID, const std::vector<int>& dels);

 protected:
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  struct HeroUse {
    engine::Handle<Hero> view;
    std::uint64_t serial = 0;
    Hero* Get() const;
  };
  static engine::Routine MergeRoutine(engine::Handle<Factory> self, std::uint64_t serial, int newHeroID,
                                      std::vector<HeroUse> mergeHeros);
  bool MergeStillValid(std::uint64_t serial, const std::vector<HeroUse>& mergeHeros) const;
  void FinishMerge(int newHeroID, const std::vector<HeroUse>& mergeHeros);
  void AdvancePinSkin();
  void ScaleCamera();
  void FlushClearedLayouts();

  std::uint64_t mUseSerial = 0;
  // One more than Hero::MergesStarted() when a walk found no view merging; 0 before.
  std::uint64_t mNoMergeAt = 0;
  bool mListensSpeedUp = false;
  // The earn text's model (flat, 3D): its path under the project folder it
  // was made for, and the pool's token for it.
  struct EarnTextModel {
    std::string folder;
    std::string path;
    std::uint64_t poolToken = 0;
    bool made = false;
  };
  EarnTextModel mEarnTextModels[2];
  // The ids in earnProxyList, so a text is known without walking the list.
  InstanceIdSet mEarnIds;
  // Texts destroyed by someone else are dropped once the list has grown this far.
  std::size_t mEarnPruneAt = 0;
  void PruneEarnTexts();
};

}  // namespace pinloop
