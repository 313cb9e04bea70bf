/*
 * Keeps a list of receivers per message type and calls them in the order they registered. Member
 * functions and closures are reduced to one shape, a target pointer plus a plain function pointer,
 * so a single loop in BaseSendMsg serves both. Send puts static functions over the one shared
 * instance and packs loose arguments into the list.
 */
#pragma once
// The message channel: receivers registered per message type get the
// message's argument list. Same identity and snapshot rules as the event
// bus; one argument list is shared by all receivers of a message.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/QvSingleton.h"

namespace pinloop {

using MsgArgs = std::vector<std::any>;
using BroadcastCallBack = std::function<void(const MsgArgs&)>;

enum class SendType : std::int32_t {
  LoadingProgress = 1,
  UnlockAllView = 2,
  FactoryChange = 3,
  ClickSpeedUp = 5,
};

// Names one closure registration. Ids start at 1, so a default handle is false and matches
// nothing.
struct MsgHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// T is the message type used as key, K the derived class, handed to QvSingleton so that Instance()
// gives a K.
template <typename T, typename K>
class BaseSend : public QvSingleton<K> {
 public:
  template <auto Method, typename Object>
  void BaseRegisterMsg(T type, Object* object) {
    // Each Method has its own MemberCall instance, so the function address tells two methods of
    // one object apart. Closure id 0 marks a member receiver.
    Register(type, Receiver{object, &MemberCall<Method>, 0, nullptr});
  }
  template <auto Method, typename Object>
  void BaseUnregisterMsg(T type, Object* object) {
    Unregister(type, object, &MemberCall<Method>, 0);
  }
  MsgHandle BaseRegisterMsg(T type, BroadcastCallBack callback) {
    // Held on the heap so that the target address stays fixed while Receiver entries are copied,
    // and shared so that a snapshot keeps the closure alive when it unregisters itself during its
    // own call.
    auto storage = std::make_shared<BroadcastCallBack>(std::move(callback));
    // A fresh id per call: registering the same closure twice gives two receivers, while a
    // repeated member registration is dropped.
    const std::uint64_t id = mNextId++;
    Register(type, Receiver{storage.get(), &ClosureCall, id, storage});
    return {id};
  }
  void BaseUnregisterMsg(T type, MsgHandle handle) { Unregister(type, nullptr, nullptr, handle.id); }

  void BaseSendMsg(T type, const MsgArgs& args) {
    const auto it = broadcastTable.find(type);
    if (it == broadcastTable.end()) return;
    const std::vector<Receiver> snapshot = it->second;  // receivers may change the table
    for (const Receiver& r : snapshot) r.call(r.target, args);
  }

  std::size_t ReceiverCount(T type) const {
    const auto it = broadcastTable.find(type);
    return it == broadcastTable.end() ? 0 : it->second.size();
  }

 private:
  using Call = void (*)(void*, const MsgArgs&);
  struct Receiver {
    void* target;
    Call call;
    std::uint64_t closure;
    std::shared_ptr<BroadcastCallBack> storage;
  };

  template <auto Method>
  struct Member;
  template <typename O, void (O::*M)(const MsgArgs&)>
  struct Member<M> {
    static void Call(void* target, const MsgArgs& args) { (static_cast<O*>(target)->*M)(args); }
  };
  template <auto Method>
  static void MemberCall(void* target, const MsgArgs& args) {
    Member<Method>::Call(target, args);
  }
  static void ClosureCall(void* target, const MsgArgs& args) { (*static_cast<BroadcastCallBack*>(target))(args); }

  void Register(T type, Receiver receiver) {
    auto& list = broadcastTable[type];
    for (const Receiver& r : list) {
      if (r.target == receiver.target && r.call == receiver.call && r.closure == receiver.closure) return;
    }
    list.push_back(std::move(receiver));
  }
  void Unregister(T type, void* target, Call call, std::uint64_t closure) {
    const auto it = broadcastTable.find(type);
    if (it == broadcastTable.end()) return;
    // A closure is matched by its id alone, a member by object and method. An emptied list stays
    // in the table, and ReceiverCount then gives 0.
    std::erase_if(it->second, [&](const Receiver& r) {
      return closure != 0 ? r.closure == closure : (r.target == target && r.call == call && r.closure == 0);
    });
  }

  std::map<T, std::vector<Receiver>> broadcastTable;
  std::uint64_t mNextId = 1;
};

class Send : public BaseSend<SendType, Send> {
 public:
  template <auto Method, typename Object>
  static void RegisterMsg(SendType type, Object* object) {
    Instance().template BaseRegisterMsg<Method>(type, object);
  }
  template <auto Method, typename Object>
  static void UnregisterMsg(SendType type, Object* object) {
    Instance().template BaseUnregisterMsg<Method>(type, object);
  }
  static MsgHandle RegisterMsg(SendType type, BroadcastCallBack callback) {
    return Instance().BaseRegisterMsg(type, std::move(callback));
  }
  static void UnregisterMsg(SendType type, MsgHandle handle) { Instance().BaseUnregisterMsg(type, handle); }

  template <typename... Args>
  static void SendMsg(SendType type, Args&&... args) {
    // Each argument is stored under its decayed type, and a receiver must ask for exactly that
    // type: 0.5f is held as float, so any_cast to double fails, and a string literal is held as
    // const char*.
    Instance().BaseSendMsg(type, MsgArgs{std::any(std::forward<Args>(args))...});
  }
};

}  // namespace pinloop
