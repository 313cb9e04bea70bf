#pragma once
// Where one collider's contacts are told: the listeners on its object or, if
// none, on its nearest ancestor with any (see TriggerListener). Finding them
// means a cross cast of every component up the chain, so what was found is
// kept, and found again only once an object on the way has gained or lost a
// component, the chain of parents is not the same, or a listener found is
// being destroyed.

#include <cstdint>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class TriggerListener;

class ContactListeners {
 public:
  // Tells the enter or exit to every listener still alive when its turn
  // comes (an earlier one may destroy it). Safe if a listener destroys or
  // moves this object: nothing of it is read once the first one is told.
  void Tell(Collider& self, Collider& other, bool enter);

  // The same without keeping anything, for a collider that is leaving.
  static void TellOnce(Collider& self, Collider& other, bool enter);

 private:
  struct Level {
    InstanceId object = 0;
    std::uint64_t componentsVersion = 0;
  };
  struct Found {
    Component* component = nullptr;
    TriggerListener* listener = nullptr;
  };

  bool StillValid(const GameObject* start) const;
  void Find(const GameObject* start);

  bool mValid = false;
  // The objects walked, from the collider's own up to the one the listeners
  // are on (or up to the root, with none found).
  std::vector<Level> mLevels;
  std::vector<Found> mFound;
};

}  // namespace engine
