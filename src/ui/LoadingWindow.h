#pragma once
// The static screen shown while the game starts.

#include <any>
#include <vector>

#include "ui/BaseWindowWrapper.h"

namespace pinloop {

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
 public:
  void InitMsg() override;
  void ClearMsg() override;

  // The last progress received (0..1); nothing sends it yet.
  float progress() const { return mProgress; }

 private:
  void OnLoadingProgress(const std::vector<std::any>& args);
  float mProgress = 0;
};

}  // namespace pinloop
