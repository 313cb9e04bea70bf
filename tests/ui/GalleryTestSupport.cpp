/*
 * Builds the world that the gallery tests run in and the helpers they act through. SetUp works in
 * order of need: managers and window templates first, then the tables written as text, then the
 * model prefabs named by the hero table, and after these the worlds. A driver component runs the
 * open windows each frame, so a plain Frames call is enough to move them along. The helpers work
 * on whichever world is current and on the gallery's single window instance.
 */
#include "GalleryTestSupport.h"

#include <string>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/ui/UIDriver.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/DataMgr.h"
#include "refdata/D2TableMgr.h"
#include "ui/BallsInfoView.h"
#include "ui/BallsInfoWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/ObjectPool.h"
#include "ui/WindowTemplates.h"

namespace pinloop::test {

namespace {

// The launcher's share of a frame: the open windows.
class WindowDriver : public engine::Component {
 protected:
  void Update() override { WindowMgr::Instance().LogicUpdate(); }
};

// Level 7 of world 3 reuses world 2's model, which gives the tests one level with three worlds but
// two looks.
std::string ShowModelOf(int world, int level) {
  return world == 3 && level == 7 ? "S2_7" : engine::Format("S{0}_{1}", world, level);
}

std::string HeroTable() {
  std::string table = "runners\nHeroID\tFactoryID\tLevel\tPrefab\tShowPrefab\n";
  for (int world = 1; world <= 3; ++world) {
    for (int level = 1; level <= 8; ++level) {
      // World 2, level 5 becomes ID 205 with prefab H2_5 and show model S2_5. The runner prefab of
      // world 3, level 7 stays H3_7, as only the show model is shared.
      table += engine::Format("{0}\t{1}\t{2}\tH{1}_{2}\t{3}\n", world * 100 + level, world, level,
                              ShowModelOf(world, level));
    }
  }
  return table;
}

constexpr const char* kFactoryTable = "worlds\nIndex\tPrefabName\tFactoryType\n1\tW1\tA\n2\tW2\tB\n3\tW3\tC\n";
constexpr const char* kLayoutTable =
    "tracks\nLayoutID\tFactoryID\tLevel\tPrefabName\tHeroMaxNum\tPinMaxNum\tSplineLength\n"
    "11\t1\t1\tL1_1\t15\t2\t10\n12\t1\t2\tL1_2\t15\t3\t11\n"
    "21\t2\t1\tL2_1\t15\t2\t10\n22\t2\t2\tL2_2\t15\t3\t11\n"
    "31\t3\t1\tL3_1\t15\t2\t10\n32\t3\t2\tL3_2\t15\t3\t11\n";

}  // namespace

void GalleryTest::SetUp() {
  WindowTest::SetUp();
  engine::Localization::SetSystemLocales({});
  RegisterWindowTemplates();
  DataMgr::Instance()->Init("");
  CoinMgr::Create();
  ObjectPool::Instance().Init();
  // A fixed seed, so random picks repeat from run to run.
  engine::Random::InitState(5);
  engine::CreateGameObject("WindowDriver")->AddComponent<WindowDriver>();
  D2TableMgr::LoadByTable(RefFactory::cacheMap(), D2TableMgr::LoadTableByText("Factory", kFactoryTable, 2, 3));
  D2TableMgr::LoadByTable(RefHero::cacheMap(), D2TableMgr::LoadTableByText("Hero", HeroTable(), 2, 3));
  D2TableMgr::LoadByTable(RefLayout::cacheMap(), D2TableMgr::LoadTableByText("Layout", kLayoutTable, 2, 3));
  // 24 rows give 23 names, since S2_7 comes twice and is registered again with the same content.
  for (const auto& [key, row] : RefHero::cacheMap()) {
    const std::string name = row->ShowPrefab;
    // The name is captured by copy because the lambda outlives this round of the loop.
    engine::Prefabs::Register("ShowHero/" + name, [name](engine::GameObject* parent) {
      engine::GameObject* root = engine::CreateGameObject(name, parent);
      root->SetActive(false);
      engine::CreateGameObject("Body", root);
      return root;
    });
  }
  FactoryDataMgr::PendingTuning() = {};
  FactoryDataMgr* worlds = FactoryDataMgr::Create();
  FactoryMgr::Instance().RegFactory(worlds);
  mAds = std::make_unique<FakeAdverts>();
  mTipConnection = MsgTipWindow::OnTipShown().Add([this](const std::string& text) { mTips.push_back(text); });
  Frames(2);
}

void GalleryTest::AddRunners(const std::vector<int>& levels) {
  for (const int level : levels) World().SummonHero(level)->mIsCanMerge = true;
}

BallsInfoWindow& GalleryTest::OpenGallery() {
  BallsInfoWindow* gallery = BallsInfoWindow::Instance();
  EXPECT_NE(gallery, nullptr);
  gallery->OpenWin();
  Frames(30);
  return *gallery;
}

BallsInfoView& GalleryTest::Row(int level) { return *BallsInfoWindow::Instance()->Row(level - 1); }

// Looks at the whole chain of parents, so a button under a hidden panel counts as hidden even if
// it is switched on itself.
bool GalleryTest::Shown(const engine::Component* widget) { return widget->gameObject()->activeInHierarchy(); }
bool GalleryTest::Shown(const engine::GameObject* widget) { return widget->activeInHierarchy(); }

void GalleryTest::Tap(engine::Component* widget) {
  EXPECT_TRUE(engine::ui::UIDriver::PressThroughEvents(widget->gameObject())) << widget->gameObject()->name();
}

void GalleryTest::Grant(std::size_t i) {
  Ads().Grant(i);
  // Paid 0.1 s after the reward.
  Frames(12);
}

}  // namespace pinloop::test
