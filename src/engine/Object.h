#pragma once
// Base of scene objects and components: a process-unique instance id that is
// never reused, so a Handle made from an object can always tell whether the
// object it names is still there.

#include <cstdint>

namespace engine {

using InstanceId = std::uint64_t;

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
  void MarkDestroyRequested() { mDestroyRequested = true; }

 private:
  friend class Scene;
  InstanceId mInstanceId;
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
  Handle(T* object) : mId(object ? object->GetInstanceId() : 0) {}  // NOLINT(google-explicit-constructor)

  T* Get() const { return mId == 0 ? nullptr : static_cast<T*>(Object::FindById(mId)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  InstanceId Id() const { return mId; }
  void Reset() { mId = 0; }
  bool operator==(const Handle& other) const = default;

 private:
  InstanceId mId = 0;
};

}  // namespace engine
