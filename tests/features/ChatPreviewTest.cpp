/*
 * Follows world chat from a pushed batch to the line in the preview box. Lines are encoded as the
 * server would send them, put on the function bus, queued by the chat manager and handed to
 * listeners as the fake loop advances. The manager's state is static and shared between tests, so
 * a test that registers a listener also removes it; the listeners here capture the fixture or
 * locals and must not outlive them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "features/account/hud/SimpleChatMsgBox.h"
#include "features/social/QXChatMsgManager.h"
#include "network/QXChatBatch.h"
#include "tests/ui/UiFixture.h"

namespace {

using runtime::amf::Value;

// The name is built from the id, so user 200 appears as 玩家200 in the expected markup.
QXChatMessage previewLine(const std::string& user, const std::string& content, std::int32_t vip = 0) {
  QXChatMessage line;
  line.userId = user;
  line.name = "玩家" + user;
  line.content = content;
  line.vipLvl = vip;
  return line;
}

Value previewPush(const std::vector<QXChatMessage>& lines) {
  const std::string batch = QXChatBatch::write(lines);
  return Value::object({{"contents", Value::byteArray(runtime::amf::Bytes(batch.begin(), batch.end()))}});
}

class ChatPreview : public uitest::UiFixture {
 protected:
  ChatPreview() {
    QXCoreServices::installLoop(&loop);
    // Unknown keys come back unchanged, so a text missing here shows up as its key.
    QXCoreServices::installTexts([](std::string_view key) {
      if (key == "world") return std::string("世界");
      if (key == "me") return std::string("我");
      return std::string(key);
    });
    // Makes lines from user 100 the player's own; 200 and 201 are other people.
    QXSession::localUserID() = "100";
  }
  // The world push as the bus hands it to the running kind.
  void push(const std::vector<QXChatMessage>& lines) {
    QXFunctionManager::instance().executeFunction("32601", previewPush(lines));
  }
  std::vector<std::string> heard;
};

// Each tick releases a tenth of the waiting lines, rounded up: 25 gives 3, the 22 left give 3, 19
// give 2, and from 9 down it is one a tick.
TEST_F(ChatPreview, ABurstIsReleasedATenthOfWhatWaitsEveryTick) {
  const int id = QXChatMsgManager::registerWorldChat([this](const QXChatMessage& m) { heard.push_back(m.content); });
  std::vector<QXChatMessage> burst;
  for (int i = 0; i < 25; ++i) burst.push_back(previewLine("200", std::to_string(i)));
  push(burst);
  std::vector<std::size_t> perTick;
  // Sixteen ticks empty the queue; the seventeenth shows that nothing more comes.
  for (int tick = 0; tick < 17; ++tick) {
    const std::size_t before = heard.size();
    loop.advance(QXChatMsgManager::RELEASE_MS);
    perTick.push_back(heard.size() - before);
  }
  EXPECT_EQ(perTick, (std::vector<std::size_t>{3, 3, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(heard.front(), "0");
  EXPECT_EQ(heard.back(), "24");
  QXChatMsgManager::unRegisterWorldChat(id);
  EXPECT_FALSE(QXChatMsgManager::worldRunning());
}

TEST_F(ChatPreview, OwnLinesEnterTheHistoryOnlyAndTheHistoryKeepsFiftyOne) {
  const int first = QXChatMsgManager::registerWorldChat([this](const QXChatMessage& m) { heard.push_back(m.content); });
  std::vector<QXChatMessage> lines;
  for (int i = 0; i < 51; ++i) lines.push_back(previewLine("200", "line" + std::to_string(i)));
  push(lines);
  push({previewLine("100", "mine")});
  // The 51 lines need 22 ticks at this rate, so 60 surely drain the queue and a missing own line
  // is not merely late.
  loop.advance(60 * QXChatMsgManager::RELEASE_MS);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "mine"), 0) << "an own line is not released";
  ASSERT_EQ(QXChatMsgManager::worldMsgs().size(), QXChatMsgManager::HISTORY_LINES);
  EXPECT_EQ(QXChatMsgManager::worldMsgs().front()->content, "line1") << "the 52nd line drops the oldest";
  std::vector<std::string> replayed;
  // The history is replayed during registration itself, as the loop is not advanced before the
  // count is checked.
  const int second = QXChatMsgManager::registerWorldChat([&](const QXChatMessage& m) { replayed.push_back(m.content); });
  EXPECT_EQ(replayed.size(), 51u);
  EXPECT_EQ(replayed.back(), "mine") << "the replay holds the own line";
  const std::size_t heardBefore = heard.size();
  QXChatMsgManager::unRegisterWorldChat(second);
  EXPECT_EQ(heard.size(), heardBefore) << "the first listener is not replayed to again";
  QXChatMsgManager::unRegisterWorldChat(first);
}

TEST_F(ChatPreview, ABrokenBatchIsDroppedAndNoListenerMeansNoHistory) {
  QXFunctionManager::instance().executeFunction("32601", previewPush({previewLine("200", "lost")}));
  EXPECT_TRUE(QXChatMsgManager::worldMsgs().empty()) << "a push without a listener finds no handler";
  const int id = QXChatMsgManager::registerWorldChat([this](const QXChatMessage& m) { heard.push_back(m.content); });
  // Now a listener exists, so these three bytes do reach the handler, and the batch is dropped
  // there.
  QXFunctionManager::instance().executeFunction("32601", Value::object({{"contents", Value::byteArray({1, 2, 3})}}));
  EXPECT_TRUE(QXChatMsgManager::worldMsgs().empty());
  EXPECT_FALSE(QXChatBatch::read(std::string(QXChatBatch::kMaxBytes + 1, '\0')).has_value());
  QXChatMsgManager::unRegisterWorldChat(id);
}

TEST_F(ChatPreview, LinesAreBuiltByKindAndABadgeStandsBehindTheTag) {
  // Another player's name links to their id, and typed markup is escaped so that it shows as text.
  // The own line below has no link and says 我 in place of the name.
  const std::string other = SimpleChatMsgBox::buildLine(previewLine("200", "<img src='x'>hi"));
  EXPECT_EQ(other, "<font color=\"#6CCC15\"><a href=\"event:200\">[世界]<u><font color=\"#ffffff\">玩家200</font></u></a>："
                   "&lt;img src=&#39;x&#39;&gt;hi</font>");
  EXPECT_EQ(
      SimpleChatMsgBox::buildLine(previewLine("100", "好")),
      "<font color=\"#F4DC3A\">[世界]</font><font color=\"#ffffff\">我：</font><font color=\"#F4DC3A\">好</font>");
  struct Case {
    const char* plain;
    std::size_t position;
  };
  // The four positions fit the distance between the last [ and the last ] plus one: 3 - 0 + 1 = 4,
  // 9 - 7 + 1 = 3, 1 without brackets, and 2 + 1 = 3 when they are reversed. Characters are
  // counted, not bytes.
  for (const Case& c : {Case{"[世界]玩家：你好", 4}, Case{"[世界]玩家：[a]", 3}, Case{"没有括号", 1}, Case{"]x[", 3}})
    EXPECT_EQ(SimpleChatMsgBox::badgePosition(c.plain), c.position) << c.plain;
  // The position counts visible characters, so the badge lands behind [世界] in the markup although
  // tags stand before it.
  const std::string badged = SimpleChatMsgBox::withBadge(SimpleChatMsgBox::buildLine(previewLine("200", "组队", 3)), 3);
  EXPECT_NE(badged.find("[世界]<font color=\"#FFCC00\"><b>VIP3</b></font><u>"), std::string::npos) << badged;
  EXPECT_EQ(SimpleChatMsgBox::withBadge("x", 0), "x");
  EXPECT_EQ(SimpleChatMsgBox::withBadge("x", 11), "x") << "no badge above level 10";
}

TEST_F(ChatPreview, TheBoxShowsTheLatestReleasedLineAndLeavesWithTheStage) {
  auto box = std::make_shared<SimpleChatMsgBox>();
  stage->application().addChild(box);
  EXPECT_FALSE(box->visible());
  push({previewLine("200", "第一"), previewLine("201", "第二")});
  // Two waiting lines go out one per tick, so the second tick brings the later one.
  loop.advance(2 * QXChatMsgManager::RELEASE_MS);
  EXPECT_NE(box->chatMsg().find("第二"), std::string::npos);
  EXPECT_FALSE(box->mouseEnabled());
  // The test registers no listener itself: the box does so when it joins the stage and lets go
  // when removed.
  stage->application().removeChild(*box);
  EXPECT_FALSE(QXChatMsgManager::worldRunning()) << "the last listener left";
}

}  // namespace
