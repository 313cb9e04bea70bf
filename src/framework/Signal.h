#pragma once
// A notification with listeners (a multicast callable): Add returns a
// connection id to Remove it by. Listeners run in the order they were added;
// one added or removed while the signal is raised takes effect the next time.

#include <functional>
#include <utility>
#include <vector>

namespace pinloop {

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;
  using Connection = int;

  Connection Add(Listener listener) {
    const Connection id = mNext++;
    mListeners.push_back({id, std::move(listener)});
    return id;
  }
  void Remove(Connection id) {
    std::erase_if(mListeners, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { mListeners.clear(); }
  bool Empty() const { return mListeners.empty(); }
  std::size_t Count() const { return mListeners.size(); }

  void operator()(Args... args) const {
    if (mListeners.empty()) return;
    const std::vector<Entry> snapshot = mListeners;
    for (const Entry& e : snapshot) e.listener(args...);
  }

 private:
  struct Entry {
    Connection id;
    Listener listener;
  };
  std::vector<Entry> mListeners;
  Connection mNext = 1;
};

}  // namespace pinloop
