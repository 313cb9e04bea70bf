/*
 * Checks message dispatch by SendType. Receivers are registered as lambdas or as a member function
 * bound to an object, and SendMsg packs its arguments into one MsgArgs array that receivers read
 * by position. The cases cover delivery order, repeated and removed receivers, a message without
 * receivers, and registration from inside a running send.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/Send.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

struct View {
  std::vector<std::string>* log;
  std::string name;
  void OnSpeedUp(const MsgArgs& args) { log->push_back(name + (std::any_cast<bool>(args.at(0)) ? ":on" : ":off")); }
};

class SendTest : public test::PinloopTest {};

TEST_F(SendTest, DeliversOneArgumentArrayInRegistrationOrder) {
  std::vector<std::string> calls;
  View a{&calls, "a"}, b{&calls, "b"};
  const MsgArgs* first = nullptr;
  Send::RegisterMsg(SendType::ClickSpeedUp, [&](const MsgArgs& args) { first = &args; });
  Send::RegisterMsg<&View::OnSpeedUp>(SendType::ClickSpeedUp, &a);
  Send::RegisterMsg<&View::OnSpeedUp>(SendType::ClickSpeedUp, &a);  // equal callable: once
  // Compares addresses, not contents: it runs after the lambda that sets `first`, so a separate
  // array per receiver would fail here.
  Send::RegisterMsg(SendType::ClickSpeedUp, [&](const MsgArgs& args) { EXPECT_EQ(&args, first); });
  Send::RegisterMsg<&View::OnSpeedUp>(SendType::ClickSpeedUp, &b);
  Send::SendMsg(SendType::ClickSpeedUp, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:on", "b:on"}));

  Send::UnregisterMsg<&View::OnSpeedUp>(SendType::ClickSpeedUp, &a);
  Send::SendMsg(SendType::ClickSpeedUp, false);
  EXPECT_EQ(calls.back(), "b:off");
  EXPECT_EQ(calls.size(), 3U);
}

TEST_F(SendTest, MessageWithoutReceiversDoesNothing) {
  Send::SendMsg(SendType::FactoryChange);
  EXPECT_EQ(Send::Instance().ReceiverCount(SendType::FactoryChange), 0U);
}

TEST_F(SendTest, ReceiverAddedDuringSendWaitsForTheNextMessage) {
  int added = 0;
  Send::RegisterMsg(SendType::FactoryChange, [&](const MsgArgs&) {
    Send::RegisterMsg(SendType::FactoryChange, [&](const MsgArgs&) { ++added; });
  });
  Send::SendMsg(SendType::FactoryChange);
  EXPECT_EQ(added, 0);
  // The outer receiver runs again and registers a second inner one, which is again too late for
  // this send, so `added` becomes 1 and not 2.
  Send::SendMsg(SendType::FactoryChange);
  EXPECT_EQ(added, 1);
}

}  // namespace
}  // namespace pinloop
