// Factory: the merge sequence. Two views travel to the first; when both are
// there the new runner's view takes the first one's place. The views may be
// cleared meanwhile (track rebuilt, world changed) and even taken again from
// the pool for other runners, so the sequence holds them by handle and use
// serial and ends quietly once any of them is no longer the one it started with.

#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/CoDelegator.h"
#include "game/economy/FactoryInfo.h"
#include "game/scene/Factory.h"
#include "game/scene/Hero.h"

namespace pinloop {

Hero* Factory::HeroUse::Get() const {
  Hero* hero = view.Get();
  return hero != nullptr && hero->UseSerial() == serial ? hero : nullptr;
}

void Factory::OnMergeHero(int newHeroID, const std::vector<int>& dels) {
  std::vector<HeroUse> mergeHeros;
  for (const int id : dels) {
    if (Hero* hero = HeroView(id)) mergeHeros.push_back({hero, hero->UseSerial()});
  }
  if (mergeHeros.size() != 3) {
    engine::Log::Error(engine::Format("mergeHeros {0} dels {1}", mergeHeros.size(), dels.size()));
    // Without three views there is nothing to play: the views of the deleted
    // runners go and the new runner is shown at once.
    for (const HeroUse& use : mergeHeros) {
      if (Hero* hero = use.Get()) {
        ReleaseSplinePos(static_cast<float>(hero->mCurSplinePos()));
        hero->ClearData(true);
      }
    }
    AddHeroView(newHeroID);
    return;
  }
  mergeHeros[1].Get()->TriggerMerge(mergeHeros[0].Get());
  mergeHeros[2].Get()->TriggerMerge(mergeHeros[0].Get());
  CoDelegator::RunRoutine(MergeRoutine(this, mUseSerial, newHeroID, std::move(mergeHeros)), "Factory.MergeHero");
}

bool Factory::MergeStillValid(std::uint64_t serial, const std::vector<HeroUse>& mergeHeros) const {
  if (serial != mUseSerial || mFacInfo == nullptr) return false;
  for (const HeroUse& use : mergeHeros) {
    if (use.Get() == nullptr) return false;
  }
  return true;
}

engine::Routine Factory::MergeRoutine(engine::Handle<Factory> self, std::uint64_t serial, int newHeroID,
                                      std::vector<HeroUse> mergeHeros) {
  while (true) {
    Factory* factory = self.Get();
    if (factory == nullptr || !factory->MergeStillValid(serial, mergeHeros)) co_return;
    if (mergeHeros[1].Get()->mIsReachedTarget && mergeHeros[2].Get()->mIsReachedTarget) break;
    co_await engine::NextFrame{};
  }
  self.Get()->FinishMerge(newHeroID, mergeHeros);
}

void Factory::FinishMerge(int newHeroID, const std::vector<HeroUse>& mergeHeros) {
  Hero* first = mergeHeros[0].Get();
  if (engine::ParticleEffect* effect = mMergeEffect.Get()) {
    effect->transform().SetPosition(first->transform().position());
    effect->Play();
  }
  if (HeroView(newHeroID) == nullptr) {
    // The first view's place goes straight to the new runner, so it stays taken.
    Hero* created = GenHero(mFacInfo->HeroOfID(newHeroID), false, true, static_cast<float>(first->mCurSplinePos()));
    if (created != nullptr) {
      if (const engine::GameObject* ball = mMergeBallPos.Get()) {
        created->transform().SetPosition(ball->transform().position());
      }
      created->SkipNextSweep();
    }
  }
  for (const HeroUse& use : mergeHeros) {
    if (Hero* hero = use.Get(); hero != nullptr && HeroView(hero->mHeroID) == hero) hero->ClearData(true);
  }
}

}  // namespace pinloop
