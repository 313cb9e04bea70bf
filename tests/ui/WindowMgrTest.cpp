/*
 * Checks how the window manager creates, caches, opens, closes and updates windows. The test
 * windows write their hooks to the shared Journal, WindowEvents collects the open and close
 * events, and the tests compare both with the manager's own cache and list of open names. A window
 * is looked up by type, built hidden from its template, kept in the cache and reused from then on.
 * Closing clears hasOpen at once, while OnClose and the hiding wait for the animation, and several
 * tests act in between.
 */
#include "ui/WindowMgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "WindowTestSupport.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace pinloop::test {
namespace {

using ::testing::ElementsAre;

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::ranges::find(v, s) != v.end(); }
// A missing entry gives the size of the list, which would pass as later than the rest, so presence
// has to be checked with Has before two positions are compared.
std::ptrdiff_t At(const std::vector<std::string>& v, const std::string& s) {
  return std::ranges::find(v, s) - v.begin();
}

class WindowMgrTest : public WindowTest {};

TEST_F(WindowMgrTest, OpeningAGroupMemberClosesTheOtherWithItsAnimationFirst) {
  RegisterTestWindow<AWindow>(Settings(3, OpenAnimType::None, OpenAnimType::Scale));
  RegisterTestWindow<BWindow>(Settings(3, OpenAnimType::None, OpenAnimType::None));
  RegisterTestWindow<CWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  // Listens from here on. Clearing the Journal below does not touch events.seen, so the first two
  // opening events are still in it.
  WindowEvents events;
  AWindow::OpenWindow();
  CWindow::OpenWindow();
  Journal().clear();

  BWindow::OpenWindow();
  AWindow* a = AWindow::Instance();
  // hasOpen falls when the close begins and activeSelf when its animation ends; the name leaves
  // mOpenWinNames with the former.
  EXPECT_FALSE(a->hasOpen);
  EXPECT_TRUE(a->gameObject()->activeSelf()) << "A plays its close animation";
  const auto& j = Journal();
  ASSERT_TRUE(Has(j, "AWindow.ClearMsg") && Has(j, "AWindow.OnPreClose") && Has(j, "BWindow.OnPreOpen"));
  EXPECT_LT(At(j, "AWindow.ClearMsg"), At(j, "AWindow.OnPreClose"));
  EXPECT_LT(At(j, "AWindow.OnPreClose"), At(j, "BWindow.OnPreOpen"));
  EXPECT_FALSE(Has(j, "AWindow.OnClose"));
  EXPECT_THAT(events.seen, ElementsAre("open:AWindow", "open:CWindow", "close:AWindow", "open:BWindow"));
  EXPECT_THAT(Mgr().mOpenWinNames, ElementsAre("CWindow", "BWindow"));

  Frames(30);
  EXPECT_TRUE(Has(Journal(), "AWindow.OnClose"));
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(CWindow::Instance()->hasOpen) << "group 0 never closes others";
}

TEST_F(WindowMgrTest, ReopeningDuringTheCloseAnimationKeepsTheWindowShown) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::Scale, OpenAnimType::Scale));
  AWindow::OpenWindow();
  Frames(30);
  Mgr().CloseWindow<AWindow>();
  // The six frames leave the close unfinished; its end must be cancelled, or it would hide the
  // window that has just been reopened.
  Frames(6);
  AWindow::OpenWindow();
  Frames(60);
  AWindow* a = AWindow::Instance();
  EXPECT_TRUE(a->hasOpen);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(Has(Journal(), "AWindow.OnClose"));
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.0F);
  EXPECT_EQ(std::ranges::count(Journal(), "AWindow.OnOpen"), 2);
}

TEST_F(WindowMgrTest, ClosingDuringTheOpenAnimationCancelsOnOpen) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::Alpha, OpenAnimType::Alpha));
  AWindow::OpenWindow();
  // Five frames into the fade OnOpen is still due. The close takes its place, so the window gets
  // OnClose without having had OnOpen.
  Frames(5);
  Mgr().CloseWindow<AWindow>();
  Frames(60);
  EXPECT_FALSE(Has(Journal(), "AWindow.OnOpen"));
  EXPECT_TRUE(Has(Journal(), "AWindow.OnClose"));
  EXPECT_FALSE(AWindow::Instance()->gameObject()->activeSelf());
}

TEST_F(WindowMgrTest, BlockCtrlFollowsOpenBlockingWindows) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::Scale, /*blockCtrl=*/true));
  RegisterTestWindow<BWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None, /*blockCtrl=*/false));
  EXPECT_FALSE(Mgr().IsBlockCtrl());
  BWindow::OpenWindow();
  EXPECT_FALSE(Mgr().IsBlockCtrl()) << "only non-blocking windows open";
  AWindow::OpenWindow();
  EXPECT_TRUE(Mgr().IsBlockCtrl());
  EXPECT_TRUE(Mgr().mBlockCtrl());
  Mgr().CloseWindow<AWindow>();
  // A is still on screen with its scale animation, so blocking goes by the open state and not by
  // what is visible.
  EXPECT_TRUE(AWindow::Instance()->gameObject()->activeSelf());
  EXPECT_FALSE(Mgr().IsBlockCtrl()) << "a closing window no longer blocks";
}

TEST_F(WindowMgrTest, OpeningAnOpenWindowWarnsAndRunsNoHook) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  WindowEvents events;
  AWindow::OpenWindow();
  AWindow::OpenWindow();
  EXPECT_EQ(std::ranges::count(Journal(), "AWindow.OnPreOpen"), 1);
  EXPECT_EQ(std::ranges::count(Journal(), "AWindow.InitMsg"), 1);
  EXPECT_EQ(std::ranges::count(Journal(), "AWindow.InitCtrl"), 1);
  EXPECT_EQ(Logs().Count("open window is open AWindow"), 1);
  EXPECT_THAT(events.seen, ElementsAre("open:AWindow"));
  EXPECT_THAT(Mgr().mOpenWinNames, ElementsAre("AWindow"));
}

TEST_F(WindowMgrTest, OpenNamesFollowOpenAndClose) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  RegisterTestWindow<BWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  BWindow::OpenWindow();
  AWindow::OpenWindow();
  EXPECT_EQ(Mgr().mOpenWinNames.back(), "AWindow");
  Mgr().CloseWindow<AWindow>();
  EXPECT_THAT(Mgr().mOpenWinNames, ElementsAre("BWindow"));
}

TEST_F(WindowMgrTest, HooksRunInOrderAndLogicUpdateOnlyWhileOpen) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  AWindow::OpenWindow();
  Mgr().LogicUpdate();
  Mgr().CloseWindow<AWindow>();
  // This second update comes after the close and leaves no entry, which is why LogicUpdate stands
  // in the list once.
  Mgr().LogicUpdate();
  EXPECT_THAT(Journal(), ElementsAre("AWindow.InitCtrl", "AWindow.OnPreOpen", "AWindow.InitMsg", "AWindow.OnOpen",
                                     "AWindow.LogicUpdate", "AWindow.ClearMsg", "AWindow.OnPreClose",
                                     "AWindow.OnClose"));
}

// A window's update that creates or forgets windows: the pass goes on by name
// from where it was, so a new window named after it updates in the same pass,
// one named before it from the next, and a forgotten one no more.
TEST_F(WindowMgrTest, WindowsCachedOrForgottenDuringThePassFollowTheNameOrder) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  RegisterTestWindow<BWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  RegisterTestWindow<CWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  BWindow::OpenWindow();
  BWindow* b = BWindow::Instance();
  // Empties the Journal as it reads, so a result covers one pass, and filters it because opening
  // windows adds hooks of its own.
  const auto updates = [] {
    std::vector<std::string> seen;
    for (const std::string& line : Journal()) {
      if (line.ends_with(".LogicUpdate")) seen.push_back(line);
    }
    Journal().clear();
    return seen;
  };

  b->onLogicUpdate = [] {
    AWindow::OpenWindow();
    CWindow::OpenWindow();
  };
  Mgr().LogicUpdate();
  EXPECT_THAT(updates(), ElementsAre("BWindow.LogicUpdate", "CWindow.LogicUpdate"));

  // C is forgotten by B before its turn comes, so it is missing from this very pass; A, which
  // missed the last pass because its name had gone by, now comes first.
  b->onLogicUpdate = [this] { Mgr().Forget(CWindow::Instance()); };
  Mgr().LogicUpdate();
  EXPECT_THAT(updates(), ElementsAre("AWindow.LogicUpdate", "BWindow.LogicUpdate"));

  b->onLogicUpdate = nullptr;
  Mgr().LogicUpdate();
  EXPECT_THAT(updates(), ElementsAre("AWindow.LogicUpdate", "BWindow.LogicUpdate"));
  EXPECT_FALSE(Mgr().mCachedWins.contains("CWindow"));
}

TEST_F(WindowMgrTest, MissingTemplateIsRememberedAndLoggedOnEveryAttempt) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  // An open window beside the missing one shows that a failed opening leaves the list of names and
  // the input blocking as they were.
  AWindow::OpenWindow();
  for (int attempt = 0; attempt < 2; ++attempt) {
    Logs().Clear();
    MissingWindow::OpenWindow();
    EXPECT_EQ(Logs().Count("无法获得窗口MissingWindow资源！"), 1) << attempt;
    EXPECT_EQ(Logs().Count("open window fail window is null MissingWindow"), 1) << attempt;
    // Registered behind the manager's back: the remembered miss is not searched again.
    engine::Prefabs::Register("ui/Win_MissingWindow", [](engine::GameObject*) -> engine::GameObject* {
      // Runs if the second attempt asks the registry again; the first is over before this template
      // exists.
      ADD_FAILURE() << "template searched again";
      return nullptr;
    });
  }
  EXPECT_TRUE(Mgr().IsMissing("MissingWindow"));
  EXPECT_FALSE(Mgr().mCachedWins.contains("MissingWindow"));
  EXPECT_THAT(Mgr().mOpenWinNames, ElementsAre("AWindow"));
  EXPECT_EQ(MissingWindow::Instance(), nullptr);
  Mgr().CloseWindow<MissingWindow>();
  EXPECT_EQ(Logs().Count("open window fail window is null MissingWindow"), 2);
  Mgr().LogicUpdate();
  EXPECT_TRUE(Mgr().IsBlockCtrl());

  // A template registered with the manager makes it available.
  engine::Prefabs::Unregister("ui/Win_MissingWindow");
  RegisterTestWindow<MissingWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  // Registering with the manager is what ends the remembered miss; a template in the general
  // registry alone did not, as the loop showed.
  Mgr().RegPrefab("MissingWindow", engine::Prefabs::Find("ui/Win_MissingWindow"));
  MissingWindow::OpenWindow();
  ASSERT_NE(MissingWindow::Instance(), nullptr);
  EXPECT_TRUE(MissingWindow::Instance()->hasOpen);
}

TEST_F(WindowMgrTest, TemplatesAreSearchedInRegistryThenFolderThenDefault) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  // The tag carries the marker, so it tells which of the templates a window was built from.
  auto build = [](const std::string& marker) {
    return [marker](engine::GameObject* parent) {
      engine::GameObject* root = WindowBuilder::Root(parent, marker);
      root->AddComponent<BWindow>();
      root->SetTag(marker);
      return root;
    };
  };
  engine::Prefabs::Register("ui/Win_BWindow", build("default"));
  engine::Prefabs::Register("Game/UI/Win_BWindow", build("folder"));
  Mgr().RegUIPath("Game/UI");
  BaseWindow* b = Mgr().GetWindow(WindowTypeId::Of<BWindow>());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->gameObject()->tag(), "folder");
  EXPECT_EQ(b->gameObject()->name(), "Win_BWindow");
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_FALSE(b->hasOpen);

  // Clear drops the cached window, without which the next lookup would return it instead of
  // searching the templates.
  Mgr().Clear();
  Mgr().RegPrefab("BWindow", engine::Prefab("x", build("registered")));
  // A second registration under the same name does not replace the first.
  Mgr().RegPrefab("BWindow", engine::Prefab("y", build("second")));
  EXPECT_EQ(Mgr().GetWindow(WindowTypeId::Of<BWindow>())->gameObject()->tag(), "registered");
}

TEST_F(WindowMgrTest, TemplateWithoutWindowGetsOneInitedOnce) {
  // The manager adds the component to a template that lacks one and inits it; opening must not
  // init it again.
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None), /*withWindow=*/false);
  AWindow* a = AWindow::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isInited());
  AWindow::OpenWindow();
  EXPECT_EQ(std::ranges::count(Journal(), "AWindow.InitCtrl"), 1);
  EXPECT_NE(a->canvasGroup, nullptr);
}

TEST_F(WindowMgrTest, ClosingAWindowThatIsNotOpenWarnsButCreatesIt) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  WindowEvents events;
  // Closing looks the window up like any other access, and that lookup creates it; since nothing
  // was open, no close event goes out.
  Mgr().CloseWindow<AWindow>();
  EXPECT_EQ(Logs().Count("close win while not open: AWindow"), 1);
  EXPECT_TRUE(Mgr().mCachedWins.contains("AWindow"));
  EXPECT_TRUE(events.seen.empty());
}

TEST_F(WindowMgrTest, WindowsGoUnderTheirLayerCanvasOnTopOfTheirSiblings) {
  const struct {
    WindowType type;
    // A pointer to member, so the table names the field and the loop reads it from mRoot.
    engine::ui::Canvas* UIRootTwoD::*canvas;
  } cases[] = {
      {WindowType::Normal, &UIRootTwoD::normalCanvas},     {WindowType::Modal, &UIRootTwoD::modalCanvas},
      {WindowType::Coins, &UIRootTwoD::coinCanvas},        {WindowType::ModalUpCoins, &UIRootTwoD::modelUpCoinCanvas},
      {WindowType::Tips, &UIRootTwoD::tipCanvas},          {WindowType::System, &UIRootTwoD::systemCanvas},
  };
  for (const auto& c : cases) {
    WindowInfo settings = Settings(0, OpenAnimType::None, OpenAnimType::None);
    settings.windowType = c.type;
    RegisterTestWindow<AWindow>(settings);
    // A cached window would stay under its old canvas, so the cache is emptied to have it built
    // again with the new layer.
    Mgr().Clear();
    BaseWindow* a = Mgr().GetWindow(WindowTypeId::Of<AWindow>());
    EXPECT_EQ(a->transform().parent(), &(mRoot->*c.canvas)->transform()) << EnumName(c.type);
  }
  // The layers draw in their order, ModalUpCoins above Coins.
  EXPECT_LT(mRoot->coinCanvas->sortingOrder, mRoot->modelUpCoinCanvas->sortingOrder);
  EXPECT_LT(mRoot->normalCanvas->sortingOrder, mRoot->systemCanvas->sortingOrder);

  RegisterTestWindow<BWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  RegisterTestWindow<CWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  BWindow::OpenWindow();
  CWindow::OpenWindow();
  // C was opened last and lies on top; reopening B, whose object is reused, must move it to the
  // end of the children again.
  Mgr().CloseWindow<BWindow>();
  BWindow::OpenWindow();
  engine::Transform& canvas = mRoot->normalCanvas->transform();
  EXPECT_EQ(canvas.GetChild(canvas.childCount() - 1), &BWindow::Instance()->transform());
}

TEST_F(WindowMgrTest, SecondUIRootRemovesItself) {
  engine::GameObject* other = engine::CreateGameObject("OtherRoot");
  other->AddComponent<UIRootTwoD>();
  EXPECT_TRUE(Logs().Contains(" UIRoot2D Already Awaked !!! "));
  EXPECT_EQ(UIRootTwoD::Instance(), mRoot);
  // No frame has run: the second root gives up while its component is being added, and the first
  // stays the instance.
  EXPECT_FALSE(other->IsAlive());
  EXPECT_EQ(mRoot->World2UIWorld({1, 2, 3}), engine::Vector3::Zero());
}

TEST_F(WindowMgrTest, InstanceIsTheCachedWindowCreatedHidden) {
  EXPECT_EQ(AWindow::Instance(), nullptr) << "no template";
  RegisterTestWindow<BWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  BWindow* b = BWindow::Instance();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Mgr().mCachedWins.at("BWindow"), b);
  EXPECT_FALSE(b->hasOpen);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(BWindow::Instance(), b);
}

TEST_F(WindowMgrTest, DestroyedWindowLeavesTheCache) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  AWindow::OpenWindow();
  engine::Destroy(AWindow::Instance()->gameObject());
  // Destroyed without a call to the manager, the window still has to leave its cache and open
  // names; a leftover entry would be a dangling pointer and could keep input blocked.
  Frames(1);
  EXPECT_TRUE(Has(Journal(), "AWindow.DestroyUI"));
  EXPECT_FALSE(Mgr().mCachedWins.contains("AWindow"));
  EXPECT_TRUE(Mgr().mOpenWinNames.empty());
  EXPECT_FALSE(Mgr().IsBlockCtrl());
}

// A sub view with no object of its own that notes the hooks passed on to it. It is registered by
// address, so it has to outlive its registration.
struct Sub : IUILifecyle {
  explicit Sub(std::string n) : name(std::move(n)) {}
  std::string name;
  void OnPreOpen() override { Journal().push_back(name + ".OnPreOpen"); }
  void InitMsg() override { Journal().push_back(name + ".InitMsg"); }
  void ClearMsg() override { Journal().push_back(name + ".ClearMsg"); }
  void OnPreClose() override { Journal().push_back(name + ".OnPreClose"); }
  void DestroyUI() override { Journal().push_back(name + ".DestroyUI"); }
};

TEST_F(WindowMgrTest, SubViewsFollowTheWindowRightAfterIt) {
  RegisterTestWindow<AWindow>(Settings(0, OpenAnimType::None, OpenAnimType::None));
  Sub one("one");
  Sub two("two");
  AWindow* a = AWindow::Instance();
  a->RegLifecyle(&one);
  a->RegLifecyle(&two);
  a->RegLifecyle(&one);
  // one, two, one without its first entry leaves two, one, which is the order seen below in hook
  // after hook.
  a->UnRegLifecyle(&one);  // the first occurrence
  Journal().clear();
  AWindow::OpenWindow();
  Mgr().CloseWindow<AWindow>();
  // Destroyed while both sub views are still in scope, because DestroyUI is passed on to them as
  // well.
  engine::Destroy(a->gameObject());
  Frames(1);
  // InitCtrl appears although the Journal was cleared after the window had been created, so it
  // belongs to the first opening.
  EXPECT_THAT(Journal(),
              ElementsAre("AWindow.InitCtrl", "AWindow.OnPreOpen", "two.OnPreOpen", "one.OnPreOpen", "AWindow.InitMsg", "two.InitMsg",
                          "one.InitMsg", "AWindow.OnOpen", "AWindow.ClearMsg", "two.ClearMsg", "one.ClearMsg",
                          "AWindow.OnPreClose", "two.OnPreClose", "one.OnPreClose", "AWindow.OnClose",
                          "AWindow.DestroyUI", "two.DestroyUI", "one.DestroyUI"));
}

}  // namespace
}  // namespace pinloop::test
