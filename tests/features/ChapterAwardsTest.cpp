// The chapter's medal and story awards and the contract scenes over their
// shipped skins: tier states by the (c - 1) x 3 + k rule and a claim, the
// story entries of a gift and their slots, chapter 21, the princess panel's
// claim leading to the princess's scene, scenes waiting their turn, and the
// princess strip cut into eight frames.
#include "core/QXFunctionScope.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "features/adventure/screens/PrincessBitmapClip.h"
#include "features/adventure/screens/QXChapterMedalAwardComponent.h"
#include "features/adventure/screens/QXIndenturePanelComponent.h"
#include "features/adventure/screens/QXStoryAwardsComponent.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "ui/QXToolTip.h"
#include "tests/features/AdventureScreenFixture.h"

namespace {

using adventuretest::AdventureScreensTest;
using runtime::amf::Value;
using runtime::display::Node;
using AwardKind = QXStoryAwardsComponent::Entry::Kind;

// The content's chapters and a third one without a princess.
const char* kChapters =
    "chapter_id\tname\tdescription\ttips\tpre_chapter_id\tprincess_id\tgift_id\tmedal1_gift_id\tmedal1_num\tmedal2_gift_id\t"
    "medal2_num\tmedal3_gift_id\tmedal3_num\n"
    "1\t迷雾森林\t\t收集三枚奖章可以获得额外奖励\t0\t4\t1\t2\t3\t3\t6\t4\t9\n"
    "2\t湖畔迷雾\t\t\t1\t5\t1\t2\t3\t3\t6\t4\t9\n"
    "3\t无名山谷\t\t\t2\t0\t2\t2\t3\t3\t6\t4\t9\n";

// Sets up the medal popup, the story awards and the contract scenes with one in-memory chapter
// table and file-based tables for the rest. Requests are read from bodies, and notices on the bus
// are noted as short words in heard, so a test can compare their order directly.
class ChapterAwards : public AdventureScreensTest {
 protected:
  ChapterAwards() {
    auto& r = *QXTemplateDataManager::instance();
    // The chapter rows come from kChapters instead of a file, because the tests need chapter 3
    // with princess_id 0.
    r.chapterLoader = std::make_shared<QXTextLoader<QXChapterTemplate>>(tables::TableBytes{kChapters}, nullptr);
    adventuretest::table(r.giftLoader, "gift_info.txt");
    adventuretest::table(r.lootLoader, "loot_info.txt");
    adventuretest::table(r.itemSundryInfoTemplateLoader, "item_sundry_info.txt");
    adventuretest::table(r.princessLoader, "princess_info.txt");
    for (const char* skin : {"ChapterMedalAwardPanel", "AdventureReward", "IndenturePanel", "ToolTipAsset"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile("content/bundles/" + std::string(skin) + ".json"));
    setPreloadRows(
        "ChapterMedalAwardPanel\tChapterMedalAwardPanel.zip\t1\t2\nAdventureReward\tAdventureReward.zip\t1\t2\n"
        "IndenturePanel\tIndenturePanel.zip\t1\t2\nToolTipAsset\tToolTipAsset.zip\t1\t2\n");
    // Shown again as txt_userName in the contract scene.
    account.setUserName("演示玩家");
    bus.registerFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXFunctionId{this, &kSync},
                         [this](const QXFunctionArgs&) { heard.push_back("sync"); });
    bus.registerFunction(QXGlobaldef::REFRESH_MEDAL_AWARD_VIEW, QXFunctionId{this, &kMedals},
                         [this](const QXFunctionArgs&) { heard.push_back("medals"); });
    bus.registerFunction(QXGlobaldef::CLOSE_AWARD_PANEL, QXFunctionId{this, &kClosed},
                         [this](const QXFunctionArgs&) { heard.push_back("closed"); });
  }
  Node* in(std::string_view name) { return uitest::find(stage->parentPopUps(), name); }
  // Takes the centre of the node's own bounds, including their offset, as its art need not start
  // at the origin, and converts it to stage coordinates. The pointer then lands on the node
  // wherever its panel was placed.
  void hover(const Node& node) {
    const auto box = node.bounds(nullptr);
    const auto p = node.localToGlobal({box.x + box.width / 2, box.y + box.height / 2});
    stage->pointerMove(p.x, p.y);
    settle();
  }
  // Falls back to "(no tip)" when no tip is shown or its first line is not a text box, so
  // comparisons fail readably.
  std::string tipLine() {
    auto* line = dynamic_cast<runtime::display::TextBox*>(QXToolTip::getCurrentSubChild("txt_0"));
    return line ? line->text() : "(no tip)";
  }
  void reply(std::int32_t id, Value body) {
    body.set("result", 888);
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    arrive();
  }
  // A tier clip of the medal popup (its award bars hold slots of the same names).
  std::string tierLabel(std::string_view name) {
    // Looks at direct children of the popup's main clip, not at the whole tree. A popup that is
    // closed or has no clip yet gives "(none)".
    auto popup = QXCompomentManager::getComponentById("componentChapterAward");
    auto* c = popup && popup->mainClip() ? dynamic_cast<runtime::display::Clip*>(popup->mainClip()->childByName(name)) : nullptr;
    return c ? std::string(c->currentLabel()) : "(none)";
  }
  std::shared_ptr<QXComponent> contract() { return QXCompomentManager::getComponentById("componentIndenture"); }

  // Used for their addresses alone: three separate objects give three separate listener ids,
  // although they hold the same value.
  static constexpr char kSync = 0, kMedals = 0, kClosed = 0;
  QXFunctionScope bus;
  std::vector<std::string> heard;
};

TEST_F(ChapterAwards, MedalTiersShowTheirStatesAndAReadyOneIsClaimed) {
  // Chapters count from 1 and tiers from 0, so chapter 2 owns indices 3 to 5 and its middle tier
  // is index 4, which holds 1. In the next line index 5 lies past a list of one entry and reads as
  // 0.
  EXPECT_EQ(QXChapterMedalAwardComponent::tierState(Value::array({0, 0, 0, 2, 1, 0}), 2, 1), 1) << "(2 - 1) x 3 + 1";
  EXPECT_EQ(QXChapterMedalAwardComponent::tierState(Value::array({2}), 2, 2), 0) << "missing counts as 0";
  account.chapterAwardStateList = Value::array({2, 1, 0});
  // The 6 in the arguments reaches medal2_num (6) but not medal3_num (9), in line with
  // frame_finish on the second tier and frame_normal on the third.
  QXCoreServices::ui().openComponent("componentChapterAward", "QXChapterMedalAwardComponent", Value::array({1, 6}), true,
                                     "parent");
  arrive();
  EXPECT_EQ(tierLabel("mc_award_0"), "frame_already");
  EXPECT_EQ(tierLabel("mc_award_1"), "frame_ready");
  EXPECT_EQ(label("mc_require_1"), "frame_finish");
  EXPECT_EQ(tierLabel("mc_award_2"), "frame_lack");
  EXPECT_EQ(label("mc_require_2"), "frame_normal");
  EXPECT_EQ(text("txt_value"), "3") << "the first tier's medal count";
  // Tier 1's bar shows gift 2's silver.
  EXPECT_EQ(text("txt_award_times"), "× 300");

  // Each tier has its own btn_award, so the button is taken from this tier's group; a search by
  // name from the stage could find another tier's.
  auto* tier = QXCompomentManager::getComponentById("componentChapterAward")->mainClip()->childByName("mc_award_1")->asGroup();
  // A tier no longer ready (say, claimed elsewhere) takes no claim, whatever the skin still shows.
  account.chapterAwardStateList = Value::array({2, 2, 0});
  // The account changed without a notice, so the skin still offers the claim. That nothing is sent
  // shows the click checks the account's state again and does not trust the label.
  click(*tier->childByName("btn_award"));
  EXPECT_TRUE(bodies.empty());
  account.chapterAwardStateList = Value::array({2, 1, 0});
  click(*tier->childByName("btn_award"));
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].first, 20066);
  // The request counts tiers from 1: mc_award_1 goes out as index 2.
  EXPECT_EQ(bodies[0].second["index"].toInt(), 2);
  EXPECT_EQ(bodies[0].second["chapterId"].toInt(), 1);
  reply(20066, Value::object({{"chapterAwardStateArray", Value::array({2, 2, 0})}, {"gold", 500}}));
  EXPECT_EQ(tierLabel("mc_award_1"), "frame_already");
  // The account sync comes before the medal view's refresh.
  EXPECT_EQ(heard, (std::vector<std::string>{"sync", "medals"}));
  EXPECT_TRUE(QXCompomentManager::hasComponent("componentChapterAward")) << "the popup stays";
}

TEST_F(ChapterAwards, StoryEntriesComeInSlotOrderWithoutZerosAndALaterPairReplacesAnEarlierOne) {
  struct Case {
    const char* what;
    std::int32_t gold, loot, silver;
    const char* sundry;
    std::vector<std::pair<AwardKind, std::int32_t>> expect;  // kind, amount
  };
  // The sundry text is a list of id:count pairs. The loot field is an id and not an amount, so
  // loot 2 yields one item. A pair without its count adds nothing, a repeated id keeps the later
  // count (5, not 2 + 5 = 7), and a count of 0 leaves no entry.
  const Case cases[] = {
      {"every part", 20, 2, 1000, "3001:2,3003:1",
       {{AwardKind::GOLD, 20}, {AwardKind::LOOT, 1}, {AwardKind::SILVER, 1000}, {AwardKind::SUNDRY, 2}, {AwardKind::SUNDRY, 1}}},
      {"silver only", 0, 0, 500, "", {{AwardKind::SILVER, 500}}},
      {"too short", 5, 0, 0, "1:", {{AwardKind::GOLD, 5}}},
      {"the same sundry twice", 0, 0, 0, "3001:2,3001:5", {{AwardKind::SUNDRY, 5}}},
      {"a sundry of none", 0, 0, 0, "3001:0,3003:4", {{AwardKind::SUNDRY, 4}}},
  };
  for (const Case& c : cases) {
    // A fresh gift for each case keeps the fields of one from leaking into the next. entriesOf is
    // static, so no popup has to be open.
    QXGiftTemplate gift;
    gift.award_gift_gold = c.gold;
    gift.award_loot_id = c.loot;
    gift.award_silver = c.silver;
    gift.award_sundry = c.sundry;
    std::vector<std::pair<AwardKind, std::int32_t>> seen;
    for (const auto& e : QXStoryAwardsComponent::entriesOf(gift)) seen.emplace_back(e.kind, e.amount);
    EXPECT_EQ(seen, c.expect) << c.what;
  }
}

TEST_F(ChapterAwards, ChapterTwentyOneOnlyWarnsAndAChapterWithoutPrincessShowsItsAwardsOnly) {
  // Passing true does not open the popup for chapter 21; the player gets two lines of text
  // instead.
  QXStoryAwardsComponent::open(21, true);
  arrive();
  EXPECT_FALSE(QXStoryAwardsComponent::isOpen());
  // Earlier lines may be in the list, so the last two are checked. The assertion also keeps size()
  // - 2 from wrapping around on a shorter list.
  ASSERT_GE(lines().size(), 2u);
  EXPECT_EQ(lines()[lines().size() - 2], "真抱歉，您已经打败了我们");
  EXPECT_EQ(lines().back(), "我们正在准备奖品，敬请期待");

  // Chapter 3: gift 2 (silver only), no princess, not complete.
  QXStoryAwardsComponent::open(3, false);
  arrive();
  ASSERT_TRUE(QXStoryAwardsComponent::isOpen());
  EXPECT_NE(in("mc_propsPic_1"), nullptr);
  EXPECT_EQ(in("mc_princessImg"), nullptr) << "StoryAwardsPanel";
  EXPECT_TRUE(in("mc_propsPic_1")->visible());
  // Gift 2 has a single entry, so one slot is filled. The spare slot stays in the skin and is
  // hidden, which is why it can be dereferenced here.
  EXPECT_FALSE(in("mc_propsPic_2")->visible());
  EXPECT_EQ(text("txt_num"), "×300");
  // The disabled look and the refused click are checked apart, because a greyed button could still
  // pass clicks on.
  EXPECT_FALSE(QXGlobalFunction::isEnabled(*in("btn_getAward")));
  click(*in("btn_getAward"));
  EXPECT_TRUE(bodies.empty()) << "a chapter not complete is not claimed";
  click(*in("btn_close"));
  EXPECT_FALSE(QXStoryAwardsComponent::isOpen());
  // Closing without a claim announces the close and no sync.
  EXPECT_EQ(heard, std::vector<std::string>{"closed"});
  EXPECT_EQ(contract(), nullptr);
}

TEST_F(ChapterAwards, ASundrySlotTipsItsPictureAndNameAndGoldItsText) {
  // Gift 1 fills the four slots with gold, the loot, silver and the first sundry (3001).
  QXStoryAwardsComponent::open(1, true);
  arrive();
  ASSERT_TRUE(QXStoryAwardsComponent::isOpen());
  ASSERT_NE(in("mc_propsPic_4"), nullptr);
  // The first sundry sits in slot 4, as gold, loot and silver come before it.
  hover(*in("mc_propsPic_4"));
  ASSERT_NE(QXToolTip::currentTip(), nullptr);
  EXPECT_EQ(tipLine(), "经验卡");
  EXPECT_NE(QXToolTip::getCurrentSubChild("loader_pic"), nullptr) << "Tip_fruit, with the item picture";
  // Moving straight from one slot to another must replace the tip, not keep the sundry's.
  hover(*in("mc_propsPic_1"));
  ASSERT_NE(QXToolTip::currentTip(), nullptr);
  EXPECT_NE(tipLine(), "经验卡") << "gold gets a text tip of its own";
}

TEST_F(ChapterAwards, APrincessChaptersClaimMarksTheAwardAndLeadsToHerContractScene) {
  QXStoryAwardsComponent::open(1, true);
  arrive();
  ASSERT_NE(in("mc_princessImg"), nullptr) << "PrincessAwardsPanel";
  // Gift 1 has one award more than the panel has slots, so the fifth gets no picture while the
  // four slots are all in use.
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(in("mc_propsPic_" + std::to_string(i))->visible()) << "four of five awards";
  EXPECT_EQ(text("txt_num"), "×20") << "gold first";
  EXPECT_EQ(text("txt_princessName"), "小美人鱼加入了你的队伍");
  EXPECT_EQ(text("txt_prompt"), "收集三枚奖章可以获得额外奖励");
  click(*in("btn_getAward"));
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].first, 20028);
  EXPECT_EQ(bodies[0].second["chapterId"].toInt(), 1);
  reply(20028, Value::object({{"gold", 520}}));
  EXPECT_FALSE(QXStoryAwardsComponent::isOpen());
  // The list is indexed by the chapter id itself, so chapter 1 needs at least two elements.
  ASSERT_GE(QXSession::chapterTotalList().size(), 2u);
  EXPECT_TRUE(QXSession::chapterTotalList()[1]) << "the award-taken flag of chapter 1";
  EXPECT_EQ(heard, (std::vector<std::string>{"sync", "closed"}));
  // reply() has already let one round of work finish; the contract scene that follows the closed
  // popup is given another before it is looked up.
  arrive();
  auto scene = contract();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(text("txt_princessTitle"), "小美人鱼");
  EXPECT_EQ(text("txt_chapterName"), "迷雾森林");
  EXPECT_EQ(text("txt_userName"), "演示玩家");
  EXPECT_TRUE(in("mc_anim")->visible()) << "the opening plays";
  frames(20);
  EXPECT_FALSE(in("mc_anim")->visible()) << "hidden after its last frame";
  // scene still shares ownership of the component here, so the close is judged by a new lookup and
  // not by that pointer.
  click(*in("btn_indenture_close"));
  EXPECT_EQ(contract(), nullptr);
}

// One scene is shown at a time. Closing it runs its callback before the queue moves on, so a scene
// opened from the callback goes ahead of those already waiting: 10001, then 12001 from its
// callback, then 10002, although 10002 was asked for before 12001.
TEST_F(ChapterAwards, ScenesAskedForWhileOneIsShownWaitTheirTurnAndCallbacksChain) {
  adventuretest::table(QXTemplateDataManager::instance()->warriorLoader, "warrior_info.txt");
  // The callbacks write here by reference, so it must outlive the last scene; the final checks
  // confirm that all three have run by then.
  std::vector<std::string> closed;
  QXIndenturePanelComponent::openWarriorMeetIndenture(10001, [&] {
    closed.push_back("meet 10001");
    // As the warrior manager does: the next met warrior from the callback.
    QXIndenturePanelComponent::openWarriorMeetIndenture(12001, [&] { closed.push_back("meet 12001"); });
  });
  arrive();
  QXIndenturePanelComponent::openWarriorFullIndenture(10002, [&] { closed.push_back("full 10002"); });
  arrive();
  // Counts the scenes still to come, without the one on show.
  EXPECT_EQ(QXIndenturePanelComponent::waiting(), 1u);
  EXPECT_EQ(text("txt_warriorName"), "初次相遇：小红帽") << "the shown scene keeps its data";
  EXPECT_EQ(in("mc_anim"), nullptr) << "a meeting has no opening clip";
  click(*in("btn_close"));
  arrive();
  EXPECT_EQ(closed, std::vector<std::string>{"meet 10001"});
  ASSERT_NE(contract(), nullptr) << "the callback's scene is shown";
  // Still 1: 12001 was shown at once and took neither a place in the queue nor 10002's turn.
  EXPECT_EQ(QXIndenturePanelComponent::waiting(), 1u) << "the impression still waits";
  click(*in("btn_close"));
  arrive();
  ASSERT_NE(contract(), nullptr) << "the waiting scene follows";
  EXPECT_NE(in("txt_indentureTitle"), nullptr) << "WarriorIndenturePanel";
  EXPECT_TRUE(in("mc_anim")->visible());
  click(*in("btn_close"));
  // Checked before arrive(), as the clip may already be gone or just hidden; either will do, and
  // the null test has to come first.
  EXPECT_FALSE(in("mc_anim") != nullptr && in("mc_anim")->visible()) << "an early close stops the opening";
  arrive();
  EXPECT_EQ(closed, (std::vector<std::string>{"meet 10001", "meet 12001", "full 10002"}));
  EXPECT_EQ(contract(), nullptr);
  EXPECT_EQ(QXIndenturePanelComponent::waiting(), 0u);
}

// Frames are cut at a fixed width of 100 and not at 808 / 8 = 101: frame 7 covers columns 700 to
// 799 and the last 8 columns belong to no frame.
TEST_F(ChapterAwards, APrincessStripOf808PixelsGivesEightFramesOf100PlayedEvery150Ms) {
  // Each pixel holds its own column, so a frame tells where it was cut.
  constexpr int kWidth = 808, kHeight = 2;
  std::vector<std::uint32_t> pixels;
  // Rows form the outer loop because the pixels are stored row by row. Alpha fills the top byte,
  // so masking with 0xFFFFFF gives the column back.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(x));
  auto strip = std::make_shared<runtime::display::Pixmap>(kWidth, kHeight);
  strip->setPixels(pixels);
  PrincessBitmapClip clip(loop, strip);
  ASSERT_EQ(clip.frames().size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(clip.frames()[i]->width(), 100);
    EXPECT_EQ(clip.frames()[i]->pixels().front() & 0xFFFFFF, 100 * i) << "frame " << i << " starts at " << 100 * i;
  }
  // A clip shows its first frame before play() is called.
  EXPECT_EQ(clip.pixmap(), clip.frames()[0]);
  clip.play();
  // Advances the clock and tells which frame is on show by comparing pointers, so the clip must
  // show the cut frames themselves and not copies. It gives -1 when none matches.
  const auto shownAfter = [&](double ms) {
    loop.advance(ms);
    settle();
    for (std::size_t i = 0; i < 8; ++i)
      if (clip.pixmap() == clip.frames()[i]) return static_cast<int>(i);
    return -1;
  };
  EXPECT_EQ(shownAfter(150), 0) << "the first tick shows frame 0 again";
  EXPECT_EQ(shownAfter(150), 1);
  // Tick n shows frame (n - 1) mod 8. Seven more ticks after the second make nine, and (9 - 1) mod
  // 8 is 0.
  EXPECT_EQ(shownAfter(150 * 7), 0) << "eight ticks later the cycle has come round";
  EXPECT_EQ(shownAfter(150), 1);
  clip.stop();
  // 600 ms would be four ticks if the timer still ran.
  EXPECT_EQ(shownAfter(600), 1) << "stop keeps the frame on show";
  clip.play();
  // Resuming would have shown frame 2 here, so 0 proves the restart.
  EXPECT_EQ(shownAfter(150), 0) << "play starts again from frame 0";
  clip.stop();
  clip.disponse();
  EXPECT_TRUE(clip.frames().empty());
}

}  // namespace
