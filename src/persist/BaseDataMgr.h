#pragma once
// The framework half of the data manager: settings, guide level, diamonds,
// the game status, and making the preference store durable.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Haptics.h"
#include "framework/QvSingleton.h"
#include "framework/Signal.h"
#include "persist/GameStatus.h"

namespace pinloop {

class BoolCfgKey;
class DoubleCfgKey;
class IntCfgKey;
class StringCfgKey;

class BaseDataMgrCore : public engine::Component {
 public:
  static constexpr std::size_t kMaxStatusStack = 20;

  BaseDataMgrCore();
  ~BaseDataMgrCore() override;

  std::unique_ptr<BoolCfgKey> mKeySound;
  std::unique_ptr<BoolCfgKey> mKeyMusic;
  std::unique_ptr<BoolCfgKey> mKeyVibration;
  std::unique_ptr<StringCfgKey> mKeyLanguage;
  std::unique_ptr<IntCfgKey> mKeyGuideLevel;
  Signal<> OnDiamondChange0;
  std::unique_ptr<DoubleCfgKey> mKeyDiamond;
  std::string mProjectShortName;
  Signal<const GameStatusData&> ActGameStatusChange;

  // Where sounds and music go; the sound manager installs itself here.
  std::function<void(const std::string&)> mSoundOutput;
  std::function<void(const std::string&)> mMusicOutput;

  virtual void Init(const std::string& resDir);
  virtual void ClearData();
  virtual void LogicUpdate() {}

  bool mSound() const;
  bool mMusic() const;
  bool mVibration() const;
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  const std::string& mLaungue() const;
  void mLaungue(const std::string& language);

  void PlaySound(const std::string& name);
  void PlayMusic(const std::string& name);
  void PlayVibrate(engine::HapticType preset);
  void LightImpact();
  void MediumImpact();
  void HeavyImpact();
  std::string ProjectResPath(const std::string& path) const;

  int mGuideLevel() const;
  void TriggerGuide(int conditionLevel);
  double mDiamond() const;
  void AddDiamond(double val);

  GameMainStatus mStatus() const { return _mGameStatus; }
  GameSubStatus mSubStatus() const;
  void ChangeStatus(GameSubStatus subStatus);
  void PopStatus();

 private:
  void SetStatus(GameMainStatus main, GameSubStatus sub, bool push);

  GameMainStatus _mGameStatus = GameMainStatus::Idle;
  std::vector<GameSubStatus> _mSubGameStatuses;
};

template <typename T>
class BaseDataMgr : public QvSingletonMonoBehavior<T, BaseDataMgrCore> {};

}  // namespace pinloop
