/*
 * Drives three HUD buttons on hand-built widgets, with no window around them. For the two that
 * carry a price, RefreshAD takes a check result, an amount, an advert type and whether an advert
 * is ready, and the tests read the outcome from the labels, the badge and the interactable flag. A
 * press then either raises mCommonEvent with false, for a purchase paid in coins, or asks for an
 * advert. SuccessAD, called by hand here, plays the part of the watched advert and raises the
 * event with true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "persist/DataMgr.h"
#include "ui/AdvertisementBtn.h"
#include "ui/ConditionBtn.h"
#include "ui/ConditionBtnArtView.h"
#include "ui/FreeBtn.h"
#include "ui/FreeBtnArtView.h"
#include "ui/QvButton.h"
#include "ui/WindowBuilder.h"

namespace pinloop::test {
namespace {

namespace B = WindowBuilder;

// Labels shorten this to "12.3K", which cannot be mistaken for the cost of 1 used to reset a
// button between cases.
constexpr double kCost = 12345;

class HudButtonsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    DataMgr::Instance()->Init("");
    mPanel = B::Node(mRoot->normalCanvas->gameObject(), "panel", {0, 0}, {600, 600});
  }

  // Fills the view's fields by hand and hangs the node under mPanel, so SetUp must have run. Both
  // cost labels start empty, so a price found in them later was written by the button.
  QvArt::FreeBtnArtView* FreeView() {
    engine::GameObject* node = B::Node(mPanel, "mFreeLayout", {0, 0}, {170, 200});
    auto* view = node->AddComponent<QvArt::FreeBtnArtView>();
    view->btnMain = B::Button(node, "btnMain", {0, 0}, {170, 200}, "btn");
    view->txtSubDesc = B::Label(node, "txtSubDesc", {0, 50}, {160, 40}, "sub", 20);
    view->txtCost = B::Label(node, "txtCost", {0, 0}, {160, 40}, "", 20);
    view->goADInfo = B::Node(node, "goADInfo", {0, -60}, {160, 60});
    view->txtAdDesc = B::Label(view->goADInfo, "txtAdDesc", {0, 0}, {160, 40}, "", 20);
    return view;
  }

  QvArt::ConditionBtnArtView* ConditionView() {
    engine::GameObject* node = B::Node(mPanel, "mCollect", {0, 0}, {170, 200});
    auto* view = node->AddComponent<QvArt::ConditionBtnArtView>();
    view->btnMain = B::Button(node, "btnMain", {0, 0}, {170, 200}, "btn");
    view->txtReward = B::Label(node, "txtReward", {0, 0}, {160, 40}, "", 20);
    view->goADInfo = B::Node(node, "goADInfo", {0, -60}, {160, 60});
    return view;
  }

  // Reads the widget's own flag and ignores its parents, so the badge can be judged apart from the
  // node that holds it.
  static bool Shown(const engine::Component* widget) { return widget->gameObject()->activeSelf(); }
  static bool Shown(const engine::GameObject* widget) { return widget->activeSelf(); }

  engine::GameObject* mPanel = nullptr;
};

// One row of a state table: the inputs of a refresh first, then the expected drawing. A row with
// shown set to false is checked for visibility alone, so its remaining expectations do not count.
struct StateCase {
  const char* name;
  CheckResult check;
  bool adReady;
  bool shown;
  const char* costText;  // empty: the price
  bool interactable;
  bool badge;
};

TEST_F(HudButtonsTest, FreeBtnDrawsEveryStateOfItsCheck) {
  const StateCase cases[] = {
      {"locked", CheckResult::BuildFail(CheckStatus::Fail_Locked), true, false, "", false, false},
      {"affordable", CheckResult::DefaultSuccess, true, true, "", true, false},
      {"at the maximum", CheckResult::BuildFail(CheckStatus::Fail_MAX), true, true, "Max", false, false},
      {"short, advert ready", {false, CheckStatus::Fail_CoinNotEnough}, true, true, "", true, true},
      {"short, no advert", {false, CheckStatus::Fail_CoinNotEnough}, false, true, "", false, false},
      {"waiting", CheckResult::BuildFail(CheckStatus::Fail_Wait), true, true, "", false, false},
  };
  QvArt::FreeBtnArtView* view = FreeView();
  FreeBtn button(view);
  // Construction alone must hide the secondary text, since it is checked before any refresh.
  EXPECT_FALSE(Shown(view->txtSubDesc)) << "the secondary text never shows";
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // From the opposite state each time, so nothing is left over by chance.
    button.RefreshAD(CheckResult::DefaultSuccess, 1, CommonAdType::CommonAD_Merge, !c.adReady);
    // The refresh before this one used another advert type, a cost of 1 and the opposite
    // readiness, so the values checked below can only come from this call.
    button.RefreshAD(c.check, kCost, CommonAdType::CommonAD_Size, c.adReady);
    EXPECT_EQ(button.mAdType, CommonAdType::CommonAD_Size);
    EXPECT_EQ(button.mCheckResult.mCheckStatus, c.check.mCheckStatus);
    EXPECT_EQ(Shown(view), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(view->txtCost->text, std::string(c.costText).empty() ? "12.3K" : c.costText);
    EXPECT_EQ(view->btnMain->interactable(), c.interactable);
    EXPECT_EQ(Shown(view->goADInfo), c.badge);
    if (c.badge) {
      EXPECT_EQ(view->txtAdDesc->text, "12.3K");
    }
  }
}

TEST_F(HudButtonsTest, FreeBtnPaysWhenItCanAndAsksForAnAdvertWhenCoinsAreShort) {
  QvArt::FreeBtnArtView* view = FreeView();
  FreeBtn button(view);
  std::vector<bool> raised;
  button.mCommonEvent.Add([&](bool isAD) { raised.push_back(isAD); });

  button.RefreshAD(CheckResult::DefaultSuccess, kCost, CommonAdType::CommonAD_Runner, false);
  view->btnMain->Press();
  EXPECT_EQ(raised, std::vector<bool>{false});
  // The type doubles as a record of the last advert asked for, so None shows that the paid press
  // asked for nothing.
  EXPECT_EQ(DataMgr::Instance()->mLastRewardADType, CommonAdType::None) << "no advert for a paid press";

  // Coins are short but an advert is ready, so the same button stays pressable and its press takes
  // the advert path.
  button.RefreshAD({false, CheckStatus::Fail_CoinNotEnough}, kCost, CommonAdType::CommonAD_Runner, true);
  view->btnMain->Press();
  EXPECT_EQ(raised, std::vector<bool>{false}) << "nothing happens before the advert was watched";
  EXPECT_EQ(DataMgr::Instance()->mLastRewardADType, CommonAdType::CommonAD_Runner);

  button.SuccessAD();
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Logs().Contains("SuccessAD adType CommonAD_Runner"));
}

// The cost labels are formatted only when they need it; each change below
// must still show on the next refresh.
TEST_F(HudButtonsTest, FreeBtnLabelsFollowEveryChangeOfWhatTheyShow) {
  QvArt::FreeBtnArtView* view = FreeView();
  FreeBtn button(view);
  const CheckResult shortOfCoins{false, CheckStatus::Fail_CoinNotEnough};
  // The advert is always ready here, so a refresh with short coins draws the price twice, on the
  // button and on the badge.
  const auto refresh = [&](const CheckResult& check, double cost) {
    button.RefreshAD(check, cost, CommonAdType::CommonAD_Size, true);
  };
  refresh(shortOfCoins, kCost);
  ASSERT_EQ(view->txtCost->text, "12.3K");
  ASSERT_EQ(view->txtAdDesc->text, "12.3K");

  // The cost stays the same while the labels are changed from outside. A button that compared only
  // the cost with the last one drawn would leave the foreign text standing.
  view->txtCost->text = "written by someone else";
  view->txtAdDesc->text.clear();
  refresh(shortOfCoins, kCost);
  EXPECT_EQ(view->txtCost->text, "12.3K");
  EXPECT_EQ(view->txtAdDesc->text, "12.3K");

  refresh(shortOfCoins, 999.5);
  EXPECT_EQ(view->txtCost->text, "1000");
  // The same cost now reads differently: 999.5 was rounded to "1000" and becomes "999.5". The
  // number format therefore counts as a change even when the amount does not.
  DataMgr::Instance()->mShowDecimal = true;
  refresh(shortOfCoins, 999.5);
  EXPECT_EQ(view->txtCost->text, "999.5");
  EXPECT_EQ(view->txtAdDesc->text, "999.5");

  refresh(CheckResult::BuildFail(CheckStatus::Fail_MAX), 999.5);
  EXPECT_EQ(view->txtCost->text, "Max");
  // Returning from "Max" to the cost drawn before it must write the price again, although the
  // amount never changed.
  refresh(shortOfCoins, 999.5);
  EXPECT_EQ(view->txtCost->text, "999.5");
}

TEST_F(HudButtonsTest, FreeBtnLetsGoOfItsButtonWhenEitherGoesFirst) {
  QvArt::FreeBtnArtView* view = FreeView();
  // Kept separately so that the listener count can still be read once the FreeBtn is gone.
  QvButton* btn = view->btnMain;
  {
    FreeBtn button(view);
    EXPECT_EQ(btn->onClick().listenerCount(), 1U);
  }
  // Leaving the scope destroyed the FreeBtn while its view lived on, so its destructor has to
  // remove the listener it added.
  EXPECT_EQ(btn->onClick().listenerCount(), 0U);

  // Now the opposite order: the view is destroyed first and the FreeBtn outlives it until the test
  // ends, so its destructor also runs without a view.
  FreeBtn button(view);
  engine::Destroy(view->gameObject());
  Frames(1);
  // The view is gone: redrawing and pressing from code do nothing.
  button.RefreshAD(CheckResult::DefaultSuccess, kCost, CommonAdType::CommonAD_Size, false);
  EXPECT_EQ(button.gameObject(), nullptr);
}

// Unlike FreeBtn, which is tested with an advert for missing coins, this button also offers one
// for Fail_InvalidCondition. A locked check still hides it, whether or not an advert is ready. The
// second half follows a paid press and then an advert press through the same event.
TEST_F(HudButtonsTest, ConditionBtnOffersAnAdvertForAnyUnmetCondition) {
  const StateCase cases[] = {
      {"locked", CheckResult::BuildFail(CheckStatus::Fail_Locked), true, false, "", false, false},
      {"met", CheckResult::DefaultSuccess, true, true, "", true, false},
      {"short, advert ready", {false, CheckStatus::Fail_CoinNotEnough}, true, true, "", true, true},
      {"not reached, advert ready", CheckResult::BuildFail(CheckStatus::Fail_InvalidCondition), true, true, "", true,
       true},
      {"not reached, no advert", CheckResult::BuildFail(CheckStatus::Fail_InvalidCondition), false, true, "", false,
       false},
  };
  QvArt::ConditionBtnArtView* view = ConditionView();
  ConditionBtn button(view);
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    button.RefreshAD(CheckResult::DefaultSuccess, 1, CommonAdType::CommonAD_Merge, !c.adReady);
    button.RefreshAD(c.check, kCost, CommonAdType::CommonAD_MissionSkip, c.adReady);
    EXPECT_EQ(Shown(view), c.shown);
    if (!c.shown) continue;
    // The amount is drawn in every visible state, so costText plays no part in this table.
    EXPECT_EQ(view->txtReward->text, "12.3K");
    EXPECT_EQ(view->btnMain->interactable(), c.interactable);
    EXPECT_EQ(Shown(view->goADInfo), c.badge);
  }

  std::vector<bool> raised;
  button.mCommonEvent.Add([&](bool isAD) { raised.push_back(isAD); });
  button.RefreshAD(CheckResult::DefaultSuccess, kCost, CommonAdType::CommonAD_MissionSkip, false);
  view->btnMain->Press();
  EXPECT_EQ(raised, std::vector<bool>{false});
  button.RefreshAD(CheckResult::BuildFail(CheckStatus::Fail_InvalidCondition), kCost, CommonAdType::CommonAD_MissionSkip,
                   true);
  view->btnMain->Press();
  EXPECT_EQ(DataMgr::Instance()->mLastRewardADType, CommonAdType::CommonAD_MissionSkip);
  button.SuccessAD();
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(HudButtonsTest, AdvertisementBtnAlwaysAsksForItsAdvert) {
  QvButton* btn = B::Button(mPanel, "btnAd", {0, 0}, {200, 100}, "btn");
  // Starts switched off, so the refresh has to turn the button on by itself.
  btn->SetInteractable(false);
  AdvertisementBtn button(btn);
  std::vector<bool> raised;
  button.mCommonEvent.Add([&](bool isAD) { raised.push_back(isAD); });
  button.RefreshAD(CommonAdType::CommonAD_Spin);
  EXPECT_TRUE(btn->interactable());
  btn->Press();
  EXPECT_EQ(DataMgr::Instance()->mLastRewardADType, CommonAdType::CommonAD_Spin);
  EXPECT_TRUE(raised.empty());
  button.SuccessAD();
  EXPECT_EQ(raised, std::vector<bool>{true});
  EXPECT_TRUE(Logs().Contains("SuccessAD adType CommonAD_Spin"));
}

}  // namespace
}  // namespace pinloop::test
