#pragma once
// The event bus: typed records delivered synchronously, in registration
// order, to the listeners of exactly the record's runtime type.
//
// Identity: a member function of an object is one listener however often it
// is added (AddListener<&Type::OnX>(this)); a closure is a new listener each
// time and is removed by the handle that adding it returned. The listener
// list a broadcast walks is fixed when it starts: a listener added meanwhile
// is first called by the next broadcast, one removed meanwhile is still
// called by this one if it comes later.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "framework/GameEvent.h"

namespace pinloop {

struct ListenerHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class EventManager {
 public:
  using Thunk = void (*)(void* target, const GameEvent& event);

  template <auto Method, typename Object>
  static void AddListener(Object* object) {
    using Traits = MemberTraits<Method>;
    static_assert(std::is_base_of_v<typename Traits::Object, Object>, "method of another class");
    Add(typeid(typename Traits::Record), Key{ToTarget(object), &Traits::Call, 0}, nullptr);
  }
  template <auto Method, typename Object>
  static void RemoveListener(Object* object) {
    Remove(Key{ToTarget(object), &MemberTraits<Method>::Call, 0});
  }

  template <typename Record, typename Fn>
  static ListenerHandle AddListener(Fn&& fn) {
    static_assert(std::is_base_of_v<GameEvent, Record>, "records derive from GameEvent");
    auto storage = std::make_shared<std::function<void(const Record&)>>(std::forward<Fn>(fn));
    const std::uint64_t id = NextClosureId();
    Add(typeid(Record), Key{storage.get(), &ClosureCall<Record>, id}, storage);
    return ListenerHandle{id};
  }
  static void RemoveListener(ListenerHandle handle);

  // Delivered to the listeners of the record's exact runtime type.
  static void Broadcast(const GameEvent& event);
  template <typename Record>
  static void Broadcast(const Record& event) {
    if (typeid(event) == typeid(Record)) {
      Deliver(CachedChannel<Record>(), event);
    } else {
      Broadcast(static_cast<const GameEvent&>(event));
    }
  }

  static void Clear();

  // Whether the record type has an entry (a non-empty listener list).
  template <typename Record>
  static bool HasListeners() {
    return ListenerCount(typeid(Record)) > 0;
  }
  template <typename Record>
  static std::size_t ListenerCount() {
    return ListenerCount(typeid(Record));
  }
  // Listeners of every record type together (a census for leak checks).
  static std::size_t TotalListenerCount();

  struct Channel;

 private:
  struct Key {
    void* target;
    Thunk thunk;
    std::uint64_t closure;
    bool operator==(const Key&) const = default;
  };

  template <auto Method>
  struct MemberTraits;
  template <typename O, typename R, void (O::*M)(const R&)>
  struct MemberTraits<M> {
    using Object = O;
    using Record = R;
    static void Call(void* target, const GameEvent& event) {
      (static_cast<O*>(target)->*M)(static_cast<const R&>(event));
    }
  };

  template <typename Record>
  static void ClosureCall(void* target, const GameEvent& event) {
    (*static_cast<std::function<void(const Record&)>*>(target))(static_cast<const Record&>(event));
  }

  template <typename Object>
  static void* ToTarget(Object* object) {
    return const_cast<void*>(static_cast<const void*>(object));
  }

  template <typename Record>
  static Channel* CachedChannel() {
    static Channel* channel = nullptr;
    static std::uint64_t generation = 0;
    if (generation != Generation()) {
      channel = ChannelFor(typeid(Record));
      generation = Generation();
    }
    return channel;
  }

  static void Add(const std::type_info& type, Key key, std::shared_ptr<void> storage);
  static void Remove(Key key);
  static void Deliver(Channel* channel, const GameEvent& event);
  static Channel* ChannelFor(const std::type_info& type);
  static std::size_t ListenerCount(const std::type_info& type);
  static std::uint64_t Generation();
  static std::uint64_t NextClosureId();
};

}  // namespace pinloop
