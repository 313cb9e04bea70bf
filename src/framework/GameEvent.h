#pragma once

namespace pinloop {

// Base of every event record. Records are plain data filled by the sender;
// listeners read them during the call and do not keep them.
struct GameEvent {
  virtual ~GameEvent() = default;
};

}  // namespace pinloop
