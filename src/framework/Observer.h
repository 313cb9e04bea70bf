#pragma once
// Something that recomputes when a Subject it is registered with notifies.
// An observer unregisters from its subjects before it goes away.

namespace pinloop {

class Observer {
 public:
  virtual ~Observer() = default;
  virtual void ReCompute() = 0;
};

}  // namespace pinloop
