/*
 * Drives the friend panel of the main scene through its buttons, hands it server answers directly,
 * and checks both what is drawn and what is sent. The fixture swaps the request sender for one
 * that appends to a list, so requests can be counted by id and the answers are fed by hand. A
 * scene test opens the panel first, then supplies rows and settles before reading them. The text
 * helpers are checked without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "features/account/hud/FriendList.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/TextBox.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXPageController.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

// A row is read by position, so the order matters: id and name come first, vip fifth and fight
// sixth.
Value panelFriendRow(const std::string& id, const std::string& name, std::int32_t fight, std::int32_t vip = 0) {
  return Value::array({Value(id), Value(name), Value(7), Value(10001), Value(vip), Value(fight)});
}

class FriendPanel : public MainSceneFixture {
 protected:
  // The sender is replaced before enter(), so whatever the scene sends while it starts is recorded
  // too.
  FriendPanel() {
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    writeSkin("alert.zip", testsupport::sourceFile("content/bundles/alert.json"));
    setScreenRows("alert\talert.zip\t1\t2\n");
    enter();
  }
  // The friend-list answer with that many rows "f1", "f2", ...
  void answerList(int count) {
    std::vector<Value> rows;
    for (int i = 1; i <= count; ++i)
      rows.push_back(panelFriendRow("f" + std::to_string(i), "朋友" + std::to_string(i), 100 * i));
    friends.onFriendList(Value::object({{"friendArr", Value::array(std::move(rows))}}));
    settle();
  }
  // Dereferences without a check, so the list must have been opened first.
  FriendList& panel() { return *scene->friendList(); }
  Group* row(int i) { return dynamic_cast<Group*>(uitest::find(*panel().panel(), "mc_list_item_" + std::to_string(i))); }
  Node* in(Group* parent, std::string_view name) { return parent ? parent->childByName(name) : nullptr; }
  std::string text(Group* parent, std::string_view name) {
    auto* box = dynamic_cast<TextBox*>(in(parent, name));
    return box ? box->htmlText() : "<none>";
  }
  int count(std::int32_t id) const {
    int n = 0;
    for (const auto& [sentId, body] : sent) n += sentId == id;
    return n;
  }
  std::vector<std::pair<std::int32_t, Value>> sent;
};

TEST(FriendTexts, NamesAreCutToFourAndCapabilitiesShowThousands) {
  // The dots are added even when nothing was cut, and the cut counts characters, not bytes.
  EXPECT_EQ(FriendList::shortName("月光"), "月光...");
  EXPECT_EQ(FriendList::shortName("晨风骑士的守护者们"), "晨风骑士...");
  EXPECT_EQ(FriendList::shortName("ab"), "ab...");
  struct Case {
    std::int32_t fight;
    const char* shown;
  };
  // The thousands are truncated, not rounded: 1999 gives 1k. Below 1000 the number is shown whole.
  for (const Case& c : {Case{999, "999"}, Case{1000, "1k"}, Case{1999, "1k"}, Case{25300, "25k"}})
    EXPECT_EQ(FriendList::fightCapabilityText(c.fight), c.shown) << c.fight;
}

TEST_F(FriendPanel, TwoPressesAskOnceAndShowThenHideThePanel) {
  auto* button = named("btn_show_friends");
  ASSERT_NE(button, nullptr);
  click(*button);
  ASSERT_NE(scene->friendList(), nullptr);
  EXPECT_TRUE(panel().shown());
  EXPECT_EQ(panel().panel()->currentLabel(), "frame_middle");
  click(*button);
  EXPECT_FALSE(panel().shown());
  EXPECT_EQ(panel().panel()->currentLabel(), "frame_start");
  // Counted after both presses, so a second request sent on hiding would fail here as well.
  EXPECT_EQ(count(QXUpwardProtocol::SHOW_USER_FRIEND_LIST), 1);
}

TEST_F(FriendPanel, RowsShowEscapedShortNamesVipMarksAndSmallHeads) {
  scene->onMainSceneClick("btn_show_friends");
  std::vector<Value> rows{panelFriendRow("1", "<b>红</b>帽子", 1999, 3), panelFriendRow("2", "月", 999)};
  // The third row is keyed by name instead of by position; both shapes are accepted in one answer,
  // and all three count in "3/100".
  rows.push_back(Value::object({{"id", Value("3")}, {"name", Value("无头像")}, {"imgID", Value(424242)}}));
  friends.onFriendList(Value::object({{"friendArr", Value::array(std::move(rows))}}));
  settle();
  auto* inner = dynamic_cast<Group*>(uitest::find(*panel().panel(), "mc_friendPanel"));
  EXPECT_EQ(text(inner, "txt_friend_num"), "<b>3/100</b>");
  // The cut comes before the escaping: "<", "b", ">" and "红" are the four characters kept, and
  // only then does "<" become "&lt;".
  EXPECT_EQ(text(row(0), "txt_name"), "<b>&lt;b&gt;红...</b>") << "a name never makes a tag";
  EXPECT_EQ(dynamic_cast<Clip*>(in(row(0), "mc_vip"))->currentLabel(), "frame_vip");
  EXPECT_EQ(dynamic_cast<Clip*>(in(row(1), "mc_vip"))->currentLabel(), "frame_no_vip");
  EXPECT_EQ(FriendList::smallHeadPicture(10001), 12033 - 2000);
  EXPECT_EQ(FriendList::smallHeadPicture(424242), FriendList::NO_SMALL_HEAD);
  click(*named("btn_fightCapability"));
  EXPECT_FALSE(in(row(0), "txt_name")->visible());
  EXPECT_EQ(text(dynamic_cast<Group*>(in(row(0), "mc_fightCapability")), "txt_fightCapability"), "<b>1k</b>");
}

TEST_F(FriendPanel, DeleteAsksThenSendsAndTheRowGoes) {
  scene->onMainSceneClick("btn_show_friends");
  answerList(3);
  // Rows count from 0 but the ids from 1, so row(1) holds "f2".
  click(*in(row(1), "btn_frined_info"));
  ASSERT_TRUE(panel().selected());
  EXPECT_EQ(panel().selected()->id, "f2");
  EXPECT_TRUE(in(row(1), "mc_select")->visible());
  EXPECT_FALSE(in(row(0), "mc_select")->visible());
  click(*named("btn_del_friend"));
  auto alert = QXAlert::lastShown();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->kind(), QXAlert::SYSTEM_DIALOG);
  EXPECT_EQ(count(QXUpwardProtocol::DELETE_USER_FRIEND), 0) << "nothing goes before the answer";
  auto* yes = uitest::find(*alert, "btn_yes");
  ASSERT_NE(yes, nullptr);
  click(*yes);
  // Must stop the test on failure, because the next line reads the last element of sent.
  ASSERT_EQ(count(QXUpwardProtocol::DELETE_USER_FRIEND), 1);
  EXPECT_EQ(sent.back().second["delUserId"].toText(), "f2");
  friends.onDeleteFriend(Value::object({{"state", Value(true)}, {"delUserId", Value("f2")}}));
  settle();
  ASSERT_TRUE(friends.getFriends());
  EXPECT_EQ(friends.getFriends()->size(), 2u);
  EXPECT_EQ(text(dynamic_cast<Group*>(uitest::find(*panel().panel(), "mc_friendPanel")), "txt_friend_num"), "<b>2/100</b>");
  // A refused or unknown delete changes nothing.
  friends.onDeleteFriend(Value::object({{"state", Value(false)}, {"delUserId", Value("f1")}}));
  friends.onDeleteFriend(Value::object({{"state", Value(true)}, {"delUserId", Value("nobody")}}));
  EXPECT_EQ(friends.getFriends()->size(), 2u);
}

TEST_F(FriendPanel, TurningThePageDropsTheSelection) {
  scene->onMainSceneClick("btn_show_friends");
  answerList(6);
  click(*in(row(0), "btn_frined_info"));
  ASSERT_TRUE(panel().selected());
  click(*named("btn_nextPage"));
  EXPECT_FALSE(panel().selected());
  EXPECT_EQ(panel().pager()->getCurrentPage(), 2);
  // Taken after the page turn, so the comparison at the end covers only the four actions.
  const std::size_t sentBefore = sent.size();
  for (const char* action : {"btn_email", "btn_private_chat", "btn_comparison", "btn_del_friend"}) {
    panel().onClick(action, nullptr);
    EXPECT_EQ(QXAlert::lastShown(), nullptr) << action << " without a friend asks nothing";
  }
  EXPECT_EQ(sent.size(), sentBefore);
}

}  // namespace
