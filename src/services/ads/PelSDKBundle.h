#pragma once
// The publisher bundle: a component at the root of the first scene. When it
// is created it reads the bundle settings, starts the analytics channels and
// the consent flow, which starts the advert side once consent allows it.

#include "engine/Component.h"

namespace pinloop {

class PelSDKBundle : public engine::Component {
 public:
  // The live bundle, or null.
  static PelSDKBundle* Instance();
  // Start-up ran to its end on this bundle.
  bool IsStarted() const { return mStarted; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool mStarted = false;
};

}  // namespace pinloop
