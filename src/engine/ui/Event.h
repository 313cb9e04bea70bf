#pragma once
// A multicast notification for widgets (a button's onClick). Listeners are
// called in the order added; a listener may add or remove listeners while it
// runs (changes apply from the next call). Listeners are runtime wiring: a
// copied widget (Instantiate) starts with none, since the copied closures
// would still point at the original's owners.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Event() = default;
  Event(const Event& /*other*/) {}
  Event& operator=(const Event& /*other*/) { return *this; }

  Id AddListener(Listener listener) {
    const Id id = ++mNextId;
    mListeners.emplace_back(id, std::move(listener));
    return id;
  }
  void RemoveListener(Id id) {
    std::erase_if(mListeners, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { mListeners.clear(); }
  std::size_t listenerCount() const { return mListeners.size(); }

  void Invoke(Args... args) const {
    const auto listeners = mListeners;
    for (const auto& [id, listener] : listeners) {
      if (listener) listener(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  std::vector<std::pair<Id, Listener>> mListeners;
  Id mNextId = 0;
};

}  // namespace engine::ui
