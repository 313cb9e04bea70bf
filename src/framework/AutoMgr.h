/*
 * Keeps a list of condition and action pairs and the countdown that triggers them. Init must come
 * before LogicUpdate runs with running switched on, because Init creates the countdown.
 */
#pragma once
// Runs registered automatic actions once a second while it is running.

#include <functional>
#include <memory>
#include <vector>

#include "framework/QvSingleton.h"

namespace pinloop {

class CountDown;

using DelegateCanRun = std::function<bool()>;
using DelegateRun = std::function<void()>;

struct AutoActionItem {
  DelegateCanRun mCanRun;
  DelegateRun mRun;
};

class AutoMgr : public LogicSingleton<AutoMgr> {
 public:
  static inline EnabledFlag IsEnabled;

  AutoMgr();
  // Defined in the .cpp, where CountDown is a complete type, as unique_ptr needs to delete it.
  ~AutoMgr() override;

  void Init() override;
  void AddAction(DelegateCanRun canRun, DelegateRun run);
  void LogicUpdate();
  void FixedLogicUpdate();
  void ToggleRunning() { mIsRunning = !mIsRunning; }
  void Clear() { mAutoActionItems.clear(); }

  bool mIsRunning = false;
  std::vector<AutoActionItem> mAutoActionItems;
  std::unique_ptr<CountDown> mRunProcess;
};

}  // namespace pinloop
