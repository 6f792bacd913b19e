/*
 * Plays server answers into the handlers registered for them and checks the friend records,
 * screens, scroll lines and function keys that follow. The fixture owns the stores, hands them to
 * the proxy, and gives that proxy to the friend list screen, so a test can look at the same data
 * the code under test writes. Outgoing requests are recorded instead of sent, which lets a test
 * prove that a cached list is not asked for twice. Tests that listen for a key register their
 * handler before the answer that should execute it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "features/account/QXUserInfoManager.h"
#include "features/items/QXLootInfoManager.h"
#include "features/social/friends/QXFriendInfoManager.h"
#include "features/social/friends/QXFriendInfoProxy.h"
#include "features/social/friends/QXInviteContributeProxy.h"
#include "features/social/friends/FriendHead.h"
#include "features/social/screens/QXAddFriendsComponent.h"
#include "features/social/screens/QXFriendListComponent.h"
#include "features/social/screens/SocialScreenClasses.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"
#include "ui/QXScrollMessage.h"

namespace {

using namespace mainscenetest;
using runtime::display::Group;
using runtime::display::Node;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

// The achievements are appended only when given, so a row without them has six elements, not a
// seventh that is undefined.
Value friendRow(const std::string& id, const std::string& name, Value achievements = Value()) {
  std::vector<Value> row{Value(id), Value(name), Value(12), Value(10001), Value(0), Value(800)};
  if (!achievements.isUndefined()) row.push_back(std::move(achievements));
  return Value::array(std::move(row));
}

Value candidate(int i) { return Value::array({Value("c" + std::to_string(i)), Value("候选" + std::to_string(i)), Value(i)}); }

class Friends : public MainSceneFixture {
 protected:
  Friends() {
    auto& r = *QXTemplateDataManager::instance();
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    writeSkin("AddFriend.zip", testsupport::sourceFile("content/bundles/AddFriend.json"));
    writeSkin("FriendListPanel.zip", testsupport::sourceFile("content/bundles/FriendListPanel.json"));
    setScreenRows("AddFriend\tAddFriend.zip\t1\t2\nFriendListPanel\tFriendListPanel.zip\t1\t2\n");
    SocialScreenClasses::registerAll();
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    // Friends are stored under the local user's id, so the lookups by "10001" further down depend
    // on this value.
    QXSession::localUserID() = "10001";
    proxy.setStores({&cache, &users, &loots, &warriors});
    QXFriendListComponent::setProxy(&proxy);
  }
  // Closes the screens while the proxy and the stores are still alive; the members are destroyed
  // only after this body has run.
  ~Friends() override { QXCompomentManager::closeAll(); }
  // Stands in for a server answer: handlers are registered under the message id written as decimal
  // text. Settling afterwards lets the screens catch up before the test reads them.
  void hear(std::int32_t id, const Value& body) {
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    settle();
  }
  std::string lastScroll() const {
    // With no lines the result is an empty string; without that check n - 1 would wrap around, as
    // n is unsigned.
    const std::size_t n = QXScrollMessage::lineCount();
    return n == 0 ? std::string() : QXScrollMessage::lineAt(n - 1)->text;
  }
  // Gives an empty result both when no list is held and when the list has no rows, so it can't
  // tell the two apart.
  std::vector<std::string> friendIds() const {
    std::vector<std::string> ids;
    if (friends.getFriends())
      for (const auto& row : *friends.getFriends()) ids.push_back(row.id);
    return ids;
  }

  // The proxy is given the addresses of these four stores. They are declared before it, so it is
  // destroyed before them.
  QXFriendInfoManager cache;
  QXUserInfoManager users;
  QXLootInfoManager loots;
  QXWarriorInfoManager warriors;
  QXFriendInfoProxy proxy;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

TEST_F(Friends, RowsAddAndDeleteByTheirRules) {
  hear(Down::SHOW_USER_FRIEND_LIST,
       Value::object({{"friendArr", Value::array({friendRow("a", "甲", Value::byteArray({0, 3, 0xFF, 0xFF})), friendRow("b", "乙")})}}));
  ASSERT_EQ(friendIds(), (std::vector<std::string>{"a", "b"}));
  // Two bytes make one value, high byte first: 0, 3 is 3, and 0xFF, 0xFF is 0xFFFF, which is -1
  // when signed.
  EXPECT_EQ((*friends.getFriends())[0].achievementList, (std::vector<std::int32_t>{3, -1})) << "signed 16-bit values";
  EXPECT_TRUE((*friends.getFriends())[1].achievementList.empty()) << "no blob, no achievements";
  EXPECT_EQ((*friends.getFriends())[0].fightCapability, 800);

  int updates = 0;
  // Declared after the counter its handler captures by reference, so the counter outlives the
  // scope.
  QXFunctionScope scope;
  // Only the address of key matters, not its value: together with this it identifies the
  // registration.
  const char key = 0;
  scope.registerFunction(QXGlobaldef::UPDATE_FRIEND_LIST, QXFunctionId{this, &key}, [&](const QXFunctionArgs&) { ++updates; });
  hear(Down::ADD_USER_FRIEND, Value::object({{"state", true}, {"addFriendProp", Value::array({friendRow("a", "甲"), friendRow("c", "丙")})}}));
  EXPECT_EQ(friendIds(), (std::vector<std::string>{"a", "b", "c"})) << "a friend already held is not added twice";
  EXPECT_EQ(lastScroll(), "添加好友成功");
  EXPECT_EQ(updates, 1);
  // A refused answer may still carry a row; "d" must not be added because state is false.
  hear(Down::ADD_USER_FRIEND, Value::object({{"state", false}, {"addFriendProp", Value::array({friendRow("d", "丁")})}}));
  EXPECT_EQ(friendIds().size(), 3u);
  hear(Down::DELETE_USER_FRIEND, Value::object({{"state", true}, {"delUserId", "zz"}}));
  EXPECT_EQ(updates, 1) << "an unknown id executes no key";
  hear(Down::DELETE_USER_FRIEND, Value::object({{"state", true}, {"delUserId", "b"}}));
  EXPECT_EQ(friendIds(), (std::vector<std::string>{"a", "c"}));
  hear(Down::SHOW_USER_FRIEND_LIST, Value::object({}));
  EXPECT_TRUE(friendIds().empty()) << "a list without friendArr empties the list";
  // The two updates are the accepted add and the removal of "b". The refused add, the unknown id
  // and the emptied list add nothing.
  EXPECT_EQ(updates, 2) << "and executes no key";
}

TEST_F(Friends, AddFriendsShowsTheRowsItHasAndAddsOnlyThose) {
  // The screen has eight places: ten candidates overflow it, three leave five places hidden, and
  // none hides them all. Each round ends with the screen closed, so the next answer has to open it
  // anew.
  for (const auto& [count, shown] : {std::pair{10, 8}, std::pair{3, 3}, std::pair{0, 0}}) {
    std::vector<Value> rows;
    for (int i = 0; i < count; ++i) rows.push_back(candidate(i));
    hear(Down::SHOW_CAN_ADD_USER_LIST, Value::object({{"canAddFriendList", Value::array(std::move(rows))}}));
    auto screen = std::dynamic_pointer_cast<QXAddFriendsComponent>(QXCompomentManager::getComponentById(QXAddFriendsComponent::ID));
    ASSERT_TRUE(screen && screen->mainClip()) << count;
    EXPECT_EQ(screen->addAllList().size(), static_cast<std::size_t>(shown));
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(uitest::find(*screen->mainClip(), "mc_item_" + std::to_string(i))->visible(), i < shown) << count << " " << i;
    if (count == 3) {
      // candidate() uses its index as the level, so the third row, index 2, shows "2".
      EXPECT_EQ(text(*uitest::find(*screen->mainClip(), "mc_item_2"), "txt_level"), "2");
      // The button is searched for inside mc_item_1, which makes it that row's own. One choice is
      // still sent as an array, here with "c1" alone.
      click(*uitest::find(*uitest::find(*screen->mainClip(), "mc_item_1"), "btn_add_friend"));
      ASSERT_FALSE(sent.empty());
      EXPECT_EQ(sent.back().second["addUserId"].size(), 1u);
      EXPECT_EQ(sent.back().second["addUserId"].at(0).toText(), "c1");
    } else {
      click(*uitest::find(*screen->mainClip(), "btn_add_all"));
      ASSERT_FALSE(sent.empty());
      const Value& ids = sent.back().second["addUserId"];
      ASSERT_EQ(ids.size(), static_cast<std::size_t>(shown)) << "the shown ids only, an empty list sent all the same";
      // This branch runs for 10 and 0 candidates only, so shown is 8 or 0. With 8 the last id is
      // "c7", and "c8" and "c9" are left out; with 0 there is no element to read.
      if (shown > 0) {
        EXPECT_EQ(ids.at(7).toText(), "c7");
      }
    }
    EXPECT_FALSE(QXCompomentManager::hasComponent(QXAddFriendsComponent::ID)) << "a choice closes the screen";
  }
}

TEST_F(Friends, PlatformFriendsSortAndLookUpTheLastRow) {
  std::vector<std::shared_ptr<QXFriendBaseInfo>> finished;
  QXFunctionScope scope;
  const char key = 0;
  scope.registerFunction(QXGlobaldef::FRIENDS_INFO_FINISH, QXFunctionId{this, &key}, [&](const QXFunctionArgs& args) {
    finished = args.get<QXFriendInfoManager::Rows>(0);
  });
  proxy.requestFriendsInfo();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, Up::FRIENDS_INFO);
  const auto entry = [](const char* id, const char* name, int lv, int fc) {
    return Value::object({{"userId", id}, {"name", name}, {"mu", ""}, {"lv", lv}, {"fc", fc}, {"rg", 0}});
  };
  hear(Down::FRIENDS_INFO, Value::object({{"friendList", Value::array({entry("1", "甲", 30, 900), entry("2", "乙", 45, 800),
                                                                      entry("3", "丙", 45, 1200), entry("3", "丙二", 10, 5)})}}));
  ASSERT_EQ(finished.size(), 4u);
  std::vector<std::pair<int, int>> order;
  for (const auto& row : finished) order.emplace_back(row->lvl, row->fightCapacity);
  // Higher level first, then higher fight capacity among equals: the 1200 row precedes the 800 row
  // at level 45, while 900 at level 30 comes after both.
  EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{45, 1200}, {45, 800}, {30, 900}, {10, 5}}));
  // Both rows with id "3" stay in the list, and the lookup takes the later one. "丙二" is last both
  // as sent and after sorting.
  EXPECT_EQ(cache.getFriendNameById("10001", "3"), "丙二") << "the last row of an id";
  // A known friend without a picture gives an empty string; an unknown id, as in the name lookup
  // below, gives no value at all.
  EXPECT_EQ(cache.getFriendFigureUrlById("10001", "3"), "");
  EXPECT_EQ(cache.getFriendNameById("10001", "9"), std::nullopt);
  EXPECT_EQ(cache.getFriendNameById("other", "3"), std::nullopt) << "only the local user has a list";
}

TEST_F(Friends, DetailFillsTheVisitedRecord) {
  // Two packed fields are decoded here. achievementData is signed 16-bit, high byte first: 0xFFFE
  // is -2 and 0x0007 is 7. truthOfTree comes in groups of three bytes, a level followed by 16 leaf
  // bits: 1 with 0xFF00, then 4 with 0x8001. The closing 9 starts a group that is never completed.
  const Value detail = Value::object(
      {{"userId", "20001"}, {"rechargeGold", 0}, {"manorLvl", 18}, {"castleDecorSlotCount", 3}, {"lootSlotCount", 2},
       {"innSlotCount", 4}, {"fightCapacity", 2500}, {"achievementData", Value::byteArray({0xFF, 0xFE, 0, 7})},
       {"achievementTitleId", 9}, {"truthOfTree", Value::byteArray({1, 0xFF, 0x00, 4, 0x80, 0x01, 9})},
       {"loots", Value::array({Value::object({{"lootId", 2}, {"lvl", 1}})})}, {"statuary", Value::array({})},
       {"guests", Value::array({})}});
  bool complete = false;
  QXFunctionScope scope;
  const char key = 0;
  scope.registerFunction(QXFriendInfoProxy::FRIEND_DETAIL_INFO_COMPLETE, QXFunctionId{this, &key},
                         [&](const QXFunctionArgs&) { complete = true; });
  hear(Down::FRIEND_INFO, detail);
  const QXUserInfo& visited = users.friendInfo();
  EXPECT_TRUE(complete);
  EXPECT_EQ(visited.userId, "20001");
  EXPECT_EQ(visited.manorLvl, 18);
  // Filled from innSlotCount in the answer, despite the different name; the castle and loot slot
  // counts are 3 and 2.
  EXPECT_EQ(visited.citySlotCount, 4);
  EXPECT_EQ(visited.fightCapability(), 2500);
  ASSERT_TRUE(visited.achievementList.has_value());
  EXPECT_EQ(*visited.achievementList, (std::vector<std::int32_t>{-2, 7})) << "signed 16-bit values";
  ASSERT_EQ(visited.truthTreeLeaves.size(), 32u) << "two whole groups; the lone last byte is ignored";
  EXPECT_EQ(visited.truthTreeLvl, 4) << "the level of the second group";
  // The first group's bits 0xFF00 set leaves 0 to 7 and clear 8 to 15. The second's 0x8001 sets
  // only 16 and 31.
  EXPECT_TRUE(visited.truthTreeLeaves[0]);
  EXPECT_FALSE(visited.truthTreeLeaves[8]);
  EXPECT_TRUE(visited.truthTreeLeaves[16]) << "most significant bit first";
  EXPECT_TRUE(visited.truthTreeLeaves[31]);
  // The visited player's loots go to the loot store, apart from the user record checked above.
  EXPECT_EQ(loots.friendLoots().size(), 1u);
}

TEST_F(Friends, CreditsListOnceUpdateByPushAndKeepUnknownPlayers) {
  QXInviteContributeProxy credits;
  // Names "a" and "b" for the local user, so that "x" in the answer is the one player without a
  // known name.
  cache.addFriendInfoList("10001", {std::make_shared<QXFriendBaseInfo>(QXFriendBaseInfo{.friendId = "a", .friendName = "甲", .headAssetUrl = {}}),
                                    std::make_shared<QXFriendBaseInfo>(QXFriendBaseInfo{.friendId = "b", .friendName = "乙", .headAssetUrl = {}})});
  int lists = 0;
  QXFunctionScope scope;
  const char key = 0;
  scope.registerFunction(QXInviteContributeProxy::GET_CREDIT_INFO_LIST_COMPLETE, QXFunctionId{this, &key},
                         [&](const QXFunctionArgs&) { ++lists; });
  credits.getCreditInfoList();
  ASSERT_EQ(sent.size(), 1u);
  const auto row = [](const char* id, int credit) { return Value::object({{"contribution", credit}, {"accepterIdStr", id}}); };
  // "b" appears twice on purpose: both records are kept, and the later push has to reach both.
  hear(Down::INVITER_RELATION_LIST, Value::object({{"list", Value::array({row("a", 5), row("b", 7), row("x", 1), row("b", 2)})}}));
  ASSERT_EQ(credits.infoList().size(), 4u) << "an unknown player no longer ends the list";
  EXPECT_EQ(credits.infoList()[2].playerName, "x") << "the id stands in for the name";
  EXPECT_EQ(credits.infoList()[3].playerName, "乙");
  // The list is held by now, so the call completes from memory. The key has then been executed
  // twice, once for the answer and once here, with a single request sent.
  credits.getCreditInfoList();
  EXPECT_EQ(sent.size(), 1u) << "asked once";
  EXPECT_EQ(lists, 2);
  // An id already in the list is updated in place, so the size stays 4 while both "b" records, 7
  // and 2, become 30.
  hear(Down::TO_CONTRIBUTION, Value::object({{"obj", row("b", 30)}, {"tinyUrl", "http://h/b.png"}, {"name", "<b>乙</b>"}}));
  EXPECT_EQ(credits.infoList().size(), 4u);
  EXPECT_EQ(credits.infoList()[1].credit, 30) << "every record of the id";
  EXPECT_EQ(credits.infoList()[3].credit, 30);
  EXPECT_EQ(lastScroll(), "<b>乙</b>为你贡献了30点积分");
  // An id not yet held is appended, taking the list from 4 to 5. The picture address is left out
  // here, and the scroll line still appears.
  hear(Down::TO_CONTRIBUTION, Value::object({{"obj", row("n", 3)}, {"name", "新人"}}));
  EXPECT_EQ(credits.infoList().size(), 5u);
  EXPECT_EQ(lastScroll(), "新人为你贡献了3点积分");
}

TEST(FriendHeads, OnlyPicturesOverHttpLoad) {
  // An address passes with an http or https scheme, a host, no blank, and a path ending in a
  // picture extension. Case does not matter, and what follows "?" or "#" is not part of the path.
  // Only the last extension counts, so "a.png.exe" is refused.
  const std::pair<const char*, bool> cases[] = {
      {"http://cdn.example/h/1.png", true},      {"https://cdn.example/a.JPG?v=2", true},
      {"https://cdn.example/a.jpeg#x", true},     {"http://cdn.example/b.gif", true},
      {"ftp://cdn.example/a.png", false},         {"file:///etc/a.png", false},
      {"https://cdn.example/a.svg", false},       {"https://cdn.example/a.png.exe", false},
      {"javascript:alert(1).png", false},         {"https://cdn.example/a b.png", false},
      {"http:///a.png", false},                   {"", false}};
  for (const auto& [url, accepted] : cases) EXPECT_EQ(FriendHead::isAcceptedUrl(url), accepted) << url;
}

TEST_F(Friends, FriendListSearchesByNameAndAsksWhenTheCacheIsEmpty) {
  QXCompomentManager::open<QXFriendListComponent>(QXFriendListComponent::ID);
  settle();
  auto screen = std::dynamic_pointer_cast<QXFriendListComponent>(QXCompomentManager::getComponentById(QXFriendListComponent::ID));
  ASSERT_TRUE(screen && screen->list());
  ASSERT_EQ(sent.size(), 1u) << "no cached list: one request";
  EXPECT_EQ(sent[0].first, Up::FRIENDS_INFO);
  EXPECT_TRUE(screen->list()->rows().empty());
  const auto entry = [](const char* id, const char* name, int lv) {
    return Value::object({{"userId", id}, {"name", name}, {"mu", "ftp://x/a.png"}, {"lv", lv}, {"fc", 1}, {"rg", 0}});
  };
  // Sorted by level, the rows become "xaby" (9), "Ab" (7), "ab" (5) and "b" (1). The search
  // results and the row clicked later both follow this order, not the order sent.
  hear(Down::FRIENDS_INFO, Value::object({{"friendList", Value::array({entry("1", "ab", 5), entry("2", "xaby", 9), entry("3", "Ab", 7),
                                                                      entry("4", "b", 1)})}}));
  ASSERT_EQ(screen->list()->rows().size(), 4u) << "the answer fills the open list";
  auto* input = dynamic_cast<runtime::display::TextBox*>(uitest::find(*screen->mainClip(), "txt_inputName"));
  ASSERT_NE(input, nullptr);
  // The field is clicked first so that the typed text goes to it. Typing alone narrows the list,
  // before the search button is pressed.
  click(*input);
  stage->textInput("ab");
  std::vector<std::string> names;
  for (const auto& row : screen->list()->rows()) names.push_back(*row->friendName);
  EXPECT_EQ(names, (std::vector<std::string>{"xaby", "ab"})) << "substring, case-sensitive, in source order";
  click(*uitest::find(*screen->mainClip(), "btn_searchFriend"));
  ASSERT_EQ(screen->list()->rows().size(), 1u);
  EXPECT_EQ(*screen->list()->rows()[0]->friendName, "ab") << "the button searches exactly";
  click(*input);
  // Two key presses remove the two letters typed, which leaves the field empty and lifts the
  // filter.
  stage->keyDown(8);
  stage->keyDown(8);
  settle();
  EXPECT_EQ(screen->list()->rows().size(), 4u) << "an empty text shows all";

  std::shared_ptr<QXFriendBaseInfo> chosen;
  QXFunctionScope scope;
  const char key = 0;
  scope.registerFunction(QXGlobaldef::FRIEND_INFO_SELECTED, QXFunctionId{this, &key}, [&](const QXFunctionArgs& args) {
    chosen = args.get<std::shared_ptr<QXFriendBaseInfo>>(0);
  });
  // Items count from 0, so this is the second row by level, "Ab" with id "3". Choosing it hands
  // over the record and closes the screen.
  click(*uitest::find(*screen->mainClip(), "mc_list_item_1"));
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->friendId, "3") << "rows keep the proxy's order, level first";
  EXPECT_FALSE(QXCompomentManager::hasComponent(QXFriendListComponent::ID));
  // Opens a new screen over the filled cache; the one request counted is still the one from the
  // first opening.
  QXCompomentManager::open<QXFriendListComponent>(QXFriendListComponent::ID);
  settle();
  EXPECT_EQ(sent.size(), 1u) << "a cached list is not asked for again";
}

}  // namespace
