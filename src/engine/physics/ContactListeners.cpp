#include "engine/physics/ContactListeners.h"

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
namespace {

struct Call {
  Component* component = nullptr;
  TriggerListener* listener = nullptr;
  Handle<Component> handle;
};

// The calls of one Tell, taken out of the cache first: a listener may change
// the objects (and so the cache) or end the collider's stay in the pass.
// One object rarely has more than a few listeners; the rest go on the heap.
class Calls {
 public:
  void Add(Component* component, TriggerListener* listener) {
    const Call call{component, listener, Handle<Component>(component)};
    if (mCount < mInline.size()) {
      mInline[mCount] = call;
    } else {
      mMore.push_back(call);
    }
    ++mCount;
  }
  void Run(Collider& other, bool enter) const {
    for (std::size_t i = 0; i < mCount; ++i) {
      const Call& c = i < mInline.size() ? mInline[i] : mMore[i - mInline.size()];
      // An earlier listener may have destroyed this one.
      if (c.handle.Get() != c.component) continue;
      if (enter) {
        c.listener->OnTriggerEnter(other);
      } else {
        c.listener->OnTriggerExit(other);
      }
    }
  }

 private:
  std::array<Call, 4> mInline{};
  std::vector<Call> mMore;
  std::size_t mCount = 0;
};

}  // namespace

bool ContactListeners::StillValid(const GameObject* object) const {
  if (!mValid) return false;
  for (const Level& level : mLevels) {
    if (object == nullptr || object->GetInstanceId() != level.object ||
        object->componentsVersion() != level.componentsVersion) {
      return false;
    }
    object = object->parent();
  }
  // None found up to the root: the object may have been put under a new one since.
  if (mFound.empty() && object != nullptr) return false;
  // A listener being destroyed is passed over, and with none left the walk goes on up.
  for (const Found& f : mFound) {
    if (!f.component->IsAlive()) return false;
  }
  return true;
}

void ContactListeners::Find(const GameObject* object) {
  mLevels.clear();
  mFound.clear();
  for (; object != nullptr && mFound.empty(); object = object->parent()) {
    mLevels.push_back({object->GetInstanceId(), object->componentsVersion()});
    for (const auto& c : object->components()) {
      if (!c->IsAlive()) continue;
      if (auto* listener = dynamic_cast<TriggerListener*>(c.get())) mFound.push_back({c.get(), listener});
    }
  }
  mValid = true;
}

void ContactListeners::Tell(Collider& self, Collider& other, bool enter) {
  const GameObject* start = self.gameObject();
  if (!StillValid(start)) Find(start);
  if (mFound.empty()) return;  // nobody up the chain listens: nothing to gather
  if (mFound.size() == 1) {
    // The one listener is alive (just checked) and nothing is told before it.
    TriggerListener* listener = mFound.front().listener;
    if (enter) {
      listener->OnTriggerEnter(other);
    } else {
      listener->OnTriggerExit(other);
    }
    return;
  }
  Calls calls;
  for (const Found& f : mFound) calls.Add(f.component, f.listener);
  calls.Run(other, enter);
}

void ContactListeners::TellOnce(Collider& self, Collider& other, bool enter) {
  ContactListeners once;
  once.Tell(self, other, enter);
}

}  // namespace engine
