/*
 * Feeds hand-built bytes to the decoders for tree, member and flower data, then runs the managers
 * and screens on such bytes over the content's tables. The helpers at the top write entries as the
 * decoders read them, with length-prefixed ids and big-endian numbers. In the fixture, login hands
 * its values straight to the manager, while answer goes through the function manager under the
 * protocol number, so a level change takes the path of a server message. Both end in the shared
 * account and knight, which the screens display. Requests going out collect in sent. A rank-up
 * test must log in first, because a rise needs a known level to start from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXTraceGameUi.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/account/screens/QXPersionInfoComponent.h"
#include "features/adventure/KnightBlobs.h"
#include "features/adventure/QXClassInfoManager.h"
#include "features/adventure/QXPopularStarRankInfoMananger.h"
#include "features/adventure/screens/KnightScreenClasses.h"
#include "features/adventure/screens/QXTruthTreeComponent.h"
#include "features/items/QXVowPoolAwardInfoManager.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/zlib.h"
#include "templates/QXTreeRankTemplate.h"
#include "templates/QXTruthTreeTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "tests/support/CaseName.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXGameUi.h"
#include "ui/QXCompomentManager.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::Node;
using runtime::display::TextBox;

// Takes ints so that bytes above 0x7F can stand in braces without a narrowing error. The cast
// keeps the low eight bits, so 0x80 reads back as -128 in a decoder that treats lengths as signed.
std::string raw(std::initializer_list<int> bytes) {
  std::string out;
  for (const int b : bytes) out += static_cast<char>(b);
  return out;
}
std::string zlib(const std::string& bytes) { return runtime::zlib::deflate(bytes); }
// Wraps the bytes as they are. The tree value is sent like this, while the rankings are deflated
// by the caller first.
Value byteArray(const std::string& bytes) { return Value::byteArray(runtime::amf::Bytes(bytes.begin(), bytes.end())); }
std::string be32(std::int32_t v) {
  // Shifting the unsigned copy keeps the sign out of the upper bits, so each part is within 0 to
  // 255: -5 becomes FF FF FF FB.
  const auto u = static_cast<std::uint32_t>(v);
  return raw({int(u >> 24), int((u >> 16) & 0xff), int((u >> 8) & 0xff), int(u & 0xff)});
}
// A ranked entry: length, id bytes, flowers, a second value.
std::string ranked(const std::string& id, std::int32_t flowers) {
  return static_cast<char>(id.size()) + id + be32(flowers) + be32(7);
}
// Entries behind the ranked ones carry no counts, just length and id. Callers put a single 0 byte
// in front of the first one, except after ten ranked entries.
std::string remainder(const std::string& id) { return static_cast<char>(id.size()) + id; }
// A member entry: length, id, rank, lvl (16 bits), score, fight capacity.
std::string knightMember(const std::string& id, int rank, int lvl, std::int32_t score, std::int32_t fight) {
  return static_cast<char>(id.size()) + id + raw({rank >> 8, rank & 0xff, lvl >> 8, lvl & 0xff}) + be32(score) + be32(fight);
}

// Lists the opened leaves by index and stops at ten. A record carries sixteen flags but a level
// has ten leaves, so the last six bits must not show up as leaves.
std::vector<int> openedOf(const std::vector<bool>& flags) {
  std::vector<int> out;
  for (std::size_t i = 0; i < flags.size() && i < 10; ++i)
    if (flags[i]) out.push_back(static_cast<int>(i));
  return out;
}

// ---- the blobs

struct TreeCase {
  const char* name;
  std::string bytes;
  // When false, the reader gives no value at all and the two expectations below are not looked at.
  bool accepted;
  std::int32_t level;
  std::vector<int> opened;
};

// A record is three bytes: a signed level, then sixteen flags with the highest bit first. A0 40 is
// 1010 0000 0100 0000, which opens leaves 0, 2 and 9. The length must be a multiple of three; a
// cut record spoils the whole value, even when a complete one precedes it.
TEST(KnightBlobs, TreeValuesByRecordsTheLastLevelWinning) {
  const TreeCase cases[] = {
      {"three leaves", raw({0x03, 0xA0, 0x40}), true, 3, {0, 2, 9}},
      {"empty", "", true, 0, {}},
      {"two records: the last level, the first record's flags", raw({0x01, 0xFF, 0xC0, 0x05, 0x00, 0x00}), true, 5,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"a negative level byte", raw({0xFF, 0x80, 0x00}), true, -1, {0}},
      {"cut inside a record", raw({0x03, 0xA0}), false, 0, {}},
      {"a record and a cut one", raw({0x03, 0xA0, 0x40, 0x04}), false, 0, {}},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto tree = KnightBlobs::readTree(c.bytes);
    ASSERT_EQ(tree.has_value(), c.accepted);
    if (!tree) continue;
    EXPECT_EQ(tree->level, c.level);
    // The flags of all records are kept one after another: six bytes are two records and 32 flags.
    // Reading from index 0 therefore shows the first record's leaves beside the last record's
    // level.
    EXPECT_EQ(tree->flags.size(), c.bytes.size() / 3 * 16);
    EXPECT_EQ(openedOf(tree->flags), c.opened);
  }
}

// Damage inside the inflated data just ends the list, and the members read so far are kept. A
// stream that does not inflate, or inflates to 1 MB, gives no value. Ids come out as lower-case
// hex, so the byte 61 for "a" is "61".
TEST(KnightBlobs, MemberBlocksEndAtABadLengthOrACutEntry) {
  // With a one-byte id an entry takes 14 bytes: 1 + 1 + 2 + 2 + 4 + 4. Cutting it after 6 leaves
  // length, id, rank and lvl but neither score nor fight capacity, so the entry is dropped whole.
  // The 1 MB of 01 bytes would itself read as such entries, so its refusal comes from the size and
  // not from the content.
  const std::string two = knightMember(raw({0xAB, 0x01}), 3, 12, 900, -5) + knightMember(raw({0x0C}), 4, 1, 0, 77);
  struct Case {
    const char* name;
    std::string zlibBytes;
    bool accepted;
    std::vector<std::string> ids;
  } cases[] = {
      {"two members", zlib(two), true, {"ab01", "0c"}},
      {"a zero length ends the data", zlib(two + raw({0x00}) + knightMember("x", 1, 1, 1, 1)), true, {"ab01", "0c"}},
      {"a negative length ends the data", zlib(knightMember("a", 1, 1, 1, 1) + raw({0x80, 0x01})), true, {"61"}},
      {"a length past the end", zlib(knightMember("a", 1, 1, 1, 1) + raw({0x05, 0x01})), true, {"61"}},
      {"an entry cut in its numbers", zlib(knightMember("a", 1, 1, 1, 1) + knightMember("b", 1, 1, 1, 1).substr(0, 6)), true, {"61"}},
      {"not a zlib stream", two, false, {}},
      {"a 1 MB bomb", zlib(std::string(1 << 20, '\x01')), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto members = KnightBlobs::readMemberBlock(c.zlibBytes);
    ASSERT_EQ(members.has_value(), c.accepted);
    if (!members) continue;
    std::vector<std::string> ids;
    for (const auto& m : *members) ids.push_back(m.hexId);
    EXPECT_EQ(ids, c.ids);
  }
  // The first case above has asserted that this input is accepted, so the result can be
  // dereferenced. The values 12 and -5 show that lvl is read from two bytes and fight capacity as
  // a signed number.
  const auto members = KnightBlobs::readMemberBlock(zlib(two));
  EXPECT_EQ((*members)[0].rank, 3);
  EXPECT_EQ((*members)[0].lvl, 12);
  EXPECT_EQ((*members)[0].score, 900);
  EXPECT_EQ((*members)[0].fightCapacity, -5);
}

// Ranked entries take places from 1 on, but the remainder starts at 11 however few are ranked:
// with three ranked, the second remainder is 10 + 2 = 12. A place of 0 means the own id was not
// found. As the search begins with the ranked entries, an id found in both parts keeps its ranked
// place.
TEST(KnightBlobs, FlowerRankingsFindTheOwnPlaceByItsFirstOccurrence) {
  std::string tenRanked;
  for (int i = 0; i < 10; ++i) tenRanked += ranked(raw({0x10 + i}), 100 - i);
  // Three entries need the 0 byte before a remainder, while the ten above fill the ranked part and
  // let the remainder follow at once.
  const std::string three = ranked(raw({0x01}), 50) + ranked(raw({0x02}), 40) + ranked(raw({0x03}), 30);
  struct Case {
    const char* name;
    std::string zlibBytes;
    std::string own;
    bool accepted;
    std::size_t rankedCount, remainderCount;
    // In the case cut inside the counts the fourth entry has its id but half of its first number.
    // It is dropped, so looking for "04" gives 0 and not 4.
    std::int32_t place;
  } cases[] = {
      {"own id the second remainder", zlib(three + raw({0}) + remainder(raw({0x21})) + remainder(raw({0xBE, 0xEF})) +
                                           remainder(raw({0x23})) + remainder(raw({0x24}))),
       "beef", true, 3, 4, 12},
      {"letter case ignored", zlib(three + raw({0}) + remainder(raw({0xBE, 0xEF}))), "BEEF", true, 3, 1, 11},
      {"ten ranked, then the remainder without a separator", zlib(tenRanked + remainder(raw({0x99}))), "99", true, 10,
       1, 11},
      {"a ranked own id", zlib(three), "02", true, 3, 0, 2},
      {"absent", zlib(three + raw({0}) + remainder(raw({0x21}))), "77", true, 3, 1, 0},
      {"twice: the first occurrence", zlib(ranked(raw({0x05}), 9) + raw({0}) + remainder(raw({0x05}))), "05", true, 1,
       1, 1},
      {"cut inside the counts: no remainder", zlib(three + ranked(raw({0x04}), 1).substr(0, 4)), "04", true, 3, 0, 0},
      {"a negative remainder length ends the data", zlib(three + raw({0, 0xF0, 0x01})), "01", true, 3, 0, 1},
      {"damaged", "\x78\x9c garbage", "01", false, 0, 0, 0},
      {"a 1 MB bomb", zlib(std::string(1 << 20, '\x01')), "01", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto ranking = KnightBlobs::readFlowerRanking(c.zlibBytes, c.own);
    ASSERT_EQ(ranking.has_value(), c.accepted);
    if (!ranking) continue;
    EXPECT_EQ(ranking->rankedHexIds.size(), c.rankedCount);
    // Ids and counts are parallel lists, so a dropped entry must be missing from both.
    EXPECT_EQ(ranking->counts.size(), c.rankedCount);
    EXPECT_EQ(ranking->remainderHexIds.size(), c.remainderCount);
    EXPECT_EQ(ranking->ownPlace, c.place);
  }
}

// ---- the manager and the screens over the content's tables

class Knight : public MainSceneFixture {
 protected:
  // Replaces the shared loaders, sender and screen classes with ones bound to this fixture's own
  // account and managers, so each test starts from the same tables and an empty sent list. The
  // preload rows name the archives written just before them.
  Knight() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.truthTreeLoader, "truth_of_tree.txt");
    table(r.truthTreeRankLoader, "tree_rank.txt");
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    // Captures outgoing requests instead of sending them, which lets a test check both that a
    // click asks and that it stays silent.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    QXForceValuationSystem::install(warriors, account);
    knight.setAccount(&account);
    for (const char* skin : {"TruthTreePanel", "TruthTreeLvlUpPanel", "PersionInfo"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
    setPreloadRows(
        "TruthTreePanel\tTruthTreePanel.zip\t1\t2\nTruthTreeLvlUpPanel\tTruthTreeLvlUpPanel.zip\t1\t2\n"
        "PersionInfo\tPersionInfo.zip\t1\t2\n");
    KnightScreenClasses::registerAll({&account, &knight});
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
  }

  static Value tree(std::string bytes) { return byteArray(bytes); }
  // Honour and tree arrive together, as the cost check needs both. An empty string is a valid tree
  // of level 0 without leaves.
  void login(std::string treeBytes, std::int32_t honour) {
    knight.onRecvLoginInfo(Value::object({{"today", 9}, {"honourPoint", honour}, {"truthOfTree", tree(treeBytes)}}));
    settle();
  }
  // The default result 888 is the accepted one. With another number the whole answer is to be
  // ignored, honour included.
  void answer(std::string treeBytes, std::int32_t honour, std::int32_t result = 888) {
    QXFunctionManager::instance().executeFunction(
        std::to_string(QXDownwardProtocol::ADD_TREE_POINT),
        Value::object({{"result", result}, {"honourPoint", honour}, {"truthOfTree", tree(treeBytes)}}));
    settle();
  }
  // The pointer does not own the screen, so a test that closes and reopens it has to fetch it
  // again. The cast gives null when no such screen is open, hence the check in the callers.
  QXTruthTreeComponent* openTree() {
    QXCompomentManager::open(ComponentType::COMPONENT_TRUTH_TREE, *QXComponentClasses::instance().find("QXTruthTreeComponent"));
    settle();
    return dynamic_cast<QXTruthTreeComponent*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_TRUTH_TREE).get());
  }
  static bool rankUpOpen() { return QXCompomentManager::hasComponent(ComponentType::COMPONENT_TRUTH_TREE_LVLUP); }
  // This overload hides the base fixture's click, so the inner call must name UiFixture.
  void click(QXComponent& screen, const std::string& leaf, std::string_view button) {
    Node* control = uitest::find(*uitest::find(*screen.mainClip(), leaf), button);
    // An ASSERT leaves this helper alone, not the calling test, so the message names the leaf and
    // button that were missing.
    ASSERT_NE(control, nullptr) << leaf << "/" << button;
    UiFixture::click(*control);
    settle();
  }

  QXWarriorInfoManager warriors;
  QXClassInfoManager knight;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// Three parts add up for a kind: the ranks reached, all ten leaves of every lower level, and the
// opened leaves of the current one. A leaf is worth its base times the level. For kind 8 at level
// 3 the ranks give 9600 + 19200 = 28800 and the lower leaves 3000 x (1 + 2) = 9000. Leaf 9 of
// level 3 adds 500 x 3 = 1500 to kind 10, which already has 1500 from below.
TEST_F(Knight, BonusSumsCountRanksLowerLeavesAndOpenedLeaves) {
  struct Case {
    const char* name;
    std::string tree;
    std::map<int, std::int32_t> sums;  // kinds not named are 0
  } cases[] = {
      {"level 0", "", {}},
      // Level 1: no rank bonus, only leaves 0 (kind 1) and 7 (kind 8) opened.
      {"level 1, two leaves", raw({0x01, 0x81, 0x00}), {{1, 500}, {8, 3000}}},
      // Level 3: ranks 2 and 3, all twenty leaves of levels 1 and 2 (x1 + x2 = x3), leaf 9 of level 3.
      {"level 3, one leaf",
       raw({0x03, 0x00, 0x40}),
       {{8, 28800 + 9000}, {2, 28800 + 9000}, {3, 28800 + 9000}, {6, 320 + 960}, {7, 320 + 1500},
        {1, 1500}, {4, 1500}, {5, 1500}, {9, 1500}, {10, 1500 + 1500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    login(c.tree, 0);
    const QXTreeBonuses& sums = knight.getTruthTreeProperties();
    // Kinds count from 1 and index the sums directly, so all ten are checked, including those
    // expected to stay 0.
    for (int kind = 1; kind <= 10; ++kind) {
      const auto want = c.sums.count(kind) ? c.sums.at(kind) : 0;
      EXPECT_EQ(sums[static_cast<std::size_t>(kind)], want) << "kind " << kind;
    }
  }
  // The display list: one entry a kind in kind order, placed in 8, 2, 3, 7, 4, 1, 5, 6, 9, 10.
  const auto list = knight.getLeavesData();
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list[7].type, 8);
  EXPECT_EQ(list[7].index, 0);
  EXPECT_EQ(list[7].propertyName, "攻击加成");
  EXPECT_EQ(list[0].index, 5);
  EXPECT_EQ(list[9].index, 9);
}

// The sums are asked for between the changes on purpose, so that a stale cache would be caught.
TEST_F(Knight, TheCachedSumsFollowEveryDecodedTree) {
  login(raw({0x01, 0x80, 0x00}), 0);
  EXPECT_EQ(knight.getTruthTreeProperties()[1], 500);
  answer(raw({0x01, 0xC0, 0x00}), 0);  // leaf 1 (kind 2) opened too
  EXPECT_EQ(knight.getTruthTreeProperties()[2], 3000);
  // Writes to the account directly, past the manager. The level stays 1, so leaf 0's 500 has to
  // vanish on account of the flags alone.
  account.truthTreeLeaves.assign(16, false);  // a change by another writer is seen too
  EXPECT_EQ(knight.getTruthTreeProperties()[1], 0);
}

// Opening a leaf costs 100 times the level, and honour equal to the cost is enough. FF C0 opens
// leaves 0 to 9 and leaves the last six bits at 0; those are no closed leaves, so nothing is left
// to buy.
TEST_F(Knight, ALeafCanBeOpenedWhenOneIsClosedAndPaidFor) {
  struct Case {
    const char* name;
    std::string tree;
    std::int32_t honour;
    bool can;
  } cases[] = {
      {"all closed, enough", raw({0x01, 0, 0}), 100, true},
      {"all closed, too little", raw({0x01, 0, 0}), 99, false},
      {"all ten opened", raw({0x01, 0xFF, 0xC0}), 5000, false},
      {"only leaf 9 closed", raw({0x01, 0xFF, 0x80}), 100, true},
      {"level 3 costs 300", raw({0x03, 0, 0}), 299, false},
      {"level 0 has no leaves", "", 5000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    login(c.tree, c.honour);
    EXPECT_EQ(knight.canActiveTruthTree(), c.can);
  }
}

// Values are divided by 1000 and trailing zeros dropped: 9600 is "9.6" and 3000 is "3". Kinds 1, 6
// and 10 get the per cent sign here, while 2, 3 and 8 are plain numbers.
TEST_F(Knight, ValueTextsAreThousandthsWithPerCentForTheirKinds) {
  struct Case {
    std::int32_t type, value;
    const char* text;
  } cases[] = {{8, 9600, "9.6"}, {1, 80, "0.08%"}, {2, 0, "0"}, {6, 320, "0.32%"}, {3, 3000, "3"}, {10, 1500, "1.5%"}};
  for (const Case& c : cases) EXPECT_EQ(QXClassInfoManager::valueText(c.type, c.value), c.text) << c.type;
  EXPECT_EQ(QXClassInfoManager::signOf(6), "-");
  EXPECT_EQ(QXClassInfoManager::signOf(8), "+");
}

// The new level is compared with the one held before the answer. From 5 the answers go to 5, 4 and
// 6, and just the last one opens the popup, measured against 4. All three announce completion,
// since each is accepted whether or not the level rises.
TEST_F(Knight, TheRankUpPopupOpensOnlyOnARiseFromAKnownLevel) {
  login(raw({0x05, 0, 0}), 0);
  EXPECT_FALSE(rankUpOpen()) << "a login opens nothing";
  int completes = 0;
  QXFunctionScope listen;
  // The address of this variable is the listener's identity; its value plays no part.
  static const char kId = 0;
  listen.registerFunction(QXClassInfoManager::ADD_TREE_POINT_COMPLETE, QXFunctionId{this, &kId},
                          [&](const QXFunctionArgs&) { ++completes; });
  answer(raw({0x05, 0x80, 0}), 40);
  EXPECT_FALSE(rankUpOpen()) << "same level";
  answer(raw({0x04, 0, 0}), 40);
  EXPECT_FALSE(rankUpOpen()) << "lower level";
  EXPECT_EQ(account.truthTreeLvl, 4);
  answer(raw({0x06, 0, 0}), 10);
  ASSERT_TRUE(rankUpOpen());
  EXPECT_EQ(account.truthTreeLvl, 6);
  EXPECT_EQ(knight.classInfo.honourPoint, 10);
  EXPECT_EQ(completes, 3);
  // Level 6's rank: every bonus with "+", the cool-down's none here; blank rows after its four.
  auto popup = QXCompomentManager::getComponentById(ComponentType::COMPONENT_TRUTH_TREE_LVLUP);
  EXPECT_EQ(text(*popup->mainClip(), "txt_tree_name"), "<b>荣耀</b>");
  EXPECT_EQ(text(*popup->mainClip(), "txt_name_0"), "攻击加成");
  EXPECT_EQ(text(*popup->mainClip(), "txt_property_0"), "+48");
  UiFixture::click(*uitest::find(*popup->mainClip(), "btn_confirm"));
  settle();
  EXPECT_FALSE(rankUpOpen());
  // From level 0 (before any tree) a rise opens nothing; a refused answer changes nothing.
  login("", 0);
  answer(raw({0x02, 0, 0}), 0);
  EXPECT_FALSE(rankUpOpen());
  // A refused answer is dropped whole: neither level 9 nor honour 999 may reach the account.
  answer(raw({0x09, 0, 0}), 999, 2611);
  EXPECT_EQ(account.truthTreeLvl, 2);
  EXPECT_EQ(knight.classInfo.honourPoint, 0);
}

// The answer is accepted but its tree has two bytes instead of three. The two parts are handled
// separately: honour falls to 100, while level 2 and its open leaf stay, so no rise is seen.
TEST_F(Knight, ACutTreeValueIsRefusedAndTheTreeKept) {
  login(raw({0x02, 0x80, 0x00}), 300);
  answer(raw({0x03, 0xA0}), 100);
  EXPECT_EQ(account.truthTreeLvl, 2);
  EXPECT_EQ(openedOf(account.truthTreeLeaves), std::vector<int>{0});
  EXPECT_EQ(knight.classInfo.honourPoint, 100);
  EXPECT_FALSE(rankUpOpen());
}

TEST_F(Knight, WeeklyAwardsSkipTodayAndEmptySlots) {
  knight.classInfo.today = 9;  // slot 2
  // Slot 2 holds a 3 and is skipped because it is today's; slots 1 and 4 hold -1 for empty. Four
  // of the seven remain.
  knight.classInfo.classAwards = {1, -1, 3, 4, -1, 6, 7};
  EXPECT_EQ(knight.classInfo.awardIdList(), (std::vector<std::int32_t>{9001, 9004, 9006, 9007}));
  // Counts round up: 31 members fill ten pages of three and need an eleventh for the last one.
  knight.classInfo.totalSize = 31;
  EXPECT_EQ(knight.classInfo.totalBlockSize(), 2);
  EXPECT_EQ(knight.classInfo.totalPageSize(), 11);
}

// Paging moves curPageIndex, so the calls below depend on their order. Seven members give pages of
// 3, 3 and 1. A step past either end returns nothing and leaves the index where it was.
TEST_F(Knight, MemberBlocksPageByThreeAndLookUpIgnoresLetterCase) {
  std::string seven;
  for (int i = 0; i < 7; ++i) seven += knightMember(raw({0xA0 + i}), i, 1, 0, 0);
  auto block = std::make_shared<QXClassBlockInfo>();
  block->blockIndex = 0;
  ASSERT_TRUE(knight.parseByteArray(zlib(seven), *block));
  EXPECT_EQ(block->curPage()->size(), 3u);
  EXPECT_FALSE(block->prePage().has_value());
  EXPECT_EQ(block->curPageIndex, 0);
  EXPECT_EQ(block->nextPage()->size(), 3u);
  EXPECT_EQ(block->nextPage()->size(), 1u);
  EXPECT_FALSE(block->nextPage().has_value());
  EXPECT_EQ(block->curPageIndex, 2);
  // Block 0 has none before it, which is told by -1.
  EXPECT_EQ(block->preBlockIndex(), -1);
  EXPECT_FALSE(knight.parseByteArray(zlib(std::string(1 << 20, '\x02')), *block));
  EXPECT_EQ(block->blockData.size(), 7u) << "a refused block appends nothing";

  auto later = std::make_shared<QXClassBlockInfo>();
  later->blockIndex = 1;
  // Repeats the id a3, which the first block already holds with rank 3, so the rank found shows
  // which block won.
  knight.parseByteArray(zlib(knightMember(raw({0xA3}), 42, 1, 0, 0)), *later);
  knight.classInfo.blockList = {block, later};
  ASSERT_TRUE(knight.getClassPlayerInfo("A3").has_value());
  EXPECT_EQ(knight.getClassPlayerInfo("A3")->rank, 42) << "the last block holding the id counts";
  EXPECT_FALSE(knight.getClassPlayerInfo("ff").has_value());
}

// Follows one leaf from the click to the redraw. Leaf frames depend on flag and honour: opened is
// frame_added, closed and affordable is frame_normal, closed and too dear is frame_disabled. The
// property and value texts are numbered by display place, not by kind, so place 0 shows kind 8 and
// place 5 shows kind 1.
TEST_F(Knight, TheScreenShowsLeavesRowsAndRankAndOpensAPayableLeaf) {
  login(raw({0x01, 0x80, 0x00}), 150);  // leaf 0 opened; 100 a leaf
  auto* screen = openTree();
  ASSERT_NE(screen, nullptr);
  Node& view = *screen->mainClip();
  EXPECT_EQ(text(view, "txt_honour_point"), "150/10000");
  EXPECT_EQ(frameOf(view, "mc_leaf_0"), "frame_added");
  EXPECT_EQ(frameOf(view, "mc_leaf_1"), "frame_normal");
  EXPECT_EQ(text(view, "txt_property_0"), "<b>攻击加成</b>");
  EXPECT_EQ(text(view, "txt_value_5"), "<b>+0.5%</b>");  // kind 1, leaf 0
  EXPECT_EQ(text(view, "txt_tree_identity"), "初心");
  // Leaf 1 is kind 2 and worth 3000 at level 1, shown as +3.
  EXPECT_EQ(screen->leafTip(1), (std::vector<std::string>{"技能效果之叶·一", "所需荣誉：100", "点击激活", "技能效果:+3"}));

  click(*screen, "mc_leaf_3", "btn_normal");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::ADD_TREE_POINT);
  // The request carries the leaf's index counted from 0, not its kind, which would be 4.
  EXPECT_EQ(sent[0].second["index"].toInt(), 3);

  // 90 is 1001 0000, so leaves 0 and 3 are now open. The remaining 50 is below the cost of 100,
  // which turns the closed leaves to frame_disabled.
  answer(raw({0x01, 0x90, 0x00}), 50);  // the redraw after the answer: too little honour for the rest
  EXPECT_EQ(text(view, "txt_honour_point"), "50/10000");
  EXPECT_EQ(frameOf(view, "mc_leaf_3"), "frame_added");
  EXPECT_EQ(frameOf(view, "mc_leaf_1"), "frame_disabled");
  EXPECT_EQ(text(view, "txt_value_2"), "<b>+0</b>");
  EXPECT_EQ(text(view, "txt_value_4"), "<b>+0.5%</b>") << "leaf 3 is kind 4";
  click(*screen, "mc_leaf_1", "btn_disabled");
  EXPECT_EQ(sent.size(), 1u) << "a leaf the honour cannot pay sends nothing";
}

// The tip is worked out from the current level when asked for, so later logins change it while the
// same screen stays open.
TEST_F(Knight, NextRankTipsAtLevelZeroTheMiddleAndTheTop) {
  login("", 0);
  auto* screen = openTree();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(text(*screen->mainClip(), "txt_tree_identity"), "") << "level 0 has no rank";
  EXPECT_EQ(screen->nextRankTip().front(), "初心") << "the first rank is next";
  // Level 1 to 2: 9.6 of attack, skill and princess skill, 0.32% of cool-down with a minus sign.
  login(raw({0x01, 0, 0}), 0);
  EXPECT_EQ(screen->nextRankTip(), (std::vector<std::string>{"成长", "攻击加成:+9.6", "技能效果:+9.6", "公主技能:+9.6",
                                                             "公主大招:-0.32%", "激活本层全部叶子后晋升"}));
  login(raw({40, 0, 0}), 0);
  EXPECT_EQ(screen->nextRankTip(), std::vector<std::string>{"已达到最高阶位"});
  // Above the table: shown as the top rank, no rank bonus of its own.
  login(raw({45, 0, 0}), 0);
  // Reopened so that the rank text is read from a screen built at level 45. The old pointer must
  // not be used after the close.
  QXCompomentManager::close(ComponentType::COMPONENT_TRUTH_TREE);
  settle();
  screen = openTree();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(text(*screen->mainClip(), "txt_tree_identity"), "星辉30阶");
  EXPECT_EQ(screen->nextRankTip(), std::vector<std::string>{"已达到最高阶位"});
  login(raw({40, 0, 0}), 0);
  // Copies the number, since the next login changes the sums. Equality also shows that levels from
  // 40 on add no lower leaves: counted on, they would raise kind 8 by 3000 times each level.
  const auto atTop = knight.getTruthTreeProperties()[8];
  login(raw({45, 0, 0}), 0);
  EXPECT_EQ(knight.getTruthTreeProperties()[8], atTop);
}

// The limit is exact: at 19 closing the tree takes the info screen with it, at 20 the info screen
// stays.
TEST_F(Knight, ClosingBelowManorLevelTwentyClosesTheOwnInfoToo) {
  for (const std::int32_t level : {19, 20}) {
    SCOPED_TRACE(level);
    account.setManorLvl(level);
    login(raw({0x01, 0, 0}), 0);
    QXCompomentManager::open(ComponentType::COMPONENT_PERSION_INFO,
                             [] { return QXComponent::create<QXPersionInfoComponent>(); });
    auto* screen = openTree();
    ASSERT_NE(screen, nullptr);
    UiFixture::click(*uitest::find(*screen->mainClip(), "btn_close"));
    settle();
    EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_TRUTH_TREE));
    EXPECT_EQ(QXCompomentManager::hasComponent(ComponentType::COMPONENT_PERSION_INFO), level >= 20);
    // At 20 the info screen is still open here, and it has to go so that no screen is carried over
    // from this round.
    QXCompomentManager::close(ComponentType::COMPONENT_PERSION_INFO);
  }
}

// ---- the flower ranking

TEST_F(Knight, RankingPushesKeepEachWeekApart) {
  // Declared before flowers, which is given its address, so it is destroyed after it.
  QXVowPoolAwardInfo pool;
  QXPopularStarRankInfoMananger flowers;
  flowers.setVowPool(&pool);
  // The own place is searched for under this id, so it is set before the first push.
  QXSession::localUserID() = "beef";
  const auto push = [](std::int32_t id, const std::string& data) {
    QXFunctionManager::instance().executeFunction(std::to_string(id),
                                                  Value::object({{"result", 888}, {"data", byteArray(data)}}));
  };
  std::vector<std::string> announced;
  QXFunctionScope listen;
  // Two variables, because listeners are told apart by address: equal values do no harm, a shared
  // variable would give both the same identity.
  static const char kThis = 0, kLast = 0;
  listen.registerFunction(QXPopularStarRankInfoMananger::CLASS_POPULAR_RANK_LIST, QXFunctionId{this, &kThis},
                          [&](const QXFunctionArgs&) { announced.push_back("this"); });
  listen.registerFunction(QXPopularStarRankInfoMananger::CLASS_LAST_WEEK_POPULAR_RANK_LIST, QXFunctionId{this, &kLast},
                          [&](const QXFunctionArgs&) { announced.push_back("last"); });
  push(QXDownwardProtocol::GET_CLASS_FLOWER_RANK,
       zlib(ranked(raw({0x01}), 50) + ranked(raw({0x02}), 40) + ranked(raw({0x03}), 30) + raw({0}) +
            remainder(raw({0x21})) + remainder(raw({0xBE, 0xEF})) + remainder(raw({0x23})) + remainder(raw({0x24}))));
  push(QXDownwardProtocol::GET_LAST_WEEK_CLASS_FLOWER_RANK, zlib(ranked(raw({0xBE, 0xEF}), 9)));
  // Refused data must neither announce a list nor clear the one held, so announced stays at two
  // entries and this week's lists keep their contents.
  push(QXDownwardProtocol::GET_CLASS_FLOWER_RANK, zlib(std::string(1 << 20, '\x01')));  // refused: kept as it was
  EXPECT_EQ(announced, (std::vector<std::string>{"this", "last"}));
  EXPECT_EQ(flowers.thisWeek().popularIds, (std::vector<std::string>{"01", "02", "03"}));
  EXPECT_EQ(flowers.thisWeek().popluarRankCounts, (std::vector<std::int32_t>{50, 40, 30}));
  EXPECT_EQ(flowers.thisWeek().remainderRankList.size(), 4u);
  // Three are ranked and beef is the second remainder: 10 + 2 = 12. Last week it is the sole
  // ranked entry and gets 1, so the two weeks do not mix.
  EXPECT_EQ(flowers.thisWeek().myPopluarNumber, 12);
  EXPECT_FALSE(flowers.thisWeek().popluarRankNames.has_value());
  EXPECT_EQ(flowers.lastWeek().myPopluarNumber, 1);

  pool.vowGold = 3;
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::EXCHANGE_FLOWER),
                                                Value::object({{"result", 888}, {"goldWishCount", 35}}));
  // The count in the answer replaces the old one: 3 becomes 35, not 38.
  EXPECT_EQ(pool.vowGold, 35);
  flowers.onRecvLoginInfo(Value::object({{"isPrivilege", true}}));
  EXPECT_TRUE(flowers.isPrivilege);
}

}  // namespace
