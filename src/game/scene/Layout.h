#pragma once
// A track of a world: the turning part that carries the spline the runners
// sit on, and the pins beside it.

#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Spline.h"
#include "game/economy/RefLayout.h"

namespace pinloop {

class CheckPoint;
class Factory;

class Layout : public engine::ComponentOf<Layout> {
 public:
  engine::Handle<Factory> mBaseFactory;
  std::optional<RefLayout> mRefLayout;
  float mLevel = 0;
  // Set in the model: the turning part, the runners' spline (its children
  // are its control points) and the parent of the pins.
  engine::Handle<engine::GameObject> mModel;
  engine::Handle<engine::Spline> mMoveSpline;
  engine::Handle<engine::GameObject> mAllPins;
  // The spline has been scaled to its level; a pooled track keeps it so.
  bool mIsInit = false;

  Factory* BaseFactory() const { return mBaseFactory.Get(); }
  void SetData(Factory* baseFactory, const RefLayout& refLayout);
  void LogicUpdate();
  // Back to the pool.
  void ClearData();

  // Degrees turned so far, in [0, 360).
  float TurnedAngle() const { return mAngle; }
  int PinCount() const;
  // Null out of range.
  CheckPoint* PinAt(int index) const;

 protected:
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  float mAngle = 0;
};

}  // namespace pinloop
