#pragma once
// A projected soft shadow a scene may carry. The renderers we ship draw no
// projected shadows, so this keeps its settings for a scene and a future
// renderer but draws nothing. RenderVis marks an object that would cast.

#include <cstdint>

#include "engine/Component.h"
#include "framework/QvSingleton.h"

namespace engine {
class Transform;
}

namespace pinloop {

class ProjectorShadow : public QvSingletonMonoBehavior<ProjectorShadow> {
 public:
  bool UseShadow = true;
  // Half-size of the shadow area.
  float mProjectorSize = 23;
  float ProjectorSize() const { return mProjectorSize; }
  void ProjectorSize(float size) { mProjectorSize = size; }
  // Side of the shadow texture in pixels.
  int mRenderTexSize = 2048;
  std::uint32_t mLayerCaster = 0;
  std::uint32_t mLayerIgnoreReceiver = 0;
  engine::Transform* mRenderTarget = nullptr;
  bool mUseCommandBuf = true;
  bool UseCommandBuf() const { return mUseCommandBuf; }
  void UseCommandBuf(bool use) { mUseCommandBuf = use; }

 protected:
  void Start() override;
};

class RenderVis : public engine::ComponentOf<RenderVis> {
 public:
  bool mIsVisible = false;
  bool IsVisible() const { return mIsVisible; }
  int mSubmeshIndex = 0;
};

}  // namespace pinloop
