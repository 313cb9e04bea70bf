#pragma once
// Base of scene objects and components: a process-unique instance id that is
// never reused, so a Handle made from an object can always tell whether the
// object it names is still there. Each live object also has a slot in a
// table; a Handle keeps the slot beside the id and finds the object there
// without a search (a slot is reused, an id never: the id tells them apart).

#include <cstdint>

namespace engine {

using InstanceId = std::uint64_t;
class Object;

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  InstanceId liveId = 0;  // the id of the object in it while it is alive; 0 otherwise
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  InstanceId GetInstanceId() const { return mInstanceId; }
  // False from the moment Destroy was asked for.
  bool IsAlive() const { return !mDestroyRequested; }

  // The live object with that id, or null (gone, or being destroyed).
  static Object* FindById(InstanceId id);

 protected:
  // A copy is a new object: its own id, alive.
  Object(const Object& /*other*/) : Object() {}
  void MarkDestroyRequested() {
    mDestroyRequested = true;
    sSlots[mSlot].liveId = 0;
  }

 private:
  friend class Scene;
  template <typename T>
  friend class Handle;
  friend struct ObjectRegistry;

  // The slot table, kept by the registry in Object.cpp; read here so a handle
  // lookup is a few instructions and touches nothing but its slot.
  static inline detail::ObjectSlot* sSlots = nullptr;
  static inline std::uint32_t sSlotCount = 0;

  // The live object in that slot if it still is the one with that id, or null.
  static Object* FindInSlot(InstanceId id, std::uint32_t slot) {
    if (slot >= sSlotCount) return nullptr;
    const detail::ObjectSlot& s = sSlots[slot];
    return s.liveId == id ? s.object : nullptr;
  }

  InstanceId mInstanceId;
  std::uint32_t mSlot;
  bool mDestroyRequested = false;
};

// Safe for a null pointer and for one whose object was already freed: the
// pointer is looked up, never read, until it is known to be live. Memory can
// be reused by a later object, so code that keeps a reference over frames
// should hold a Handle instead.
bool IsAlive(const Object* object);

// A weak reference by id: Get() gives null once the object is destroyed.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object)  // NOLINT(google-explicit-constructor)
      : mId(object ? object->GetInstanceId() : 0), mSlot(object ? object->mSlot : 0) {}

  T* Get() const { return mId == 0 ? nullptr : static_cast<T*>(Object::FindInSlot(mId, mSlot)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  InstanceId Id() const { return mId; }
  void Reset() {
    mId = 0;
    mSlot = 0;
  }
  // The slot follows from the id.
  bool operator==(const Handle& other) const { return mId == other.mId; }

 private:
  InstanceId mId = 0;
  std::uint32_t mSlot = 0;
};

}  // namespace engine
