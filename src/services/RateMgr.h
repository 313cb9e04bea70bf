#pragma once
// The one-time rating request: the window is offered once (or whenever a
// caller forces it), and its yes button hands over to the platform.

#include <memory>

#include "framework/QvSingleton.h"

namespace pinloop {

class BoolCfgKey;

class RateMgr : public LogicSingleton<RateMgr> {
 public:
  static inline EnabledFlag IsEnabled;

  RateMgr();
  ~RateMgr() override;

  void Init() override;
  void InitMsg() {}
  void ClearMsg() {}
  void Clear() {}

  void TryShowRateWindow(bool force);
  void ShowRate();
  bool mIsShowRateWindow() const;

  std::unique_ptr<BoolCfgKey> mKeyIsShowRateWindow;
};

}  // namespace pinloop
