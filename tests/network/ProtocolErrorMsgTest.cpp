/*
 * Feeds reply bodies to the error display and compares the ordered log of warnings, screen
 * closings and bus keys with the steps expected for each result code. The display works
 * synchronously, so the log is read right after the call without pumping the loop. Other cases
 * cover what the keys carry, a throwing listener, the overload that finds its network context
 * through the current game, and the text form of a traced reply.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "network/QXProtocolErrorMsg.h"
#include "network/QXReplyTrace.h"

namespace nettest {
namespace {

using ErrorTable = LinkFixture;

TEST_F(ErrorTable, MessagesAndFurtherSteps) {
  struct Case {
    Value result;
    std::vector<std::string> log;
  };
  // The order inside each log is part of the expectation: 17 warns before it calls its key, 120
  // calls its key first. A fractional 17.9 acts as 17, and a body without a result acts as code 0.
  const Case cases[] = {
      {0, {"warn:<unusualSevers>"}},
      {3, {"warn:<notHaveEnergy>"}},
      {17, {"warn:<mergeLootFailure>", "key:onMergeLootFailure"}},
      {18, {"warn:<teamOver>", "closeWait"}},
      {33, {"warn:<errorID:33>"}},
      {999, {"warn:<errorID:999>"}},
      {120, {"key:buttonMouseEnableState", "warn:<giftKey>"}},
      {145, {"key:buttonMouseEnableState", "warn:<giftKeyIsNull>"}},
      {180, {"warn:<youChallenging>", "closeArena", "closeWait"}},
      {1005, {"warn:<treasureMiss>", "key:selectBoxFail"}},
      {1006, {"warn:<treasureLimit>", "key:selectBoxFail"}},
      {1008, {"closeWait", "warn:<notRoom>"}},
      {2011, {"closeWait", "warn:<notEnoughFight>"}},
      {2001, {"warn:<roomFull>", "closeWait", "key:teamUpdateRemberData", "key:teamUpdateRoomList"}},
      {2002, {"warn:<roomNotExist>", "closeWait", "key:teamUpdateRemberData"}},
      {2007, {"warn:<peopleNotFull>", "closeWait"}},
      {2009, {"key:userNotExist"}},
      {2101, {"warn:抱歉，驱魔之战活动尚未开始，请耐心等待！"}},
      {3030, {"warn:<countZero>"}},
      {17.9, {"warn:<mergeLootFailure>", "key:onMergeLootFailure"}},
      {Value(), {"warn:<unusualSevers>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result.toText());
    // Both lists are cleared because the fixture lives through the whole loop and each expected
    // log covers one case.
    recorder.log.clear();
    recorder.calls.clear();
    Value body = Value::object({{"gold", 5}});
    if (!c.result.isUndefined()) body.set("result", c.result);
    QXProtocolErrorMsg::showErrorMsg(context, body);
    EXPECT_EQ(recorder.log, c.log);
  }
}

TEST_F(ErrorTable, KeysCarryTheBodyOrTheCode) {
  QXProtocolErrorMsg::showErrorMsg(context, Value::object({{"result", 17}, {"gold", 5}}));
  ASSERT_EQ(recorder.values("onMergeLootFailure").size(), 1u);
  // For 17 the key receives the whole reply body, so gold is still readable. For 1006 below it
  // receives just the code as an int32.
  EXPECT_EQ(recorder.values("onMergeLootFailure")[0]["gold"].toInt(), 5);
  QXProtocolErrorMsg::showErrorMsg(context, Value::object({{"result", 1006}}));
  ASSERT_EQ(recorder.calls.back().first, "selectBoxFail");
  EXPECT_EQ(std::any_cast<std::int32_t>(recorder.calls.back().second.at(0)), 1006);
}

TEST_F(ErrorTable, AFailingCallbackStopsTheSteps) {
  // The recording handler runs first, so the key is still logged. The exception then reaches the
  // caller, and the warning <giftKey> that normally follows for 120 never appears.
  recorder.on("buttonMouseEnableState", [](const QXFunctionArgs&) { throw std::runtime_error("listener failed"); });
  EXPECT_THROW(QXProtocolErrorMsg::showErrorMsg(context, Value::object({{"result", 120}})), std::runtime_error);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"key:buttonMouseEnableState"}));
}

TEST(ErrorTableFromAScreen, UsesTheNetworkContextOfTheGame) {
  runtime::ManualClock clock;
  runtime::Loop loop(clock);
  QXContext game;
  QXContext::Scope current(game);
  // The current game has no QXNetworkContext slot yet, so the overload without a context throws.
  // Once the slot is filled below, the same call shows its text.
  EXPECT_THROW(QXProtocolErrorMsg::showErrorMsg(Value::object({{"result", 2101}})), std::logic_error);
  Recorder recorder(game.functionManager());
  game.emplaceSlot<QXNetworkContext>(loop, game.functionManager(), recorder, recorder);
  QXProtocolErrorMsg::showErrorMsg(Value::object({{"result", 2101}}));
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"warn:抱歉，驱魔之战活动尚未开始，请耐心等待！"}));
}

TEST(ReplyTrace, ListsFieldsAndHidesSecrets) {
  const Value reply = Value::object({{"result", 888},
                                     {"netSeed", 0.25},
                                     {"list", Value::array({Value::object({{"a", 1}}), 5})},
                                     {"pwd", "hunter2"}});
  // The values of netSeed and pwd are replaced by ***. In the list, the object gives its a=1 line
  // and a comma line, while the bare 5 leaves just a comma line.
  EXPECT_EQ(replyTraceText(20000, reply),
            "protocolID:20000\nbody:\n[\nresult=888\nnetSeed=***\nlist=\n{\na=1\n,\n,\n}\npwd=***\n]");
}

}  // namespace
}  // namespace nettest
