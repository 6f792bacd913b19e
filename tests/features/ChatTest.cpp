// The batched chat service, the send limiter, the world chat screen's proxy
// and the word filter as chat uses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "data/QXBannedWords.h"
#include "features/account/QXUserInfo.h"
#include "features/social/ChatProxy.h"
#include "features/social/ChatType.h"
#include "features/social/QXChatMsgManager.h"
#include "features/social/QXTimeDurationManager.h"
#include "features/social/WordFilter.h"
#include "features/social/screens/ChatComponent.h"
#include "network/QXChatBatch.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "templates/QXScrollTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/support/SourceFile.h"
#include "tests/ui/UiFixture.h"

namespace {

using runtime::amf::Value;
using Kind = QXChatMsgManager::Kind;

// Sets just the user, the name and the text. The name is derived from the user id, and the
// remaining fields keep their defaults.
QXChatMessage lineOf(const std::string& user, const std::string& content) {
  QXChatMessage line;
  line.userId = user;
  line.name = "玩家" + user;
  line.content = content;
  return line;
}

// Packs the lines through the real codec and wraps the bytes under the key that linesOf reads
// back, so a push here has the same body shape as a sent batch.
Value pushOf(const std::vector<QXChatMessage>& lines) {
  const std::string batch = QXChatBatch::write(lines);
  return Value::object({{"contents", Value::byteArray(runtime::amf::Bytes(batch.begin(), batch.end()))}});
}

// The inverse of pushOf. A batch the codec refuses makes value() throw, so the test fails there
// instead of going on with an empty list.
std::vector<QXChatMessage> linesOf(const Value& body) {
  const auto& bytes = body["contents"].bytes();
  return QXChatBatch::read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).value();
}

// Wires the chat service to the test's own loop, account and link. The service is reached through
// static calls, so what a test registers has to be undone in the destructor. Lines that leave go
// to sent, lines that listeners receive go to heard, and time moves when a test advances the loop.
class Chat : public uitest::UiFixture {
 protected:
  Chat() {
    QXCoreServices::installLoop(&loop);
    // Texts come back as their key in angle brackets, so no language table is needed.
    QXCoreServices::installTexts([](std::string_view key) { return "<" + std::string(key) + ">"; });
    QXSession::localUserID() = "100";
    account.setUserName("我自己");
    QXChatMsgManager::setAccount(&account);
    // The link is two callbacks: one says whether the connection is up, the other takes a request.
    // The first reads connected at the time of the call, so a test can drop the connection halfway
    // through.
    QXChatMsgManager::setLink({[this] { return connected; },
                               [this](std::int32_t id, const Value& body) { sent.emplace_back(id, body, loop.nowMs()); }});
  }
  // The kinds' timers must go before the loop does.
  ~Chat() override {
    // Kinds that a test has already unregistered are still in the list and are unregistered a
    // second time here, which the service accepts.
    for (const auto& [kind, id] : listening) QXChatMsgManager::unRegisterChat(kind, id);
    // Private lines wait a gap apart, so one more gap of loop time lets a pending wait run out
    // while the loop still exists.
    loop.advance(QXChatMsgManager::PRIVATE_GAP_MS);
    // A test may have installed its own word list in the shared slot. Without the reset, a later
    // test would filter by it.
    QXBannedWords::shared().reset();
  }

  // Delivers a push by executing the function registered under the id's decimal text. The call is
  // synchronous, so kinds that hand on at once have filled heard when it returns.
  void push(std::int32_t id, const std::vector<QXChatMessage>& lines) {
    QXFunctionManager::instance().executeFunction(std::to_string(id), pushOf(lines));
  }
  // Registers a listener that appends to heard and notes the pair for the destructor. A listener
  // registered directly is not noted, so the test has to remove it itself.
  int listen(Kind kind) {
    const int id = QXChatMsgManager::registerChat(kind, [this](const QXChatMessage& m) { heard.push_back(m); });
    listening.emplace_back(kind, id);
    return id;
  }

  struct Sent {
    std::int32_t id;
    Value body;
    // Loop time at the moment of sending, which the test of the private gap compares.
    std::int64_t atMs;
  };
  QXUserInfo account;
  bool connected = true;
  std::vector<Sent> sent;
  std::vector<QXChatMessage> heard;
  std::vector<std::pair<Kind, int>> listening;
};

// Follows three lines from the say call to the wire. The local copies arrive at once and already
// filtered: the word list holds "bad", and "One BAD" becomes "one **" because the text is lowered
// before it is matched.
TEST_F(Chat, LinesSaidWithinASecondLeaveInOneBatchInOrderAndTheSpeakerHearsThemAtOnce) {
  QXBannedWords::shared() = QXBannedWords::parse("bad");
  listen(Kind::CHANNEL);
  QXChatMsgManager::channelSay("One BAD");
  QXChatMsgManager::channelSay("two");
  QXChatMsgManager::channelSay("three");
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_TRUE(heard[0].isSelf);
  EXPECT_EQ(heard[0].content, "one **") << "filtered and lower-cased once the list is read";
  EXPECT_EQ(heard[0].name, "我自己");
  EXPECT_TRUE(sent.empty()) << "batched: nothing before the send tick";
  // One full send period makes the tick fire exactly once, so the three waiting lines must share a
  // single request.
  loop.advance(QXChatMsgManager::SEND_MS);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, QXUpwardProtocol::TEAM_CHAT_CHANNEL);
  const auto lines = linesOf(sent[0].body);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].content, "one **");
  EXPECT_EQ(lines[2].content, "three");
  EXPECT_FALSE(lines[0].isSelf) << "the wire carries isSelf false";
  EXPECT_EQ(lines[0].userId, "100");
  // The first tick emptied the queue, so a second period shows that an empty batch is not sent.
  loop.advance(QXChatMsgManager::SEND_MS);
  EXPECT_EQ(sent.size(), 1u) << "a second with no line sends nothing";
}

TEST_F(Chat, EachBatchedKindSendsUnderItsOwnRequestAndNothingGoesOutUnconnected) {
  const std::pair<Kind, std::int32_t> kinds[] = {{Kind::TEAM, QXUpwardProtocol::TEAM_CHAT_ROOM},
                                                 {Kind::CLASS, QXUpwardProtocol::CLASS_CHAT},
                                                 {Kind::WORLD, QXUpwardProtocol::CHAT_WORLD}};
  // The kinds are started in table order and spoken to in the same order, which lets sent[i] be
  // compared with kinds[i] below.
  for (const auto& [kind, request] : kinds) listen(kind);
  QXChatMsgManager::teamSay("t");
  QXChatMsgManager::classSay("c");
  QXChatMsgManager::worldSay("w", true);
  EXPECT_TRUE(heard.back().isSystem) << "the system flag reaches the local copy";
  loop.advance(QXChatMsgManager::SEND_MS);
  ASSERT_EQ(sent.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sent[i].id, kinds[i].second);
  connected = false;
  // Cleared after the connection drops, so any entry found later must come from the two lines said
  // while unconnected.
  heard.clear();
  QXChatMsgManager::teamSay("lost");
  QXChatMsgManager::privateSay("lost", "200");
  // Two periods, so that a line kept back and sent late would show up as well.
  loop.advance(2 * QXChatMsgManager::SEND_MS);
  EXPECT_TRUE(heard.empty()) << "unconnected: no local copy";
  EXPECT_EQ(sent.size(), 3u);
}

// Private lines are not batched. The first leaves inside the say call and the second waits in a
// queue until the gap has passed, while the speaker's copies of both appear without waiting.
TEST_F(Chat, PrivateLinesGoOutOneARequestFarEnoughApartForTheRepeatGuard) {
  listen(Kind::PRIVATE);
  QXChatMsgManager::privateSay("first", "200");
  QXChatMsgManager::privateSay("second", "201");
  EXPECT_EQ(heard.size(), 2u) << "both copies are shown at once";
  ASSERT_EQ(sent.size(), 1u);
  loop.advance(QXChatMsgManager::PRIVATE_GAP_MS);
  ASSERT_EQ(sent.size(), 2u) << "the second was queued, not dropped";
  EXPECT_GE(sent[1].atMs - sent[0].atMs, 301);
  EXPECT_EQ(sent[1].id, QXUpwardProtocol::TEAM_CHAT_PRIVATE);
  // Unlike the batched kinds, a private request names its receiver beside the contents, and its
  // batch holds one line.
  EXPECT_EQ(sent[1].body["to"].toText(), "201");
  EXPECT_EQ(linesOf(sent[1].body).size(), 1u);
  EXPECT_EQ(linesOf(sent[1].body)[0].content, "second");
}

// Pushes 25 lines to one kind after another. Team and private hand over all 25 within the push,
// while channel, class and world keep them waiting and release some on each tick.
TEST_F(Chat, PushesReachListenersAtOnceOrATenthAtATimeByKind) {
  struct Case {
    Kind kind;
    std::int32_t push;
    bool released;
  };
  for (const Case c : {Case{Kind::CHANNEL, QXDownwardProtocol::CHANNEL_CHAT_MEASSGE, true},
                       Case{Kind::TEAM, QXDownwardProtocol::ROOM_CHAT_MEASSGE, false},
                       Case{Kind::PRIVATE, QXDownwardProtocol::PRIVATE_CHAT_MEASSGE, false},
                       Case{Kind::CLASS, QXDownwardProtocol::CLASS_CHAT_TO_USERS, true},
                       Case{Kind::WORLD, QXDownwardProtocol::WORLD_CHAT_TO_USERS, true}}) {
    heard.clear();
    const int id = listen(c.kind);
    std::vector<QXChatMessage> burst;
    for (int i = 0; i < 25; ++i) burst.push_back(lineOf("200", std::to_string(i)));
    push(c.push, burst);
    // The first entry is what arrived during the push itself, before any tick. The 17 ticks that
    // follow make 18 entries, the length of both expected lists.
    std::vector<std::size_t> perTick{heard.size()};
    for (int tick = 0; tick < 17; ++tick) {
      const std::size_t before = heard.size();
      loop.advance(QXChatMsgManager::RELEASE_MS);
      perTick.push_back(heard.size() - before);
    }
    // A tick releases a tenth of what still waits, rounded up. Of 25, 3 go and leave 22, then 3
    // leave 19, then five times 2 leave 9, and those leave one by one. The last tick finds
    // nothing.
    const std::vector<std::size_t> released{0, 3, 3, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    std::vector<std::size_t> atOnce(18, 0);
    atOnce[0] = 25;
    EXPECT_EQ(perTick, c.released ? released : atOnce) << static_cast<int>(c.kind);
    EXPECT_EQ(heard.back().content, "24");
    // Removing the kind's sole listener stops the kind, so the next case starts without leftovers
    // from this one.
    QXChatMsgManager::unRegisterChat(c.kind, id);
    EXPECT_FALSE(QXChatMsgManager::running(c.kind));
  }
}

// Lines from user 100, the local user, are echoes: the speaker already saw them when saying them.
// A push still stores them in the history, so a listener that registers later gets the whole
// conversation.
TEST_F(Chat, AnEchoIsKeptForTheReplayButNotHandedOnAndAStoppedKindForgetsWhatItWouldSend) {
  const int first = listen(Kind::TEAM);
  push(QXDownwardProtocol::ROOM_CHAT_MEASSGE, {lineOf("100", "mine"), lineOf("200", "yours")});
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].content, "yours");
  std::vector<std::string> replay;
  // Registering replays the stored lines to the new listener inside the call, the player's own
  // line included, and leaves the first listener alone.
  const int second = QXChatMsgManager::registerChat(Kind::TEAM, [&](const QXChatMessage& m) { replay.push_back(m.content); });
  EXPECT_EQ(replay, (std::vector<std::string>{"mine", "yours"}));
  EXPECT_EQ(heard.size(), 1u) << "the first listener is not replayed to again";
  // Said while both listeners are registered and removed from the queue when the last of them
  // goes. The kind is started again below to prove that the line does not come back with it.
  QXChatMsgManager::teamSay("typed as the screen closed");
  QXChatMsgManager::unRegisterChat(Kind::TEAM, second);
  QXChatMsgManager::unRegisterChat(Kind::TEAM, first);
  QXChatMsgManager::unRegisterChat(Kind::TEAM, 12345);  // never registered: stops again without harm
  listen(Kind::TEAM);
  loop.advance(3 * QXChatMsgManager::SEND_MS);
  EXPECT_TRUE(sent.empty()) << "a line said before the kind stopped is not sent after it starts again";
  EXPECT_EQ(QXChatMsgManager::history(Kind::TEAM).size(), 2u) << "the history stays";
}

// The reply to a world line arrives under the id of the request. Its handler exists while the
// world kind has a listener, so the same reply is played once without one and once with one.
TEST_F(Chat, TheWorldReplySetsTheGold) {
  QXFunctionManager::instance().executeFunction(std::to_string(QXUpwardProtocol::CHAT_WORLD),
                                                Value::object({{"gold", 120}}));
  EXPECT_NE(account.gold(), 120) << "no world listener, no reply handler";
  listen(Kind::WORLD);
  QXFunctionManager::instance().executeFunction(std::to_string(QXUpwardProtocol::CHAT_WORLD),
                                                Value::object({{"gold", 120}}));
  EXPECT_EQ(account.gold(), 120);
}

// Allows 2 sends per 5000 ms. Both are recorded at the same loop time, so a third is refused up to
// and including 5000 ms later and allowed at 5001.
TEST_F(Chat, TheLimiterAllowsCountSendsInAnyWindow) {
  constexpr std::int32_t key = 7;
  EXPECT_FALSE(QXTimeDurationManager::canGoToNext(key)) << "no record, no send";
  QXTimeDurationManager::registerTimeDuration(key, 5000, 2);
  // Had this replaced the first registration, 9 sends would be allowed and the refusal after two
  // would not occur.
  QXTimeDurationManager::registerTimeDuration(key, 10, 9);  // the first registration wins
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(QXTimeDurationManager::canGoToNext(key));
    // Asking does not use up a send. The caller has to record it with addTimePoint, or the limiter
    // never fills.
    QXTimeDurationManager::addTimePoint(key);
  }
  EXPECT_FALSE(QXTimeDurationManager::canGoToNext(key));
  loop.advance(5000);
  EXPECT_FALSE(QXTimeDurationManager::canGoToNext(key)) << "exactly 5000 ms is refused";
  loop.advance(1);
  EXPECT_TRUE(QXTimeDurationManager::canGoToNext(key));
  QXTimeDurationManager::unRegisterTimeDuration(key);
  EXPECT_FALSE(QXTimeDurationManager::canGoToNext(key));
}

// Round trip of 100 lines with multi-byte text and markup characters, which must come back
// unescaped and unchanged. The levels run from 0 to 10.
TEST_F(Chat, TheCodecKeepsEveryLineInOrderAndRefusesABatchPastItsCaps) {
  std::vector<QXChatMessage> lines;
  for (int i = 0; i < 100; ++i) {
    QXChatMessage line = lineOf(std::to_string(i), "第" + std::to_string(i) + "条 <b>&");
    line.vipLvl = i % 11;
    lines.push_back(line);
  }
  const auto back = QXChatBatch::read(QXChatBatch::write(lines));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 100u);
  for (std::size_t i = 0; i < 100; ++i) {
    EXPECT_EQ((*back)[i].userId, lines[i].userId);
    EXPECT_EQ((*back)[i].content, lines[i].content);
    EXPECT_EQ((*back)[i].vipLvl, lines[i].vipLvl);
  }
  // An empty batch is valid and reads as an empty list, which is different from the refusals
  // below.
  EXPECT_TRUE(QXChatBatch::read(QXChatBatch::write({}))->empty());
  // Writing does not check the cap, so a batch one line too long can be built here, and it is the
  // reader that refuses it.
  EXPECT_FALSE(QXChatBatch::read(QXChatBatch::write(std::vector<QXChatMessage>(QXChatBatch::kMaxLines + 1))));
  EXPECT_FALSE(QXChatBatch::read("not zlib"));
}

// ---- the world chat screen's proxy

class ChatScreen : public Chat {
 protected:
  // Adds a scroll table with a single row, id 5, whose text has a {0} place for an argument. This
  // screen's requests go through BattlePanelRequests, so its sender is pointed at the same sent
  // list.
  ChatScreen() {
    QXTemplateDataManager::instance()->scrollLoader = std::make_shared<QXTextLoader<QXScrollTemplate>>(
        tables::TableBytes{"id\ttype\tdata\trecord\tque\tcondition\ttime\n5\t4\t{0}来了\t0\t0\t\t0\n"}, [] {});
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.push_back({id, body, loop.nowMs()}); });
  }
  void push30033(Value result) {
    QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::USER_CHAT_SEND_OTHER),
                                                  Value::object({{"chatResult", std::move(result)}}));
  }
  // Builds a world line as nested arrays: type 3, a zero, the text, then the sender's id, name and
  // VIP level. The name holds markup on purpose, so the tests can see it escaped.
  static Value world(const std::string& sender, const std::string& text, int vip = 0) {
    return Value::array({3, 0, text, Value::array({sender, "<i>名</i>", vip})});
  }
};

TEST_F(ChatScreen, WorldAndSystemLinesBecomeEscapedMarkupAndTheLatestHundredAreKept) {
  ChatProxy& proxy = ChatProxy::getInstance();
  std::vector<ChatMessage> got;
  // The subscription is declared after got, so it is destroyed before the vector its listener
  // writes to.
  auto subscription = proxy.addReceivedListener([&](const ChatMessage& m) { got.push_back(m); });
  push30033(world("200", "<img src=x>hi", 10));
  push30033(world("100", "me"));
  push30033(Value::array({4, 5, "", Value::array({"<b>B</b>"})}));
  push30033(Value::array({4, 99, "", Value::array({})}));  // no such row: dropped
  push30033(Value::array({5, "a notice"}));                 // the notices' type
  // Five pushes give three messages: the system line without a table row and the one of type 5
  // never reach the listener.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].msgBody,
            "<font color=\"#6CCC15\"><a href=\"event:200\">[世界]<u><font color=\"#ffffff\">&lt;i&gt;名&lt;/i&gt;</font></u></a>："
            "&lt;img src=x&gt;hi</font>");
  EXPECT_EQ(got[0].vipLvl, 10);
  // Sender 100 is the local user, so the line says 我 and carries no link, unlike the line from
  // user 200 above.
  EXPECT_EQ(got[1].msgBody, "<font color=\"#F4DC3A\">[世界]</font><font color=\"#ffffff\">我:</font><font color=\"#F4DC3A\">me</font>");
  EXPECT_EQ(got[2].type, ChatType::SYSTEM);
  EXPECT_EQ(got[2].msgBody, "<font color=\"#ff0000\" size=\"14\">[系统]</font><font color=\"#F4DC3A\">&lt;b&gt;B&lt;/b&gt;来了</font>");
  // With the three lines above this makes 104 messages for a cache of 100. Those three and the
  // line "0" fall out, which leaves "1" at the front.
  for (int i = 0; i < 101; ++i) push30033(world("200", std::to_string(i)));
  const auto* cached = proxy.getMessageCache()->getCacheMessages(ChatType::SUMMARIZE);
  ASSERT_EQ(cached->size(), ChatProxy::SUMMARIZE_LIMIT);
  // The colon before the digit and the closing tag after it pin down the whole text, so 11 or 21
  // would not match.
  EXPECT_NE(cached->front()->msgBody.find("：1</font>"), std::string::npos) << "the 101st pushed the oldest out";
}

TEST_F(ChatScreen, ASentLineIsFilteredAndViewsShowTheirNewestEntriesWithTheirMarks) {
  QXBannedWords::shared() = QXBannedWords::parse("bad");
  ChatMessage line;
  line.type = ChatType::WORLD;
  line.msgBody = "So BAD";
  // The proxy sends at once, without a batch. The text is filtered on the way out, and a line with
  // no receiver carries a null "to".
  ChatProxy::getInstance().sendMessage(line);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, QXUpwardProtocol::USER_CHAT);
  EXPECT_EQ(sent[0].body["body"].toText(), "so **");
  EXPECT_EQ(sent[0].body["type"].toInt(), 3);
  EXPECT_TRUE(sent[0].body["to"].isNull());
  std::deque<ChatComponent::Entry> entries;
  for (int i = 0; i < 5; ++i) entries.push_back({"[世界]line" + std::to_string(i), i == 4 ? 10 : 0});
  // Room for two of the five entries leaves line3 and line4. Of these, line4 has VIP level 10 and
  // gets the mark.
  const std::string html = ChatComponent::viewText(entries, 2);
  EXPECT_EQ(html.find("line2"), std::string::npos) << "only the newest that fit";
  EXPECT_NE(html.find("<p>[世界]line3</p>"), std::string::npos);
  EXPECT_NE(html.find("VIP10"), std::string::npos);
}

// ---- the word filter as chat and names use it

TEST(ChatWordFilter, UnicodeCapitalsAreLoweredAndWordsArePlainTextInListOrder) {
  // There is no fixture behind this test, so it opens a context of its own for the length of the
  // body.
  QXContext context;
  QXContext::Scope scope{context};
  // The list begins with a byte order mark and ends its lines with CR LF. Both must be stripped,
  // or "łódź" and the words after it would never match.
  QXBannedWords::shared() = QXBannedWords::parse("\xEF\xBB\xBF" "łódź\r\nabcd\r\nbc\r\ns.b\r\nσοφία");
  const WordFilter filter;
  // A match is replaced by two asterisks whatever its length. In "xABCDx" the word "abcd" starts
  // before "bc" does, so the result is "x**x" and not "xa**dx".
  struct Case {
    const char* text;
    const char* filtered;
  };
  for (const Case& c : {Case{"ŁÓDŹ!", "**!"},       // beyond Latin-1
                        Case{"ΣΟΦΊΑ", "**"},        // Greek with its accent
                        Case{"xABCDx", "x**x"},     // the leftmost start wins over a word that ends first
                        Case{"xbcx", "x**x"},
                        Case{"S.B and sob", "** and sob"},  // a "." is a plain character
                        Case{"ＡＢＣＤ", "ａｂｃｄ"}})    // full-width letters are lowered, and are other letters
    EXPECT_EQ(filter.filter(c.text), c.filtered) << c.text;
  // The shipped list: its capital word never matches, its "." word is plain text.
  QXBannedWords::shared() = QXBannedWords::parse(testsupport::sourceFile("content/rsc/settings/pbzk.txt"));
  EXPECT_EQ(filter.filter("EVIL Snow"), "evil snow");
  EXPECT_EQ(filter.filter("你是坏蛋 s.b"), "你是** **");
  EXPECT_FALSE(filter.refused("Snow"));
  // A text that already contains two asterisks is refused too.
  EXPECT_TRUE(filter.refused("a**b"));
  // No destructor clears the word list for a plain test, so it is done here.
  QXBannedWords::shared().reset();
}

}  // namespace
