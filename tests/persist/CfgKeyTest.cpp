/*
 * Pins down how a persisted key keeps its value in memory, the preference store and its listeners
 * in step. The store is read once, when the key is built; after that, each assignment writes the
 * store first and notifies second. Key strings are also entered in a registry shared by the whole
 * process, where a repeated string logs an error until ClearData or a relaunch frees it. The
 * fixture installs a store that counts writes and deletes, so that a test can also prove that
 * nothing was written.
 */
#include <string>
#include <utility>
#include <vector>

#include "persist/CfgKeys.h"
#include "persist/CfgPublicData.h"
#include "persist/ListCfgKeys.h"
#include "support/CountingPrefStore.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

using CountingStore = pinloop::test::CountingPrefStore;

class CfgKeyTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    auto store = std::make_unique<CountingStore>();
    // The raw pointer has to be taken before the move. Prefs owns the store from then on, so this
    // pointer is good only while that store stays installed.
    mCounting = store.get();
    engine::Prefs::Install(std::move(store));
  }
  CountingStore& Counting() { return *mCounting; }

 private:
  CountingStore* mCounting = nullptr;
};

TEST_F(CfgKeyTest, EveryAssignmentWritesAndNotifiesEvenOfAnEqualValue) {
  IntCfgKey key("Global_Level", 1);
  std::vector<std::string> calls;
  key.OnChange.Add(
      [&](int now, int old) { calls.push_back("change " + std::to_string(now) + "<-" + std::to_string(old)); });
  key.OnChange0.Add([&] { calls.push_back("change0"); });

  key.Val(5);
  key.Val(5);

  EXPECT_EQ(Counting().writes, 2);
  EXPECT_EQ(Store().GetInt("Global_Level"), 5);
  // OnChange runs before OnChange0 and gets the new value, then the old one. The second assignment
  // reports 5 as both.
  EXPECT_EQ(calls, (std::vector<std::string>{"change 5<-1", "change0", "change 5<-5", "change0"}));
}

TEST_F(CfgKeyTest, StoreIsWrittenBeforeListenersRun) {
  IntCfgKey key("k", 0);
  // Neither the default 0 nor the assigned 7, so a listener that never ran cannot pass for one
  // that saw the stored value.
  int seenInStore = -1;
  key.OnChange.Add([&](int, int) { seenInStore = Store().GetInt("k", -1); });
  key.Val(7);
  EXPECT_EQ(seenInStore, 7);
}

TEST_F(CfgKeyTest, ListenerThatAssignsAgainDoesNotChangeWhatLaterListenersSee) {
  IntCfgKey key("k", 0);
  std::vector<std::pair<int, int>> seen;
  key.OnChange.Add([&](int now, int) {
    // The condition ends the recursion: the nested call arrives with 2 and assigns nothing.
    if (now == 1) key.Val(2);
  });
  key.OnChange.Add([&](int now, int old) { seen.emplace_back(now, old); });
  key.Val(1);
  // The nested assignment's notification runs first, then the outer one's, unchanged.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 1}, {1, 0}}));
  // The last notification carried 1, yet the key holds 2. A listener that needs the current value
  // has to read the key, not its argument.
  EXPECT_EQ(key.Val(), 2);
  EXPECT_EQ(Store().GetInt("k"), 2);
}

TEST_F(CfgKeyTest, KeysThatAreNotPersistedNeverTouchTheStore) {
  IntCfgKey emptyKey("", 3);
  CfgKey<int> noKey(4);
  emptyKey.Val(9);
  noKey.Val(9);
  // Save and ClearData must leave the store alone for such a key, and the 9 in memory survives
  // both.
  emptyKey.Save();
  emptyKey.ClearData();

  EXPECT_FALSE(emptyKey.IsPersistent());
  EXPECT_FALSE(noKey.IsPersistent());
  EXPECT_EQ(emptyKey.Val(), 9);
  EXPECT_EQ(Counting().writes, 0);
  EXPECT_EQ(Counting().deletes, 0);
  EXPECT_TRUE(Store().Values().empty());
  // Neither is a store key, so a second one is no duplicate.
  IntCfgKey another("", 0);
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CfgKeyTest, LoadsOnceWhenBuiltAndThenKeepsItsValue) {
  Store().SetInt("k", 11);
  IntCfgKey key("k", 0);
  EXPECT_EQ(key.Val(), 11);

  Store().SetInt("k", 12);
  EXPECT_EQ(key.Val(), 11);
  Store().DeleteAll();
  EXPECT_EQ(key.Val(), 11);
  // After a wipe, the next assignment writes the key again.
  key.Val(13);
  EXPECT_EQ(Store().GetInt("k"), 13);
}

TEST_F(CfgKeyTest, SecondKeyWithTheSameStringLogsAndStillWorks) {
  IntCfgKey first("Global_Coin", 0);
  IntCfgKey second("Global_Coin", 0);
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "CfgKey has existed Global_Coin!"));
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 1);

  // Both objects write the same store entry but keep separate values in memory. The store ends
  // with the last write, 2, while the first key still answers 1.
  first.Val(1);
  second.Val(2);
  EXPECT_EQ(first.Val(), 1);
  EXPECT_EQ(Store().GetInt("Global_Coin"), 2);
}

TEST_F(CfgKeyTest, ClearDataDeletesTheStoreKeyAndFreesTheKeyString) {
  auto key = std::make_unique<IntCfgKey>("k", 0);
  key->Val(4);
  key->ClearData();
  EXPECT_FALSE(Store().HasKey("k"));
  EXPECT_EQ(key->Val(), 4);
  EXPECT_FALSE(CfgPublicData::mCfgKeys().contains("k"));

  // The first object is still alive here. What makes the string free is ClearData, not the end of
  // the object.
  IntCfgKey again("k", 0);
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CfgKeyTest, RegistryStartsEmptyInANewProcess) {
  IntCfgKey key("k", 0);
  key.Val(8);
  Relaunch();
  IntCfgKey reborn("k", 0);
  EXPECT_EQ(reborn.Val(), 8);
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(CfgKeyTest, ListChangedInPlaceReachesTheStoreOnlyBySave) {
  IntListCfgKey key("list", {});
  // Editing through the reference bypasses the assignment, so nothing is written until Save.
  key.MutableVal().push_back(1);
  EXPECT_FALSE(Store().HasKey("list"));
  key.Save();
  EXPECT_EQ(Store().GetString("list"), "1");
}

}  // namespace
}  // namespace pinloop
