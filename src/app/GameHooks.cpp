/*
 * Fills the hook tables with small lambdas that forward each call to a manager or window, so
 * economy, service, scene and data code can reach buffs and UI without including them. The lambdas
 * capture nothing and look the manager up at the moment of the call, so no manager pointer is kept
 * here. InstallGameHooks fills the entries of EconomyHooks, ServiceHooks, DataMgr and SceneHooks
 * first, then calls the group installers.
 */
#include "app/GameHooks.h"

#include "engine/Localization.h"
#include "engine/Rating.h"
#include "game/economy/EconomyHooks.h"
#include "game/scene/SceneHooks.h"
#include "persist/DataMgr.h"
#include "services/BufferMgr.h"
#include "services/RateMgr.h"
#include "services/ServiceHooks.h"
#include "ui/CameraMgr.h"
#include "ui/FlyTxtBridge.h"
#include "ui/MsgTipWindow.h"
#include "ui/ObjectPool.h"
#include "ui/RateWindow.h"
#include "ui/WindowMgr.h"

namespace pinloop {

void InstallGameHooks() {
  EconomyHooks& economy = EconomyHooks::Current();
  economy.profitMultiplier = [] { return static_cast<double>(BufferMgr::Instance()->QueryProfitMulti()); };
  // Hands out the address of a member, so the pointer is good only as long as this BufferMgr
  // lives.
  economy.profitSubject = [] { return &BufferMgr::Instance()->mProfitSubject; };
  economy.boostOpen = [] { return BufferMgr::Instance()->BoostOpen(); };
  economy.tryShowRateWindow = [](bool force) { RateMgr::Instance()->TryShowRateWindow(force); };
  // Callers pass a term key and the translation happens here, so the economy code needs no access
  // to localization.
  economy.showTip = [](std::string_view termKey) {
    MsgTipWindow::Instance()->ShowTip(engine::Localization::Translate(termKey));
  };

  ServiceHooks& services = ServiceHooks::Current();
  services.openRateWindow = [] { WindowMgr::Instance().OpenWindow<RateWindow>(); };
  services.requestReview = [] { engine::Rating::RequestReview(); };

  DataMgr::Instance()->mScaleSceneOutput = [](float multi) { CameraMgr::Instance()->ScaleScene(multi); };

  SceneHooks& scene = SceneHooks::Current();
  scene.takeFromPool = [](const std::string& path, engine::Transform* parent, bool isResetPos) {
    return ObjectPool::Instance().GetGO(path, parent, isResetPos);
  };
  scene.takeFromPoolKept = [](std::uint64_t& token, const std::string& path, engine::Transform* parent,
                              bool isResetPos) { return ObjectPool::Instance().GetGO(token, path, parent, isResetPos); };
  scene.takeFromPoolToPlace = [](std::uint64_t& token, const std::string& path, engine::Transform* parent) {
    return ObjectPool::Instance().GetGOToPlace(token, path, parent);
  };
  scene.returnToPool = [](engine::GameObject& object) { ObjectPool::Instance().Recycle(&object); };
  // The end callback arrives as an rvalue and is passed on with std::move; without it the named
  // parameter would be an lvalue.
  scene.setEarnText = [](engine::GameObject& text, double gain, bool /*is3D*/, SceneHooks::EarnTextEnd&& onEnd) {
    SetEarnText(text, gain, std::move(onEnd));
  };
  scene.clearEarnText = [](engine::GameObject& text) { ClearEarnText(text); };
  scene.lookCamera = [](engine::Transform& text) { CameraMgr::Instance()->LookCamera(text); };
  scene.setCameraBackground = [](const std::string& texture) { CameraMgr::Instance()->SetBackGround(texture); };
  scene.resetCamera = [] { CameraMgr::Instance()->ResetPos(); };
  scene.setCameraDistanceScale = [](float scale) { CameraMgr::Instance()->ScaleStaticByDis(scale); };

  InstallAdHooks();
  InstallOfflineFlyHooks();
  InstallMainScreenHooks();
  InstallPopupHooks();
  InstallGalleryHooks();
}

}  // namespace pinloop
