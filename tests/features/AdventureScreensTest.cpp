// The adventure's screens over the shipped skins and tables: the story
// page's page buttons and chapter choice, the chapter map's customs states,
// medals and the checks before a fight in their order, and the tollgate
// popup's gates, award slots and quick battle.
#include "features/adventure/screens/PrincessBitmapClip.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXVersionTemplate.h"
#include "tests/features/AdventureScreenFixture.h"

namespace {

using adventuretest::AdventureScreensTest;
using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::TextBox;

// The rule is a static function of page, flags and highest page, so it is tested without a stage.
// Page 2 shows one button or both depending on the flags, and page 4 of 4 has nothing further
// down.
TEST(AdventurePageRules, PageButtonsFollowTheFlagsSet) {
  using P = QXSingleAdventureSubPanel;
  struct Case {
    std::int32_t page, flags, maxPage;
    bool up, down;
  };
  for (const Case c : {Case{1, 0, 4, false, false}, Case{1, 11, 4, false, true}, Case{2, 12, 4, true, false},
                       Case{2, 23, 4, true, true}, Case{4, 48, 4, true, false}}) {
    const P::PageButtons shown = P::pageButtons(c.page, c.flags, c.maxPage);
    EXPECT_EQ(shown.up, c.up) << c.page << " " << c.flags;
    EXPECT_EQ(shown.down, c.down) << c.page << " " << c.flags;
  }
}

TEST_F(AdventureScreensTest, TheChapterWalkOpensTheChapterDueAndNamesAnAwardNotTaken) {
  // 21 chapters, as shipped.
  std::string rows = "chapter_id\tname\n";
  for (int c = 1; c <= 21; ++c) rows += std::to_string(c) + "\tc\n";
  // Takes the place of the shipped table, so the case for the last chapter depends on the 21 rows
  // built here.
  QXTemplateDataManager::instance()->chapterLoader =
      std::make_shared<QXTextLoader<QXChapterTemplate>>(tables::TableBytes{rows}, [] {});
  // Each chapter has two neighbouring flags, finished and then awarded, at (c - 1) * 2 and the
  // index after it; 21 chapters make 42. With 3 awarded and chapter 4 only finished, flags 0 to 6
  // are set and flag 7 is not.
  const auto flags = [](int finishedAndAwarded, int finishedOnly) {
    std::vector<bool> list(42, false);
    for (int c = 1; c <= finishedAndAwarded; ++c) list[(c - 1) * 2] = list[(c - 1) * 2 + 1] = true;
    if (finishedOnly > 0) list[(finishedOnly - 1) * 2] = true;
    return list;
  };
  struct Case {
    int awarded, finishedOnly, chapter;
    bool line;
  };
  // The walk stops at the first chapter that is not both finished and awarded. An award still
  // waiting in chapter 4 brings the line, a chapter 5 not yet finished does not, and chapter 21,
  // the last one, is chosen without a line even though its award is open.
  for (const Case c : {Case{0, 0, 1, false}, Case{3, 4, 4, true}, Case{4, 0, 5, false}, Case{20, 21, 21, false}}) {
    QXSession::chapterTotalList() = flags(c.awarded, c.finishedOnly);
    const auto choice = QXSingleAdventureSubPanel::chooseChapter();
    EXPECT_EQ(choice.chapter, c.chapter) << c.awarded << " awarded";
    EXPECT_EQ(choice.awardLine, c.line) << c.awarded << " awarded";
  }
  // A table with a header and no rows: the choice falls back to chapter 1.
  QXTemplateDataManager::instance()->chapterLoader =
      std::make_shared<QXTextLoader<QXChapterTemplate>>(tables::TableBytes{"chapter_id\n"}, [] {});
  EXPECT_EQ(QXSingleAdventureSubPanel::chooseChapter().chapter, 1) << "an empty table";
}

TEST_F(AdventureScreensTest, TheChapterMapShowsEachCustomsStateAndTheMedalTotal) {
  openAdventure();
  EXPECT_EQ(label("mc_tollgate_1"), "frame_pass_get_warrior") << "customs 1 rewards warrior 12001";
  EXPECT_EQ(label("mc_tollgate_2"), "frame_battle");
  EXPECT_EQ(label("mc_tollgate_3"), "frame_no_pass");
  // Three customs with three medals each make 9, and customs 1, fully cleared, gives the 3.
  EXPECT_EQ(text("txt_medalNum"), "3/9");
  EXPECT_EQ(label("mc_medalAward"), "frame_normal");
  EXPECT_EQ(label("btn_passChapterAward"), "frame_normal");
  EXPECT_EQ(text("txt_pageField"), "1/1");
  EXPECT_EQ(label("mc_nextBtn"), "frame_disabled");
  EXPECT_EQ(label("mc_previousBtn"), "frame_disabled");
  // Back to the world map and into chapter 1 again: the same total, not twice it.
  click(*uitest::find(stage->parentPopUps(), "btn_back_to_world"));
  EXPECT_EQ(clip("mc_chapter_1")->currentFrame(), 3) << "the player's chapter";
  EXPECT_EQ(clip("mc_chapter_2")->currentFrame(), 2) << "met after the player's chapter: locked";
  click(*uitest::find(stage->parentPopUps(), "mc_chapter_1"));
  EXPECT_EQ(text("txt_medalNum"), "3/9");
}

// A finished chapter past the one chosen on opening, entered from the world
// map: its page reads as the highest, and pages back from there.
TEST_F(AdventureScreensTest, AChapterEnteredFromTheWorldMapIsTheHighestPage) {
  // Index 4 is the finished flag of chapter 3. Chapter 1's own flag is unset, so the walk still
  // opens chapter 1 although a later chapter is finished.
  QXSession::chapterTotalList() = {false, false, false, false, true};
  openAdventure();
  ASSERT_EQ(text("txt_pageField"), "1/1") << "chapter 1 is due";
  click(*uitest::find(stage->parentPopUps(), "btn_back_to_world"));
  click(*uitest::find(stage->parentPopUps(), "mc_chapter_3"));
  EXPECT_EQ(QXSession::currentChapter(), 3);
  EXPECT_EQ(text("txt_pageField"), "3/3");
  EXPECT_EQ(label("mc_nextBtn"), "frame_disabled");
  EXPECT_EQ(label("mc_previousBtn"), "frame_normal");
  click(*clip("mc_previousBtn"));
  // Paging back changes the page shown but not the highest page, so the way forward to page 3
  // opens again.
  EXPECT_EQ(text("txt_pageField"), "2/3");
  EXPECT_EQ(label("mc_nextBtn"), "frame_normal");
}

TEST_F(AdventureScreensTest, ChapterTwosMedalsCountItsFirstMedalAtTheFifthSubTollgate) {
  QXSession::tollgateList() = {true, true, true};
  // Index 3 is customs 4 with 7 sub-tollgates cleared. The flag list above ends at customs 3, so
  // customs 4 has progress but does not count as passed.
  QXSession::smallTollgateList() = Value::array({1, 1, 1, 7});
  // Chapter 1 is finished and awarded, which makes the screen open on chapter 2.
  QXSession::chapterTotalList() = {true, true};
  openAdventure();
  EXPECT_EQ(text("txt_medalNum"), "2/6") << "customs 4 at 7 of 8: two medals; customs 5 none";
  EXPECT_EQ(label("mc_tollgate_4"), "frame_battle") << "its flag is the server's to set";
  EXPECT_EQ(label("mc_tollgate_5"), "frame_no_pass") << "needs the flag of customs 4";
  // Assigning the list tells nobody; the open map reads the new states when the refresh key is
  // executed, without being reopened.
  account.chapterAwardStateList = Value::array({2, 2, 2, 1, 0, 0});
  QXFunctionManager::instance().executeFunction(QXGlobaldef::REFRESH_MEDAL_AWARD_VIEW);
  EXPECT_EQ(label("mc_medalAward"), "frame_finish");
}

TEST_F(AdventureScreensTest, TheChecksBeforeAFightRunInOrderAndTheFirstFailureEndsTheClick) {
  struct Case {
    const char* customs;
    bool open;
    std::int32_t energy;
    bool coolDone;
    std::int32_t level;
    std::string expect;
  };
  // Each row from the second on repairs the condition that stopped the row before and leaves the
  // later ones failing, so the result shows which check runs first. Energy 9 fails and 10 passes,
  // level 1 fails and 2 passes. The first row fails everything on a customs not yet reached and
  // gets no reaction at all.
  const Case cases[] = {
      {"mc_tollgate_3", false, 0, false, 1, "nothing"},
      {"mc_tollgate_2", false, 0, false, 1, "alert"},
      {"mc_tollgate_2", true, 9, false, 1, "line 体力不足，请补充体力后再来挑战"},
      {"mc_tollgate_2", true, 10, false, 1, "line 战斗冷却中，请稍后再来或清除冷却时间"},
      {"mc_tollgate_2", true, 10, true, 1, "line 庄园等级达到2级才能挑战"},
      {"mc_tollgate_2", true, 10, true, 2, "sent 20020 2"},
  };
  openAdventure();
  for (const Case& c : cases) {
    chapterOpen = c.open;
    account.energy = c.energy;
    account.fightCoolStatus = c.coolDone;
    account.manorLvl = c.level;
    sent.clear();
    // Scroll lines stay from one case to the next, so a new line is recognised by the count
    // growing, not by a line being there.
    const std::size_t before = QXScrollMessage::lineCount();
    click(*uitest::find(stage->parentPopUps(), c.customs));
    arrive();
    std::string seen = "nothing";
    // A request outranks a line and a line outranks an alert, so an alert is looked for only when
    // the click produced neither.
    if (!sent.empty()) seen = "sent " + sent.front();
    else if (QXScrollMessage::lineCount() > before) seen = "line " + lines().back();
    else if (auto alert = QXAlert::lastShown()) {
      seen = "alert";
      // Dismissed at once, so that it neither covers the next click nor is taken for the next
      // case's result.
      alert->dismiss();
    }
    EXPECT_EQ(seen, c.expect) << c.customs << " energy " << c.energy;
  }
}

TEST(TollgatePopupRules, AwardSlotsTakeGoldThenTwoSundriesOrThreeSundries) {
  // The counts 1, 2 and 3 differ on purpose: the number in a slot's text tells which sundry filled
  // it.
  const auto award = [](std::int32_t gold, std::int32_t s1, std::int32_t s2, std::int32_t s3) {
    BattleAwardTemplate a;
    a.gold = gold;
    a.sundry_1 = s1, a.sundry_count_1 = 1;
    a.sundry_2 = s2, a.sundry_count_2 = 2;
    a.sundry_3 = s3, a.sundry_count_3 = 3;
    return a;
  };
  const auto texts = [](const BattleAwardTemplate& a) {
    std::string out;
    for (const auto& slot : QXTollgateInfoComponent::awardSlots(a)) out += slot.text + "/" + slot.directory + " ";
    return out;
  };
  // There are at most three slots. Without gold all three sundries fit; gold takes the first slot
  // and pushes out the third sundry; a sundry with id 0 takes no slot, so the next one moves up.
  EXPECT_EQ(texts(award(0, 7, 8, 9)), "×1/itemImages ×2/itemImages ×3/itemImages ");
  EXPECT_EQ(texts(award(5, 7, 8, 9)), "×5/defaultImages ×1/itemImages ×2/itemImages ") << "never sundry 3 with gold";
  EXPECT_EQ(texts(award(0, 0, 8, 0)), "×2/itemImages ") << "sundry 2 with its own count in the first slot";
  EXPECT_EQ(texts(award(0, 0, 0, 0)), "");
}

TEST(TollgatePopupRules, TheFirstShownSubTollgateIsTheFirstNotClearedOrTheLast) {
  // The result is the first sub-tollgate's id plus the number cleared, held at the last id.
  // Starting at 4 with 8 in all: 0 cleared gives 4, 5 give 9, and 8 would give 12 but stop at 11.
  EXPECT_EQ(QXTollgateInfoComponent::firstShownTollgate({4, 4, 0, 1, 8}), 4);
  EXPECT_EQ(QXTollgateInfoComponent::firstShownTollgate({4, 4, 5, 6, 8}), 9);
  EXPECT_EQ(QXTollgateInfoComponent::firstShownTollgate({4, 4, 8, 8, 8}), 11);
}

TEST_F(AdventureScreensTest, ThePopupsGatesQuickBattleAndBegin) {
  // Closes the popup before opening it, so that each call builds it from the new record and the
  // current account instead of meeting one that is already open.
  const auto open = [this](QXTollgateBaseInfo info) {
    QXCompomentManager::close("componentTollgateInfo");
    QXCoreServices::ui().openComponent("componentTollgateInfo", "QXTollgateInfoComponent", Value::array({info.toValue()}),
                                       true, "parent");
    arrive();
  };
  // Customs 4: five of eight cleared.
  open({4, 4, 5, 6, 8});
  // Gates count from 0: with five cleared, 0 to 4 are normal, 5 is the one selected, and 6 is
  // beyond the six unsealed. With eight in all, gate 7 is the last one shown.
  EXPECT_EQ(label("mc_small_gate_0"), "frame_normal");
  EXPECT_EQ(label("mc_small_gate_5"), "frame_able");
  EXPECT_EQ(label("mc_small_gate_6"), "frame_disable");
  EXPECT_TRUE(uitest::find(stage->parentPopUps(), "mc_small_gate_7")->visible());
  EXPECT_EQ(label("mc_auto_gate"), "frame_disabled");
  EXPECT_EQ(text("txt_monsterNum"), "2");
  // A cleared gate offers the quick battle (manor 12 >= 10); a locked one takes no click.
  auto* strip = uitest::find(stage->parentPopUps(), "mc_small_tollgates")->asGroup();
  click(*strip->childByName("mc_small_gate_2")->asGroup()->childByName("btn_tollgate"));
  // Selecting gate 2 moves the "able" frame there and returns gate 5 to normal. The quick battle
  // follows the selection, so it opens now although it was closed for the uncleared gate 5.
  EXPECT_EQ(label("mc_small_gate_2"), "frame_able");
  EXPECT_EQ(label("mc_small_gate_5"), "frame_normal");
  EXPECT_EQ(label("mc_auto_gate"), "frame_normal");
  click(*strip->childByName("mc_small_gate_7")->asGroup()->childByName("btn_tollgate"));
  EXPECT_EQ(label("mc_small_gate_7"), "frame_disable");
  EXPECT_EQ(label("mc_small_gate_2"), "frame_able");
  click(*uitest::find(stage->parentPopUps(), "btn_beginBattle"));
  // Gate 2 counts from the first sub-tollgate, 4, which makes the fight 4 + 2 = 6; the click on
  // locked gate 7 left that choice alone.
  EXPECT_EQ(fights, std::vector<std::int32_t>{6});
  EXPECT_EQ(QXSession::lastTollgateId(), 6);
  // Customs 2 of chapter 1: one gate, the others hidden; cleared: every gate normal, quick battle offered.
  open({2, 2, 1, 1, 1});
  EXPECT_EQ(label("mc_small_gate_0"), "frame_normal");
  EXPECT_FALSE(uitest::find(stage->parentPopUps(), "mc_small_gate_1")->visible());
  EXPECT_EQ(label("mc_auto_gate"), "frame_normal");
  // Set before the popup is opened again, because the label is read from a popup built with this
  // level: 9 is one short of 10.
  account.manorLvl = 9;
  open({2, 2, 1, 1, 1});
  EXPECT_EQ(label("mc_auto_gate"), "frame_disabled") << "below limit_quickly_adventure";
}

TEST_F(AdventureScreensTest, AChapterWithAPrincessPlaysHerStripOnTheAwardButtonAndAChangeStopsIt) {
  auto& r = *QXTemplateDataManager::instance();
  // The fixture does not load the princess tables, so this test adds the princess rows, the
  // directory versions and the image source before any screen asks for them.
  adventuretest::table(r.princessLoader, "princess_info.txt");
  r.directoryVersionLoader = std::make_shared<QXTextLoader<QXDirectoryVersionTemplate>>(
      tables::TableBytes{"id\turl\tversion\nmovie\t\t1\nprincessImage\t\t1\n"}, nullptr);
  r.princessImageSourceLoader = std::make_shared<QXTextLoader<QXPrincessImageSourceTemplate>>(
      tables::TableBytes{"id\turl\tdirVersion\tversion\n6005\tprincessSkills.zip\t\t1\n"}, nullptr);
  writeSkin("princessSkills.zip", testsupport::sourceFile("content/bundles/princessSkills.json"));
  // Chapter 1 without a princess, chapter 2 with princess 5 (assets 6005).
  r.chapterLoader = std::make_shared<QXTextLoader<QXChapterTemplate>>(
      tables::TableBytes{"chapter_id\tname\tpre_chapter_id\tprincess_id\tgift_id\n1\ta\t0\t0\t1\n2\tb\t1\t5\t1\n"},
      nullptr);
  // Chapter 1 is finished and awarded, so the screen opens straight on the chapter with the
  // princess.
  QXSession::chapterTotalList() = {true, true};
  openAdventure();
  // Looked up anew at each use, so that no pointer to a holder from an earlier page is kept.
  const auto holder = [&] { return dynamic_cast<runtime::display::Group*>(clip("mc_princess")); };
  ASSERT_NE(holder(), nullptr);
  ASSERT_EQ(holder()->numChildren(), 1u) << "chapter 2";
  auto* shown = dynamic_cast<PrincessBitmapClip*>(holder()->childAt(0));
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->frames().size(), 8u);
  EXPECT_EQ(shown->frames()[0]->width(), 36) << "strip_princess_image_6005_mc_initiativeSkill";
  // Moves time on by one frame of the strip and returns the picture then shown; two ticks with
  // different pictures mean that it plays.
  const auto tick = [&] {
    loop.advance(PrincessBitmapClip::FRAME_MS);
    settle();
    return shown->pixmap();
  };
  const auto first = tick();
  EXPECT_NE(tick(), first) << "playing";
  // Keeps the clip alive after the page drops it. Without this, reading shown afterwards would
  // touch freed memory, and a new clip could be given the same address and defeat the last
  // comparison.
  const auto keep = holder()->childAt(0)->shared_from_this();
  click(*clip("mc_previousBtn"));
  arrive();
  EXPECT_EQ(holder()->numChildren(), 0u) << "chapter 1";
  // The change of chapter must do more than take the clip off the stage: its frames are released
  // and it has no parent left, even though the test still holds it.
  EXPECT_TRUE(shown->frames().empty()) << "stopped and freed";
  EXPECT_EQ(shown->parent(), nullptr);
  click(*clip("mc_nextBtn"));
  arrive();
  ASSERT_EQ(holder()->numChildren(), 1u) << "chapter 2 again";
  EXPECT_NE(holder()->childAt(0), shown) << "a new clip";
}

}  // namespace
