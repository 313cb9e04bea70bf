#include "persist/BaseDataMgr.h"

#include "engine/Format.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "persist/CfgKeys.h"

namespace pinloop {

BaseDataMgrCore::BaseDataMgrCore() = default;
BaseDataMgrCore::~BaseDataMgrCore() = default;

void BaseDataMgrCore::Init(const std::string& resDir) {
  engine::Haptics::Init();
  mProjectShortName = resDir;
  mKeySound = std::make_unique<BoolCfgKey>("Global_Sound", true);
  mKeyMusic = std::make_unique<BoolCfgKey>("Global_Music", true);
  mKeyVibration = std::make_unique<BoolCfgKey>("Global_Vibration", true);
  mKeyLanguage = std::make_unique<StringCfgKey>("Global_Lauguage", engine::Localization::CurrentLanguage());
  mKeyGuideLevel = std::make_unique<IntCfgKey>("Global_GuideLevel", 1);
  mKeyDiamond = std::make_unique<DoubleCfgKey>("Global_Diamond", 0.0);
}

void BaseDataMgrCore::ClearData() { engine::Prefs::Current().DeleteAll(); }

bool BaseDataMgrCore::mSound() const { return mKeySound->Val(); }
bool BaseDataMgrCore::mMusic() const { return mKeyMusic->Val(); }
bool BaseDataMgrCore::mVibration() const { return mKeyVibration->Val(); }

namespace {
void Toggle(BoolCfgKey& key) {
  key.Val(!key.Val());
  EventManager::Broadcast(LGEventSettingChange(key.Key()));
}
}  // namespace

void BaseDataMgrCore::ToggleSound() { Toggle(*mKeySound); }
void BaseDataMgrCore::ToggleMusic() { Toggle(*mKeyMusic); }
void BaseDataMgrCore::ToggleVibration() { Toggle(*mKeyVibration); }

const std::string& BaseDataMgrCore::mLaungue() const { return mKeyLanguage->Val(); }

void BaseDataMgrCore::mLaungue(const std::string& language) {
  // A language the component does not offer is refused there (with a warning);
  // storing it anyway would leave the key and the shown texts disagreeing.
  if (!engine::Localization::SetCurrentLanguage(language)) return;
  mKeyLanguage->Val(language);
  EventManager::Broadcast(LGEventSettingChange(mKeyLanguage->Key()));
}

void BaseDataMgrCore::PlaySound(const std::string& name) {
  if (mSound() && mSoundOutput) mSoundOutput(ProjectResPath(name));
}

void BaseDataMgrCore::PlayMusic(const std::string& name) {
  if (mMusic() && mMusicOutput) mMusicOutput(ProjectResPath(name));
}

void BaseDataMgrCore::PlayVibrate(engine::HapticType preset) {
  if (mVibration()) engine::Haptics::Play(preset);
}

void BaseDataMgrCore::LightImpact() { PlayVibrate(engine::HapticType::LightImpact); }
void BaseDataMgrCore::MediumImpact() { PlayVibrate(engine::HapticType::MediumImpact); }
void BaseDataMgrCore::HeavyImpact() { PlayVibrate(engine::HapticType::HeavyImpact); }

std::string BaseDataMgrCore::ProjectResPath(const std::string& path) const {
  // An empty project folder is the asset folder itself.
  return mProjectShortName.empty() ? path : mProjectShortName + "/" + path;
}

int BaseDataMgrCore::mGuideLevel() const { return mKeyGuideLevel->Val(); }

void BaseDataMgrCore::TriggerGuide(int conditionLevel) {
  if (conditionLevel != mKeyGuideLevel->Val()) return;
  mKeyGuideLevel->Val(conditionLevel + 1);
  EventManager::Broadcast(LGEventGuideLVChange(conditionLevel + 1));
}

double BaseDataMgrCore::mDiamond() const { return mKeyDiamond->Val(); }

void BaseDataMgrCore::AddDiamond(double val) {
  mKeyDiamond->Val(mKeyDiamond->Val() + val);
  OnDiamondChange0();
  EventManager::Broadcast(LGDiamondChange{});
}

GameSubStatus BaseDataMgrCore::mSubStatus() const {
  return _mSubGameStatuses.empty() ? GameSubStatus::Idle : _mSubGameStatuses.back();
}

void BaseDataMgrCore::ChangeStatus(GameSubStatus subStatus) {
  if (subStatus == mSubStatus()) return;
  SetStatus(ToGameStatus(subStatus), subStatus, true);
}

void BaseDataMgrCore::SetStatus(GameMainStatus main, GameSubStatus sub, bool push) {
  const GameMainStatus oldMain = _mGameStatus;
  engine::Log::Info(engine::Format("DataMgr ChangeStatus {0}=>{1} {2}=>{3}", oldMain, main, mSubStatus(), sub));
  _mGameStatus = main;
  if (push) {
    _mSubGameStatuses.push_back(sub);
    if (_mSubGameStatuses.size() > kMaxStatusStack) _mSubGameStatuses.assign(1, sub);
  }
  ActGameStatusChange(GameStatusData{oldMain, main, sub});
}

void BaseDataMgrCore::PopStatus() {
  if (_mSubGameStatuses.empty()) return;
  const GameSubStatus popped = _mSubGameStatuses.back();
  _mSubGameStatuses.pop_back();
  if (_mSubGameStatuses.empty()) {
    ChangeStatus(GameSubStatus::Ready);
    return;
  }
  // The main status follows the sub-status now on top.
  const GameSubStatus top = _mSubGameStatuses.back();
  if (top != popped && ToGameStatus(top) != _mGameStatus) SetStatus(ToGameStatus(top), top, false);
}

}  // namespace pinloop
