/*
 * Runs the flying bonus from its event to its exit. OnShowFlyReward leads to Show, which asks
 * FlyMgr for a reward, and Reset starts the flight in. When that ends, StartLeg and
 * NextLegAfterRest keep calling each other until LogicUpdate finds the time is up and Leave flies
 * the plane out to Hide. moveTW holds the flights in and out, repeTW the legs between points and
 * coDelay the wait for the next leg. StopPlane drops all three, so it has to run before another
 * movement takes over the plane.
 */
#include "ui/FlyWrapperWindow.h"

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/EventManager.h"
#include "services/FlyMgr.h"
#include "ui/FlyRewardWindow.h"
#include "ui/FlyWrapperArtWin.h"
#include "ui/QvButton.h"

namespace pinloop {

namespace {

// Null when the feature is switched off or no manager exists, so callers check it. Show then
// treats it as no reward.
FlyMgr* Fly() { return FlyMgr::IsEnabled && FlyMgr::HasInstance() ? FlyMgr::Instance() : nullptr; }

// A Catmull-Rom curve runs through its points, which turns the few points of BuildPath into a
// smooth wavy flight. The plane keeps its own rotation along it.
engine::PathOptions PlanePath() {
  engine::PathOptions options;
  options.type = engine::PathType::CatmullRom;
  options.resolution = 10;
  options.orientToPath = false;
  return options;
}

}  // namespace

// Clearing the list first keeps a second call from doubling the models. Show skips a handle that
// no longer resolves.
void FlyWrapperWindow::InitCtrl() {
  mFlyWrapperArtWin = gameObject()->GetComponent<QvArt::FlyWrapperArtWin>();
  rewardModelList.clear();
  if (mFlyWrapperArtWin != nullptr && mFlyWrapperArtWin->rewardModelContainer != nullptr) {
    for (engine::GameObject* child : mFlyWrapperArtWin->rewardModelContainer->children()) rewardModelList.emplace_back(child);
  }
  gameObject()->SetActive(false);
}

void FlyWrapperWindow::OnOpen() {
  gameObject()->SetActive(false);
  // A repeated open must not subscribe twice, as OnClose removes one button listener by its id.
  if (mListening) return;
  mListening = true;
  if (mFlyWrapperArtWin != nullptr && mFlyWrapperArtWin->btnReward != nullptr) {
    mRewardListener = mFlyWrapperArtWin->btnReward->onClick().AddListener([this] { OnClickReward(); });
  }
  EventManager::AddListener<&FlyWrapperWindow::OnShowFlyReward>(this);
}

void FlyWrapperWindow::OnClose() {
  // Stopped before the early return below, because the tweens and the routine call back into this
  // window even when it no longer listens.
  StopPlane();
  BaseWindow::OnClose();
  if (!mListening) return;
  mListening = false;
  if (mFlyWrapperArtWin != nullptr && mFlyWrapperArtWin->btnReward != nullptr) {
    mFlyWrapperArtWin->btnReward->onClick().RemoveListener(mRewardListener);
  }
  EventManager::RemoveListener<&FlyWrapperWindow::OnShowFlyReward>(this);
}

void FlyWrapperWindow::OnShowFlyReward(const LGEventShowFlyReward& /*e*/) {
  engine::Log::Info("OnShowFlyReward");
  isRecycle = false;
  Show();
}

void FlyWrapperWindow::Show() {
  const FlyMgr* fly = Fly();
  const std::optional<FlyRewardType> type = fly != nullptr ? fly->ChooseFlyReward() : std::nullopt;
  if (!type) {
    // Nothing to offer: no plane, and the next one is timed as if this one left.
    Hide();
    return;
  }
  Reset();
  curRewardType = *type;
  for (const auto& handle : rewardModelList) {
    // A model is shown when its object name equals the enum name, so renaming either one leaves
    // that reward without a model.
    if (engine::GameObject* model = handle.Get()) model->SetActive(model->name() == EnumName(curRewardType));
  }
  // Over the main screen, which opens after this overlay on the same layer.
  transform().SetAsLastSibling();
  gameObject()->SetActive(true);
}

// Stopping comes first, so a leg or wait of an earlier plane can't move the new one. With the
// default spawnPos the plane starts at x = 4 * 133.4 = 533.6 local units, right of the centre, and
// flies straight to the point RandomPos picked.
void FlyWrapperWindow::Reset() {
  StopPlane();
  RandomPos();
  isRecycle = false;
  startTime = engine::Time::time();
  // The flight in ends on the right. StartLeg flips the sign before using it, so the first leg
  // goes to the left.
  dir = 1;
  if (mFlyWrapperArtWin == nullptr || mFlyWrapperArtWin->mFlyRewardTrans == nullptr) return;
  engine::Transform& plane = *mFlyWrapperArtWin->mFlyRewardTrans;
  plane.SetLocalPosition(ToLocal(spawnPos));
  moveTW = engine::TweenLocalMove(plane, ToLocal(repePos), kEnterLeaveTime)
               .SetEase(engine::Ease::InOutQuad)
               .OnComplete([this] { StartLeg(); });
}

void FlyWrapperWindow::RandomPos() {
  if (posList.empty()) return;
  // Any other point than the current one; a list of one point keeps it.
  if (std::all_of(posList.begin(), posList.end(),
                  [this](engine::Vector3 p) { return (p - repePos).SqrMagnitude() < 1e-10F; })) {
    repePos = posList.front();
    return;
  }
  engine::Vector3 next = repePos;
  // Ends only because the check above found at least one point that differs from repePos.
  while ((next - repePos).SqrMagnitude() < 1e-10F) {
    next = posList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(posList.size())))];
  }
  repePos = next;
}

void FlyWrapperWindow::StartLeg() {
  if (mFlyWrapperArtWin == nullptr || mFlyWrapperArtWin->mFlyRewardTrans == nullptr) return;
  RandomPos();
  dir = -dir;
  // Only x is mirrored, and repePos keeps the unmirrored point for the next comparison. On the
  // first leg (2, 3) becomes (-2, 3), while (0, 0) is the same on both sides.
  const engine::Vector3 target{repePos.x * static_cast<float>(dir), repePos.y, repePos.z};
  repeTW = engine::TweenLocalMovePath(*mFlyWrapperArtWin->mFlyRewardTrans, BuildPath(PlaneOffset(), target),
                                      ANIM_TIME, PlanePath())
               .SetEase(engine::Ease::InOutQuad);
  coDelay = engine::Engine::Get().routines().Start(NextLegAfterRest(), "FlyWrapperWindow.Leg", this);
}

engine::Routine FlyWrapperWindow::NextLegAfterRest() {
  // Counted from the start of the leg: 4 s of flight plus 3 s of rest make 7 s.
  co_await engine::WaitForSeconds{ANIM_TIME + WAIT_TIME};
  // Cleared before StartLeg, which stores the next routine here. Clearing it afterwards would lose
  // that handle, and StopPlane could no longer stop the loop.
  coDelay = {};
  StartLeg();
}

// The inverse of ToLocal. Without a plane it gives the centre.
engine::Vector3 FlyWrapperWindow::PlaneOffset() const {
  if (mFlyWrapperArtWin == nullptr || mFlyWrapperArtWin->mFlyRewardTrans == nullptr) return {};
  return mFlyWrapperArtWin->mFlyRewardTrans->localPosition() * (1.0F / kUnitsPerOffset);
}

// Spaces the points evenly in x and moves them up and down in turn. From x = 2 to x = -2 the step
// is -4 / 5 = -0.8, giving 2, 1.2, 0.4, -0.4 and -1.2, and the last is then replaced by the end at
// -2. Odd points lie 0.05 to 0.15 above the base height and even ones as much below it.
std::vector<engine::Vector3> FlyWrapperWindow::BuildPath(engine::Vector3 s, engine::Vector3 e) const {
  constexpr int n = kPathPoints;
  std::vector<engine::Vector3> points;
  points.reserve(n);
  points.push_back({s.x, 1.2F * s.y, s.z});
  // Divided by n, not n - 1: the last step is replaced by the end itself.
  const float step = (e.x - s.x) / static_cast<float>(n);
  for (int i = 1; i < n; ++i) {
    const float r = (i % 2 == 1) ? engine::Random::Range(0.05F, 0.15F) : engine::Random::Range(-0.15F, -0.05F);
    points.push_back({points.back().x + step, 1.2F * s.y + r, 0});
  }
  points.back() = e;
  // Everything above is in offsets, so the scaling to local units happens once, here at the end.
  for (engine::Vector3& p : points) p = ToLocal(p);
  return points;
}

void FlyWrapperWindow::LogicUpdate() {
  if (!gameObject()->activeSelf() || isRecycle) return;
  if (engine::Time::time() - startTime < REWARD_DISAPPEAR_TIME) return;
  // Set before leaving, so the following updates don't start the flight out again. The 30 s run
  // from Reset and include the 2 s flight in.
  isRecycle = true;
  StopPlane();
  Leave();
}

// dir still has the sign of the last leg: after a leg to the left it is -1 and the plane leaves at
// x = -4. Without a plane there is no tween to wait for, so the overlay hides at once.
void FlyWrapperWindow::Leave() {
  if (mFlyWrapperArtWin == nullptr || mFlyWrapperArtWin->mFlyRewardTrans == nullptr) {
    Hide();
    return;
  }
  // Out to the side it last flew towards.
  const engine::Vector3 target{spawnPos.x * static_cast<float>(dir), spawnPos.y, spawnPos.z};
  moveTW = engine::TweenLocalMovePath(*mFlyWrapperArtWin->mFlyRewardTrans, BuildPath(PlaneOffset(), target),
                                      kEnterLeaveTime, PlanePath())
               .SetEase(engine::Ease::InOutQuad)
               .OnComplete([this] { Hide(); });
}

// Also runs when nothing is moving, as on the first Show, so it has to cope with empty tweens and
// an empty routine handle. It leaves the object's visibility and isRecycle alone.
void FlyWrapperWindow::StopPlane() {
  moveTW.Kill();
  repeTW.Kill();
  moveTW = {};
  repeTW = {};
  if (coDelay) engine::Engine::Get().routines().Stop(coDelay);
  coDelay = {};
}

// The common exit for no reward, a tap and a finished flight out, so IsShowFly is reset in each of
// these cases while the manager is available.
void FlyWrapperWindow::Hide() {
  if (FlyMgr* fly = Fly()) fly->IsShowFly = false;
  StopPlane();
  gameObject()->SetActive(false);
}

void FlyWrapperWindow::OnClickReward() {
  // Hiding leaves curRewardType as it is, so the reward window still gets the type of the tapped
  // plane.
  Hide();
  FlyRewardWindow::Open(curRewardType);
}

}  // namespace pinloop
