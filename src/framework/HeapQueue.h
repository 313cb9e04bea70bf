#pragma once
// A binary min-heap over a list (children of i at 2i + 1 and 2i + 2), smallest
// first by Less. Peek and Pop need a non-empty heap: callers check IsEmpty().

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace pinloop {

template <typename T, typename Less = std::less<T>>
class HeapQueue {
 public:
  HeapQueue() = default;
  explicit HeapQueue(Less less) : mLess(std::move(less)) {}

  std::size_t Count() const { return items.size(); }
  bool IsEmpty() const { return items.empty(); }
  const T& First() const { return Peek(); }
  const T& Peek() const {
    assert(!items.empty());
    return items.front();
  }

  void Push(T item) {
    items.push_back(std::move(item));
    MoveUp(0, items.size() - 1);
  }

  T Pop() {
    assert(!items.empty());
    T last = std::move(items.back());
    items.pop_back();
    if (items.empty()) return last;
    T root = std::move(items.front());
    items.front() = std::move(last);
    MoveHoleDown(0);
    return root;
  }

  bool Contains(const T& item) const { return std::find(items.begin(), items.end(), item) != items.end(); }
  // Takes the item out of the list as it is; the heap order is not restored.
  bool Remove(const T& item) {
    const auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return false;
    items.erase(it);
    return true;
  }
  void Clear() { items.clear(); }

  const std::vector<T>& Items() const { return items; }

 private:
  // Moves the item at pos towards start while its parent is greater; an equal parent stops it.
  void MoveUp(std::size_t start, std::size_t pos) {
    T item = std::move(items[pos]);
    while (pos > start) {
      const std::size_t parent = (pos - 1) / 2;
      if (!mLess(item, items[parent])) break;
      items[pos] = std::move(items[parent]);
      pos = parent;
    }
    items[pos] = std::move(item);
  }

  // Walks the hole at pos down to a leaf along the smaller child (the right one
  // on a tie), puts the item there and lets it rise again.
  void MoveHoleDown(std::size_t pos) {
    const std::size_t end = items.size();
    const std::size_t start = pos;
    T item = std::move(items[pos]);
    std::size_t child = 2 * pos + 1;
    while (child < end) {
      const std::size_t right = child + 1;
      if (right < end && !mLess(items[child], items[right])) child = right;
      items[pos] = std::move(items[child]);
      pos = child;
      child = 2 * pos + 1;
    }
    items[pos] = std::move(item);
    MoveUp(start, pos);
  }

  std::vector<T> items;
  [[no_unique_address]] Less mLess;
};

}  // namespace pinloop
