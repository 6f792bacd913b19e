// The adventure's screens over the shipped skins and tables: the story
// page's page buttons and chapter choice, the chapter map's customs states,
// medals and the checks before a fight in their order, and the tollgate
// popup's gates, award slots and quick battle.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "battle/module/QXSendFightKeyInfo.h"
#include "core/QXCountDownTimer.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXCoreServices.h"
#include "core/QXSession.h"
#include "data/QXLocalMessage.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXAdventureInfoManager.h"
#include "features/adventure/QXAdventureProxy.h"
#include "features/adventure/QXTollgateBaseInfo.h"
#include "features/adventure/screens/AdventureScreenClasses.h"
#include "features/adventure/screens/QXChapterMapLogic.h"
#include "features/adventure/screens/QXSingleAdventureSubPanel.h"
#include "features/adventure/screens/QXTollgateInfoComponent.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/BattleAwardTemplate.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXMapSourceTemplate.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXWarriorSkinTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/QXWorldMapChapterTemplate.h"
#include "tests/support/SourceFile.h"
#include "tests/support/TestFormulas.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"
#include "core/QXTraceGameUi.h"
#include "ui/QXScrollMessage.h"

namespace {

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::TextBox;

template <class Row>
void table(std::shared_ptr<QXTextLoader<Row>>& field, const std::string& file) {
  field = std::make_shared<QXTextLoader<Row>>(
      tables::TableBytes{testsupport::sourceFile("content/rsc/settings/base_data/" + file)}, [] {}, true,
      [](const std::string& error) { ADD_FAILURE() << error; });
}

class AdventureScreensTest : public uitest::UiFixture {
 protected:
  AdventureScreensTest() {
    QXCountDownTimer::init(loop);
    QXCoreServices::installLoop(&loop);
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    auto& r = *QXTemplateDataManager::instance();
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    QXCoreServices::installTexts([](std::string_view key) {
      const auto row = QXTemplateDataManager::instance()->localMessageLoader->getValue(key);
      return row && row->messageValue ? *row->messageValue : std::string(key);
    });
    table(r.tollgateLoader, "tollgate_info.txt");
    table(r.chapterLoader, "chapter_info.txt");
    table(r.worldMapChapterLoader, "worldmap_chapter_info.txt");
    table(r.battleAwardLoader, "battle_award_info.txt");
    table(r.tollgateMonsterLoader, "tollgate_monster_born.txt");
    table(r.warriorLoader, "warrior_info.txt");
    writeSkin("AdventureMainPanel.zip", testsupport::sourceFile("content/bundles/AdventureMainPanel.json"));
    writeSkin("adventure.zip", testsupport::sourceFile("content/bundles/adventure.json"));
    writeSkin("alert.zip", testsupport::sourceFile("content/bundles/alert.json"));
    setPreloadRows("AdventureMainPanel\tAdventureMainPanel.zip\t1\t2\nadventure\tadventure.zip\t1\t2\nalert\talert.zip\t1\t2\n");
    testsupport::loadContentFormulas(files_);
    settle();
    QXScrollMessage::init(*stage);
    account.energy = 56;
    account.maxEnergy = 240;
    account.manorLvl = 12;
    account.buyEnergyPrice = 20;
    account.setGold(500);
    AdventureServices services;
    services.account = &account;
    services.proxy = &proxy;
    services.sendFightKey = [this](const QXSendFightKeyInfo& request) { fights.push_back(request.tollgateId); };
    services.chapterOpen = [this](std::int32_t) { return chapterOpen; };
    services.chapterUpdate = [](std::int32_t) { return std::optional<double>(); };
    AdventureScreenClasses::registerAll(services);
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) {
      sent.push_back(std::to_string(id) + (body.has("custom_Id") ? " " + body["custom_Id"].toText() : ""));
    });
    // Customs 1 passed with its one sub-tollgate.
    QXSession::tollgateList() = {true};
    QXSession::smallTollgateList() = Value::array({1});
    QXSession::chapterTotalList() = {};
  }
  ~AdventureScreensTest() override {
    QXPlayerWaitWin::close();
    QXCompomentManager::closeAll();
    settle();
    BattlePanelRequests::setSender({});
    for (const auto& countdown : QXCountDownTimer::runningObjects()) countdown->closeNotCall();
  }

  void openAdventure() {
    QXCoreServices::ui().openComponent("componentNewWorldMap", "QXNewWorldMapComponent", Value::array({0}), true, "parent");
    arrive();
  }
  // The screen's skin, then its page's.
  void arrive() {
    for (int i = 0; i < 4; ++i) {
      settle();
      frames(1);
    }
  }
  Clip* clip(std::string_view name) { return dynamic_cast<Clip*>(uitest::find(stage->parentPopUps(), name)); }
  std::string text(std::string_view name) {
    auto* field = dynamic_cast<TextBox*>(uitest::find(stage->parentPopUps(), name));
    return field ? field->text() : "(none)";
  }
  std::string label(std::string_view name) {
    Clip* c = clip(name);
    return c ? std::string(c->currentLabel()) : "(none)";
  }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < QXScrollMessage::lineCount(); ++i) out.push_back(QXScrollMessage::lineAt(i)->text);
    return out;
  }

  QXUserInfo account;
  QXAdventureInfoManager manager;
  QXAdventureProxy proxy;
  std::vector<std::int32_t> fights;
  std::vector<std::string> sent;
  bool chapterOpen = true;

 private:
  std::shared_ptr<testsupport::FakeTableSource> files_ = std::make_shared<testsupport::FakeTableSource>();
};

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
  QXTemplateDataManager::instance()->chapterLoader =
      std::make_shared<QXTextLoader<QXChapterTemplate>>(tables::TableBytes{rows}, [] {});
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
  for (const Case c : {Case{0, 0, 1, false}, Case{3, 4, 4, true}, Case{4, 0, 5, false}, Case{20, 21, 21, false}}) {
    QXSession::chapterTotalList() = flags(c.awarded, c.finishedOnly);
    const auto choice = QXSingleAdventureSubPanel::chooseChapter();
    EXPECT_EQ(choice.chapter, c.chapter) << c.awarded << " awarded";
    EXPECT_EQ(choice.awardLine, c.line) << c.awarded << " awarded";
  }
  QXTemplateDataManager::instance()->chapterLoader =
      std::make_shared<QXTextLoader<QXChapterTemplate>>(tables::TableBytes{"chapter_id\n"}, [] {});
  EXPECT_EQ(QXSingleAdventureSubPanel::chooseChapter().chapter, 1) << "an empty table";
}

TEST_F(AdventureScreensTest, TheChapterMapShowsEachCustomsStateAndTheMedalTotal) {
  openAdventure();
  EXPECT_EQ(label("mc_tollgate_1"), "frame_pass_get_warrior") << "customs 1 rewards warrior 12001";
  EXPECT_EQ(label("mc_tollgate_2"), "frame_battle");
  EXPECT_EQ(label("mc_tollgate_3"), "frame_no_pass");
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

TEST_F(AdventureScreensTest, ChapterTwosMedalsCountItsFirstMedalAtTheFifthSubTollgate) {
  QXSession::tollgateList() = {true, true, true};
  QXSession::smallTollgateList() = Value::array({1, 1, 1, 7});
  QXSession::chapterTotalList() = {true, true};
  openAdventure();
  EXPECT_EQ(text("txt_medalNum"), "2/6") << "customs 4 at 7 of 8: two medals; customs 5 none";
  EXPECT_EQ(label("mc_tollgate_4"), "frame_battle") << "its flag is the server's to set";
  EXPECT_EQ(label("mc_tollgate_5"), "frame_no_pass") << "needs the flag of customs 4";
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
    const std::size_t before = QXScrollMessage::lineCount();
    click(*uitest::find(stage->parentPopUps(), c.customs));
    arrive();
    std::string seen = "nothing";
    if (!sent.empty()) seen = "sent " + sent.front();
    else if (QXScrollMessage::lineCount() > before) seen = "line " + lines().back();
    else if (auto alert = QXAlert::lastShown()) {
      seen = "alert";
      alert->dismiss();
    }
    EXPECT_EQ(seen, c.expect) << c.customs << " energy " << c.energy;
  }
}

TEST(TollgatePopupRules, AwardSlotsTakeGoldThenTwoSundriesOrThreeSundries) {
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
  EXPECT_EQ(texts(award(0, 7, 8, 9)), "×1/itemImages ×2/itemImages ×3/itemImages ");
  EXPECT_EQ(texts(award(5, 7, 8, 9)), "×5/defaultImages ×1/itemImages ×2/itemImages ") << "never sundry 3 with gold";
  EXPECT_EQ(texts(award(0, 0, 8, 0)), "×2/itemImages ") << "sundry 2 with its own count in the first slot";
  EXPECT_EQ(texts(award(0, 0, 0, 0)), "");
}

TEST(TollgatePopupRules, TheFirstShownSubTollgateIsTheFirstNotClearedOrTheLast) {
  EXPECT_EQ(QXTollgateInfoComponent::firstShownTollgate({4, 4, 0, 1, 8}), 4);
  EXPECT_EQ(QXTollgateInfoComponent::firstShownTollgate({4, 4, 5, 6, 8}), 9);
  EXPECT_EQ(QXTollgateInfoComponent::firstShownTollgate({4, 4, 8, 8, 8}), 11);
}

TEST_F(AdventureScreensTest, ThePopupsGatesQuickBattleAndBegin) {
  const auto open = [this](QXTollgateBaseInfo info) {
    QXCompomentManager::close("componentTollgateInfo");
    QXCoreServices::ui().openComponent("componentTollgateInfo", "QXTollgateInfoComponent", Value::array({info.toValue()}),
                                       true, "parent");
    arrive();
  };
  // Customs 4: five of eight cleared.
  open({4, 4, 5, 6, 8});
  EXPECT_EQ(label("mc_small_gate_0"), "frame_normal");
  EXPECT_EQ(label("mc_small_gate_5"), "frame_able");
  EXPECT_EQ(label("mc_small_gate_6"), "frame_disable");
  EXPECT_TRUE(uitest::find(stage->parentPopUps(), "mc_small_gate_7")->visible());
  EXPECT_EQ(label("mc_auto_gate"), "frame_disabled");
  EXPECT_EQ(text("txt_monsterNum"), "2");
  // A cleared gate offers the quick battle (manor 12 >= 10); a locked one takes no click.
  auto* strip = uitest::find(stage->parentPopUps(), "mc_small_tollgates")->asGroup();
  click(*strip->childByName("mc_small_gate_2")->asGroup()->childByName("btn_tollgate"));
  EXPECT_EQ(label("mc_small_gate_2"), "frame_able");
  EXPECT_EQ(label("mc_small_gate_5"), "frame_normal");
  EXPECT_EQ(label("mc_auto_gate"), "frame_normal");
  click(*strip->childByName("mc_small_gate_7")->asGroup()->childByName("btn_tollgate"));
  EXPECT_EQ(label("mc_small_gate_7"), "frame_disable");
  EXPECT_EQ(label("mc_small_gate_2"), "frame_able");
  click(*uitest::find(stage->parentPopUps(), "btn_beginBattle"));
  EXPECT_EQ(fights, std::vector<std::int32_t>{6});
  EXPECT_EQ(QXSession::lastTollgateId(), 6);
  // Customs 2 of chapter 1: one gate, the others hidden; cleared: every gate normal, quick battle offered.
  open({2, 2, 1, 1, 1});
  EXPECT_EQ(label("mc_small_gate_0"), "frame_normal");
  EXPECT_FALSE(uitest::find(stage->parentPopUps(), "mc_small_gate_1")->visible());
  EXPECT_EQ(label("mc_auto_gate"), "frame_normal");
  account.manorLvl = 9;
  open({2, 2, 1, 1, 1});
  EXPECT_EQ(label("mc_auto_gate"), "frame_disabled") << "below limit_quickly_adventure";
}

}  // namespace
