// The chat window of the team hall and room over the shipped skin, and its
// text scroll bar.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXUserInfo.h"
#include "features/social/QXChatMsgManager.h"
#include "features/social/friends/QXFriendBaseInfo.h"
#include "features/social/screens/QXChatWindow.h"
#include "features/social/screens/QXTextScrollBar.h"
#include "features/social/teams/screens/QXChannelInfoList.h"
#include "network/QXChatBatch.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/render/TextEngine.h"
#include "tests/support/SourceFile.h"
#include "tests/ui/UiFixture.h"

namespace {

using runtime::amf::Value;
using runtime::display::Group;
using Kind = QXChatMsgManager::Kind;

// The transparent comparator lets the text lookup search with a string_view without building a
// string first.
const std::map<std::string, std::string, std::less<>> kTexts = {
    {"hall", "大厅"}, {"team", "队伍"}, {"legion", "骑士团"}, {"privateChat", "私聊"}, {"me", "我"},
    {"say", "{0}对{1}说："}, {"sendLater", "太快"}, {"pleaseJoinTeam", "先入队"}, {"userNotExist", "无此人"},
    {"chatNotConnected", "未连接"}};

// Builds a line as the server would push it. Whether it counts as the player's own is decided by
// the user id, compared with the session's "100".
QXChatMessage teamLine(const std::string& user, const std::string& name, const std::string& content, int vip = 0) {
  QXChatMessage line;
  line.userId = user;
  line.name = name;
  line.content = content;
  line.vipLvl = vip;
  return line;
}

// Puts chat windows on a stage with a loop the tests advance by hand, so rate limits and batches
// depend on exact milliseconds instead of real time.
class TeamChatWindow : public uitest::UiFixture {
 protected:
  TeamChatWindow() {
    QXCoreServices::installLoop(&loop);
    // A key without an entry comes back as itself, so a missing text shows up by its key name in a
    // failed comparison.
    QXCoreServices::installTexts([](std::string_view key) {
      const auto found = kTexts.find(key);
      return found == kTexts.end() ? std::string(key) : found->second;
    });
    QXSession::localUserID() = "100";
    account.setUserName("我自己");
    QXChatMsgManager::setAccount(&account);
    // The flag is read each time the link is asked, so a test can drop and restore the connection
    // halfway through.
    QXChatMsgManager::setLink({[this] { return connected; },
                               [this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); }});
    // The skin has to be added before open() or the player list instantiates a view from it.
    addShared(testsupport::sourceFile("content/bundles/ChannelPanel.json"));
    loop.advance(60000);  // the limiter measures from the loop's start
  }
  // Windows go first, then the loop runs for 25 private gaps, more than the 20 private lines the
  // rate test queues. Lines sent meanwhile still land in the sent list, because members are
  // destroyed after this body.
  ~TeamChatWindow() override {
    windows.clear();
    // Queued private lines go out before the loop does.
    loop.advance(QXChatMsgManager::PRIVATE_GAP_MS * 25);
  }

  // The view is on the stage before its window is built. Windows are held by pointer, so a
  // returned reference stays valid when a later open() grows the vector.
  QXChatWindow& open() {
    auto view = std::static_pointer_cast<Group>(sharedSpace().instantiate("TeamChatView"));
    stage->addChild(view);
    views.push_back(view);
    windows.push_back(std::make_unique<QXChatWindow>(view));
    return *windows.back();
  }
  // Compares the newest entry alone, as plain text and in full. A notice followed by another line
  // no longer counts, and an empty view gives false.
  static bool says(const QXChatWindow& window, int view, std::string_view text) {
    const auto& entries = window.entries(view);
    return !entries.empty() && runtime::display::htmlToPlainText(entries.back().markup) == text;
  }
  // Fills the input without sending; that takes sendMsg or the Enter key.
  void type(QXChatWindow& window, const std::string& text) { window.input()->setText(text); }
  // Counts requests, not chat lines: several lines sent as one batch add one.
  int sentOf(std::int32_t request) const {
    int n = 0;
    for (const auto& [id, body] : sent) n += id == request;
    return n;
  }
  // Packs the lines into one batch and fires the key made from the decimal protocol id, the route
  // by which a server message reaches its listeners.
  void push(std::int32_t id, const std::vector<QXChatMessage>& lines) {
    const std::string batch = QXChatBatch::write(lines);
    QXFunctionManager::instance().executeFunction(
        std::to_string(id), Value::object({{"contents", Value::byteArray(runtime::amf::Bytes(batch.begin(), batch.end()))}}));
  }

  QXUserInfo account;
  bool connected = true;
  std::vector<std::pair<std::int32_t, Value>> sent;
  // Runs parallel to windows, so views.front() belongs to the first window opened.
  std::vector<std::shared_ptr<Group>> views;
  std::vector<std::unique_ptr<QXChatWindow>> windows;
};

// The channel takes two lines in five seconds, the team pipe takes ten before it holds one, and
// private lines have no limit. The counts are kept outside the window, so a new one starts with
// what the last one used up.
TEST_F(TeamChatWindow, EachPipeKeepsItsRateAndTheLimitsOutliveTheWindow) {
  QXChatWindow& hall = open();
  EXPECT_EQ(hall.currentChatChannel(), QXChatWindow::PIPE_CHANNEL);
  // Both lines leave at the same loop time, which uses up the channel's allowance; the waits below
  // are measured from here.
  for (const char* text : {"a", "b"}) {
    type(hall, text);
    hall.sendMsg(QXChatWindow::PIPE_CHANNEL);
    EXPECT_TRUE(hall.msgEmpty());
  }
  // At 4999 ms the first two lines still count, so the third is held.
  loop.advance(4999);
  type(hall, "c");
  hall.sendMsg(QXChatWindow::PIPE_CHANNEL);
  EXPECT_TRUE(says(hall, QXChatWindow::VIEW_ALL, "太快"));
  EXPECT_EQ(hall.input()->text(), "c") << "a held line stays typed";

  // A room opened at once keeps the hall's channel sends.
  windows.front()->dispose();
  QXChatWindow& room = open();
  room.setInTeam(true);
  type(room, "c");
  room.sendMsg(QXChatWindow::PIPE_CHANNEL);
  EXPECT_TRUE(says(room, QXChatWindow::VIEW_ALL, "太快"));
  loop.advance(2);
  // The held "c" is still in the input, so it is sent again without typing.
  room.sendMsg(QXChatWindow::PIPE_CHANNEL);
  EXPECT_TRUE(room.msgEmpty()) << "5001 ms after the first it goes";

  // The loop does not advance between these sends, so all ten fall into one window and the
  // eleventh is refused.
  for (int i = 0; i < 10; ++i) {
    type(room, "t" + std::to_string(i));
    room.sendMsg(QXChatWindow::PIPE_TEAM);
  }
  EXPECT_FALSE(says(room, QXChatWindow::VIEW_ALL, "太快")) << "ten team lines within the window";
  type(room, "eleventh");
  room.sendMsg(QXChatWindow::PIPE_TEAM);
  EXPECT_TRUE(says(room, QXChatWindow::VIEW_ALL, "太快"));
  // A private line needs a target, so one is set before the private sends.
  room.setPrivateChatInfo("200", "乙");
  for (int i = 0; i < 20; ++i) {
    type(room, "p");
    room.sendMsg(QXChatWindow::PIPE_PRIVATE);
    EXPECT_TRUE(room.msgEmpty()) << "private lines are never held";
  }
  // Lets the waiting batch go out. The ten team lines then count as one request, and the refused
  // eleventh adds none.
  loop.advance(QXChatMsgManager::SEND_MS);
  EXPECT_EQ(sentOf(QXUpwardProtocol::TEAM_CHAT_CHANNEL), 2) << "a, b, then c in the next batch";
  EXPECT_EQ(sentOf(QXUpwardProtocol::TEAM_CHAT_ROOM), 1);
}

// The two refusals treat the input differently: a team line without a room is cleared, while a
// line typed without a connection stays for another try.
TEST_F(TeamChatWindow, TeamLinesNeedARoomAndUnconnectedTheTextStaysWithANotice) {
  QXChatWindow& hall = open();
  type(hall, "team?");
  hall.sendMsg(QXChatWindow::PIPE_TEAM);
  EXPECT_TRUE(says(hall, QXChatWindow::VIEW_TEAM, "先入队"));
  EXPECT_TRUE(hall.msgEmpty());
  connected = false;
  type(hall, "lost?");
  hall.sendMsg(QXChatWindow::PIPE_CHANNEL);
  EXPECT_TRUE(says(hall, QXChatWindow::VIEW_ALL, "未连接"));
  EXPECT_EQ(hall.input()->text(), "lost?") << "kept for another try";
  connected = true;
  // The same text goes out after reconnecting, without being typed again.
  hall.sendMsg(QXChatWindow::PIPE_CHANNEL);
  EXPECT_TRUE(says(hall, QXChatWindow::VIEW_CHANNEL, "[大厅]我：lost?"));
  // The notice carries no user; it appears in the private view and in the all view.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::USER_NOT_EXIST);
  EXPECT_TRUE(says(hall, QXChatWindow::VIEW_PRIVATE, "无此人"));
  EXPECT_TRUE(says(hall, QXChatWindow::VIEW_ALL, "无此人"));
}

TEST_F(TeamChatWindow, LinesAreEscapedColouredMarkedAndReplayedToANewWindow) {
  QXChatWindow& room = open();
  room.setInTeam(true);
  // Both name and content hold markup, which must come out as visible characters. Unescaped, a
  // player could restyle the chat through a name.
  push(QXDownwardProtocol::ROOM_CHAT_MEASSGE, {teamLine("200", "<b>乙</b>", "<font size='40'>大</font>", 3)});
  const std::string others = room.entries(QXChatWindow::VIEW_TEAM).back().markup;
  // The link carries id, name and prefix separated by semicolons. The name is escaped twice over,
  // once inside the link and once in the shown text.
  EXPECT_EQ(others,
            "<font color=\"#acf274\"><a href=\"event:200;&lt;b&gt;乙&lt;/b&gt;;[队伍]\">[队伍]<u>&lt;b&gt;乙&lt;/b&gt;</u></a>："
            "&lt;font size=&#39;40&#39;&gt;大&lt;/font&gt;</font>");
  EXPECT_EQ(room.entries(QXChatWindow::VIEW_ALL).back().markup, others) << "the all view shows it too";
  // The stored entry has no VIP mark; viewText puts it in between the prefix and the underlined
  // name when the view is rendered.
  const std::string shown = QXChatWindow::viewText(room.entries(QXChatWindow::VIEW_TEAM));
  EXPECT_NE(shown.find("[队伍]<font color=\"#FFCC00\"><b>VIP3</b></font><u>"), std::string::npos)
      << "the mark right after the prefix";

  room.setPrivateChatInfo("200", "乙");
  EXPECT_EQ(room.currentChatChannel(), QXChatWindow::PIPE_PRIVATE);
  type(room, "a<b");
  room.sendMsg(QXChatWindow::PIPE_PRIVATE);
  const std::string own = room.entries(QXChatWindow::VIEW_PRIVATE).back().markup;
  // Own lines have their own colour and no link. The "say" text fills {0} with the word for
  // oneself and {1} with the target, giving 我对乙说.
  EXPECT_EQ(own, "<font color=\"#fdd782\">[私聊]我对乙说：a&lt;b</font>") << "no link on the own line";
  // A private line appears in the window at once but goes out only after the gap, so the request
  // is checked after this wait.
  loop.advance(QXChatMsgManager::PRIVATE_GAP_MS);
  ASSERT_EQ(sentOf(QXUpwardProtocol::TEAM_CHAT_PRIVATE), 1);
  EXPECT_EQ(sent.back().second["to"].toText(), "200");

  // The echo of an own line from the server counts as own in a later window.
  push(QXDownwardProtocol::ROOM_CHAT_MEASSGE, {teamLine("100", "我自己", "echo")});
  QXChatWindow& later = open();
  // The two are the first speaker's line and the echo; the private line is not part of the team
  // history.
  EXPECT_EQ(later.entries(QXChatWindow::VIEW_TEAM).size(), 2u) << "the team history replayed";
  EXPECT_EQ(later.entries(QXChatWindow::VIEW_TEAM).back().markup, "<font color=\"#fdd782\">[队伍]我：echo</font>");
}

TEST_F(TeamChatWindow, ASpeakersNameOpensTheNameMenuForAPrivateLineAndAClassNameNothing) {
  QXChatWindow& hall = open();
  auto* menu = uitest::find(*views.front(), "mc_start_private");
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->visible()) << "hidden while nobody was picked";
  // A name may hold the link's separator.
  push(QXDownwardProtocol::ROOM_CHAT_MEASSGE, {teamLine("200", "乙;丙", "hi")});
  // The prefix is measured in this format to find where the name starts, so it has to match the
  // format of the text fields.
  const runtime::display::TextFormat format{"Courier New", 12, 0xFFFFFF, false};
  const double nameAt = runtime::render::TextEngine::shared().measure("[队伍]", format, 0).width;
  // Takes x in text coordinates: the gutter is added and the point is moved to the stage. The
  // offset of 5 downwards lands in the first line. A failed assertion leaves only this lambda, not
  // the test.
  const auto pressIn = [this](const std::string& field, double x) {
    auto* text = uitest::find(*views.front(), field);
    ASSERT_NE(text, nullptr);
    const auto p = text->localToGlobal({runtime::display::kTextGutter + x, runtime::display::kTextGutter + 5});
    stage->pointerMove(p.x, p.y);
    stage->pointerDown(p.x, p.y);
    stage->pointerUp(p.x, p.y);
  };
  pressIn("txt_msg_0", nameAt - 4);  // the prefix is part of the link
  EXPECT_TRUE(hall.nameMenuShown());
  // The link here reads event:200;乙;丙;[队伍], so the name has to be taken as all that stands between
  // the id and the final prefix.
  EXPECT_EQ(hall.privateTargetId(), "200");
  EXPECT_EQ(hall.privateTargetName(), "乙;丙");
  EXPECT_EQ(hall.currentChatChannel(), QXChatWindow::PIPE_CHANNEL) << "the pipe waits for the menu";
  click(*uitest::find(*views.front(), "btn_start_private"));
  EXPECT_FALSE(hall.nameMenuShown());
  EXPECT_EQ(hall.currentChatChannel(), QXChatWindow::PIPE_PRIVATE);
  EXPECT_EQ(dynamic_cast<runtime::display::TextBox*>(uitest::find(*views.front(), "txt_channel"))->text(), "乙;丙");
  type(hall, "yo");
  stage->keyDown(QXChatWindow::ENTER_KEY);
  loop.advance(QXChatMsgManager::PRIVATE_GAP_MS);
  ASSERT_EQ(sentOf(QXUpwardProtocol::TEAM_CHAT_PRIVATE), 1);
  EXPECT_EQ(sent.back().second["to"].toText(), "200");

  push(QXDownwardProtocol::CLASS_CHAT_TO_USERS, {teamLine("300", "丁", "x")});
  // Class lines are held back for a while, so the view stays empty until this time has passed.
  loop.advance(QXChatMsgManager::RELEASE_MS);
  hall.setChatViewState(QXChatWindow::VIEW_CLASS);
  // Four pixels past the prefix is inside the name, so the press does hit the speaker and the
  // missing menu is not a miss.
  pressIn("txt_msg_4", runtime::render::TextEngine::shared().measure("[骑士团]", format, 0).width + 4);
  EXPECT_FALSE(hall.nameMenuShown()) << "a class mate's name opens nothing";
  EXPECT_EQ(hall.privateTargetId(), "200");

  // A friend picked in the friend list, while the window is on the stage.
  auto picked = std::make_shared<QXFriendBaseInfo>();
  picked->friendId = "400";
  picked->friendName = "戊";
  QXFunctionManager::instance().executeFunction(QXGlobaldef::FRIEND_INFO_SELECTED, picked);
  EXPECT_EQ(hall.privateTargetId(), "400");
  EXPECT_EQ(hall.currentChatChannel(), QXChatWindow::PIPE_PRIVATE);
  EXPECT_EQ(dynamic_cast<runtime::display::TextBox*>(uitest::find(*views.front(), "txt_channel"))->text(), "戊");
  stage->removeChild(*views.front());
  // The same object is changed in place, so the target staying at 400 also shows that the window
  // holds its own copy of the id.
  picked->friendId = "500";
  QXFunctionManager::instance().executeFunction(QXGlobaldef::FRIEND_INFO_SELECTED, picked);
  EXPECT_EQ(hall.privateTargetId(), "400") << "off the stage the key is not heard";
}

TEST_F(TeamChatWindow, AViewKeepsItsLatest51AndTheEnterKeySendsOnlyWhileOnTheStage) {
  QXChatWindow& hall = open();
  // setMsgAreaText counts views from one lower than the view constants, hence the minus one. With
  // 52 entries the oldest, "0", drops out and "1" becomes the front.
  for (int i = 0; i < 52; ++i) hall.setMsgAreaText(QXChatWindow::VIEW_CLASS - 1, {std::to_string(i)});
  ASSERT_EQ(hall.entries(QXChatWindow::VIEW_CLASS).size(), QXChatWindow::VIEW_ENTRIES);
  EXPECT_EQ(hall.entries(QXChatWindow::VIEW_CLASS).front().markup, "1");

  type(hall, "enter");
  stage->keyDown(QXChatWindow::ENTER_KEY);
  EXPECT_TRUE(says(hall, QXChatWindow::VIEW_CHANNEL, "[大厅]我：enter"));
  EXPECT_TRUE(QXChatMsgManager::running(Kind::CHANNEL));
  stage->removeChild(*views.front());
  EXPECT_FALSE(QXChatMsgManager::running(Kind::CHANNEL)) << "off the stage the listeners go";
  type(hall, "again");
  // With the listeners gone the key does nothing, so the typed text stays in the input.
  stage->keyDown(QXChatWindow::ENTER_KEY);
  EXPECT_EQ(hall.input()->text(), "again");
}

TEST_F(TeamChatWindow, TheThumbHidesWhileTheTextFitsAndThenFollowsTheLines) {
  QXChatWindow& hall = open();
  hall.setChatViewState(QXChatWindow::VIEW_CLASS);
  const QXTextScrollBar* bar = hall.scrollBar(QXChatWindow::VIEW_CLASS);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->thumbShown());
  hall.setMsgAreaText(QXChatWindow::VIEW_CLASS - 1, {"one"});
  EXPECT_FALSE(bar->thumbShown()) << "one line fits";
  for (int i = 0; i < 30; ++i) hall.setMsgAreaText(QXChatWindow::VIEW_CLASS - 1, {"line " + std::to_string(i)});
  auto* field = dynamic_cast<runtime::display::TextBox*>(uitest::find(*views.front(), "txt_msg_4"));
  ASSERT_NE(field, nullptr);
  const int most = field->maxScrollV();
  // Below, the expected thumb position divides by most - 1, so a text that does not scroll has to
  // stop the test here.
  ASSERT_GT(most, 1);
  EXPECT_EQ(field->scrollV(), most) << "a new line scrolls to the end";
  ASSERT_TRUE(bar->thumbShown());
  // The thumb shrinks with the cube root of the scroll range, which keeps it large enough to grab
  // in long texts: a range of 8 gives about half the space, 27 about a third.
  const double thumb = std::floor(bar->space() * std::pow(1.0 / most, 1.0 / 3.0));
  EXPECT_EQ(bar->thumbHeight(), thumb);
  EXPECT_EQ(bar->thumbTop(), bar->highest() + std::floor(bar->space() - thumb)) << "at the bottom of its travel";
  EXPECT_EQ(bar->lineAt(bar->highest()), 1);
  EXPECT_EQ(bar->lineAt(bar->thumbTop()), most);

  auto* up = uitest::find(*views.front(), "mc_scrollBar_4");
  ASSERT_NE(up, nullptr);
  click(*dynamic_cast<Group*>(up)->childByName("mc_upArrow"));
  EXPECT_EQ(field->scrollV(), most - 1) << "an arrow scrolls one line";
  EXPECT_LT(bar->thumbTop(), bar->highest() + std::floor(bar->space() - thumb));

  // The wheel: a selectable view scrolls itself a line a step; a text that is
  // not selectable is scrolled by the bar, floor(delta / 2) lines (3 a step).
  const runtime::display::Rect box = field->bounds(stage.get());
  stage->pointerMove(box.x + box.width / 2, box.y + box.height / 2);
  // Makes sure the wheel reaches the text field itself and not something lying over it.
  ASSERT_EQ(&stage->targetAt(stage->pointer()), field);
  struct Turn {
    bool selectable;
    int steps;
    int scrolled;  // lines towards the first
  };
  // A step is worth 3, so without selection two steps up give floor(6 / 2) = 3 lines, while one
  // step down gives floor(-3 / 2) = -2, as floor rounds away from zero there.
  for (const Turn t : {Turn{true, 1, 1}, Turn{true, -2, -2}, Turn{false, 2, 3}, Turn{false, -1, -2}}) {
    field->setSelectable(t.selectable);
    // Each turn starts three lines above the end, so scrolling down by two ends at most - 1 and is
    // not cut short.
    field->setScrollV(most - 3);
    stage->pointerWheel(t.steps);
    EXPECT_EQ(field->scrollV(), most - 3 - t.scrolled) << t.selectable << " " << t.steps;
    const double travel = std::floor(bar->space() - bar->thumbHeight());
    EXPECT_EQ(bar->thumbTop(), std::floor(bar->highest() + travel * (field->scrollV() - 1) / (most - 1)))
        << "the thumb follows";
  }
}

TEST_F(TeamChatWindow, APlayerRowsPrivateMenuStandsBesideTheClickThatSelectedIt) {
  auto clip = std::static_pointer_cast<Group>(sharedSpace().instantiate("HallUsers"));
  stage->addChild(clip);
  // Declared empty first so that the callback can refer to it. The pointer is filled only after
  // the constructor returns, so the callback must not run before then.
  std::unique_ptr<QXChannelInfoList> users;
  users = std::make_unique<QXChannelInfoList>(clip, "btn_start_private_channel",
                                              [&users](const Value&) { users->showMenuOnClicked(); });
  auto entries = std::make_shared<QXTileList::Entries>();
  // Id 100 is the session's own user, which makes the first row the player's own and the second
  // someone else's.
  for (const char* id : {"100", "200"})
    entries->push_back(Value::object({{"id", id}, {"userName", std::string("p") + id}, {"fightCapability", 1}}));
  users->setData(entries);
  const auto pressAt = [this](const runtime::display::Node& row, double x) {
    const auto p = row.localToGlobal({x, 10});
    stage->pointerMove(p.x, p.y);
    stage->pointerDown(p.x, p.y);
    stage->pointerUp(p.x, p.y);
  };
  auto* other = dynamic_cast<Group*>(uitest::find(*clip, "mc_list_item_1"));
  auto* own = dynamic_cast<Group*>(uitest::find(*clip, "mc_list_item_0"));
  ASSERT_TRUE(other && own);
  auto* menu = other->childByName("btn_start_private_channel");
  ASSERT_NE(menu, nullptr);
  struct Case {
    double clickX, menuX;
  };
  // A click at 150 puts the menu 49 to its left, one at 20 puts it 10 to its right. The first case
  // is repeated to show that the position does not depend on where the menu stood before.
  for (const Case c : {Case{150, 101}, Case{20, 30}, Case{150, 101}}) {
    pressAt(*other, c.clickX);
    EXPECT_TRUE(menu->visible());
    EXPECT_EQ(menu->x(), c.menuX) << "a click at " << c.clickX;
    pressAt(*other, 250);  // the menu moves right, off the next case's point
  }
  // Selecting the own row shows no menu there and also has to hide the one left open on the other
  // row.
  pressAt(*own, 20);
  EXPECT_FALSE(own->childByName("btn_start_private_channel")->visible()) << "no menu on the own row";
  EXPECT_FALSE(menu->visible()) << "one menu at a time";
}

}  // namespace
