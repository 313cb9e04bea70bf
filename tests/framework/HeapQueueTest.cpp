/*
 * Checks a binary heap that pops its smallest item first. Simple cases and a long random run
 * compare the popped values with a sorted list, while the tie test looks at the stored array to
 * fix where equal keys go. The last test covers searching and removing by value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "framework/HeapQueue.h"

namespace pinloop {
namespace {

// Empties the heap it is given.
std::vector<int> Drain(HeapQueue<int>& heap) {
  std::vector<int> out;
  while (!heap.IsEmpty()) out.push_back(heap.Pop());
  return out;
}

TEST(HeapQueueTest, PopsSmallestFirstWithDuplicates) {
  HeapQueue<int> heap;
  for (int v : {5, 1, 4, 1, 3}) heap.Push(v);
  EXPECT_EQ(heap.Count(), 5U);
  EXPECT_EQ(heap.Peek(), 1);
  EXPECT_EQ(heap.First(), 1);
  EXPECT_EQ(Drain(heap), (std::vector<int>{1, 1, 3, 4, 5}));
  EXPECT_TRUE(heap.IsEmpty());
}

TEST(HeapQueueTest, StaysOrderedThroughMixedPushesAndPops) {
  // The fixed seed makes each run repeat the same steps.
  std::mt19937 random(7);
  HeapQueue<int> heap;
  std::vector<int> mirror;
  for (int step = 0; step < 500; ++step) {
    // About two steps in three push, so the heap tends to grow, and an empty one is never popped.
    // Values below 50 over 500 steps bring many duplicates.
    if (mirror.empty() || random() % 3 != 0) {
      const int v = static_cast<int>(random() % 50);
      heap.Push(v);
      mirror.push_back(v);
    } else {
      const auto smallest = std::min_element(mirror.begin(), mirror.end());
      ASSERT_EQ(heap.Pop(), *smallest);
      mirror.erase(smallest);
    }
  }
  std::sort(mirror.begin(), mirror.end());
  EXPECT_EQ(Drain(heap), mirror);
}

// Ordered by key only, so the sift rules decide where equal keys go.
struct ByKey {
  bool operator()(const std::pair<int, char>& a, const std::pair<int, char>& b) const { return a.first < b.first; }
};

TEST(HeapQueueTest, EqualParentStopsARiseAndATieFollowsTheRightChild) {
  using Item = std::pair<int, char>;
  HeapQueue<Item, ByKey> heap;
  heap.Push({1, 'b'});
  heap.Push({1, 'c'});
  EXPECT_EQ(heap.Peek().second, 'b');  // 'c' stopped below its equal parent
  heap.Push({0, 'a'});
  heap.Push({5, 'd'});
  // 'a' was added at index 2 and swapped with the root 'b', which put 'b' on the right. 'd' went
  // under 'c' and stayed there.
  EXPECT_EQ(heap.Items(), (std::vector<Item>{{0, 'a'}, {1, 'c'}, {1, 'b'}, {5, 'd'}}));
  EXPECT_EQ(heap.Pop().second, 'a');
  // The hole went down the right child on the tie between 'c' and 'b'.
  EXPECT_EQ(heap.Items(), (std::vector<Item>{{1, 'b'}, {1, 'c'}, {5, 'd'}}));
}

TEST(HeapQueueTest, ContainsAndRemoveWorkOnTheList) {
  HeapQueue<int> heap;
  for (int v : {3, 8, 6}) heap.Push(v);
  EXPECT_TRUE(heap.Contains(8));
  EXPECT_FALSE(heap.Contains(7));
  EXPECT_TRUE(heap.Remove(8));
  EXPECT_FALSE(heap.Remove(8));
  EXPECT_FALSE(heap.Contains(8));
  EXPECT_EQ(heap.Count(), 2U);
  heap.Clear();
  EXPECT_TRUE(heap.IsEmpty());
}

}  // namespace
}  // namespace pinloop
