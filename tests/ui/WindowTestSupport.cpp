/*
 * Gives window tests a shared journal, a recorder of window events and a fixture that starts the
 * window manager once the UI root exists.
 */
#include "WindowTestSupport.h"

#include "engine/StaticReset.h"

namespace pinloop::test {

std::vector<std::string>& Journal() { return engine::ResettableStatic<std::vector<std::string>>(); }

WindowEvents::WindowEvents() {
  mOpen = EventManager::AddListener<LGEventOpenWindow>([this](const LGEventOpenWindow& e) { seen.push_back("open:" + e.mName); });
  mClose =
      EventManager::AddListener<LGEventCloseWindow>([this](const LGEventCloseWindow& e) { seen.push_back("close:" + e.mName); });
}

WindowEvents::~WindowEvents() {
  // The listeners capture this, so they must go before seen is destroyed.
  EventManager::RemoveListener(mOpen);
  EventManager::RemoveListener(mClose);
}

void WindowTest::SetUp() {
  PinloopTest::SetUp();
  mRoot = CreateUIRoot();
  WindowMgr::Instance().Init();
}

}  // namespace pinloop::test
