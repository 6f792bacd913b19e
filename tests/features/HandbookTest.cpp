/*
 * Checks the warrior and monster handbooks, first as the manager's counts and bonuses, then as
 * drawn on the screens. Warriors come from the fixture's login, and finished tollgates from the
 * session's list, which a test sets before opening a page. A set counts warriors at full
 * impression, and a complete set adds attack that the warrior records read through the installed
 * account terms. The screen tests read frames and texts of named clips and click their buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/objects/QXWarriorAccountTerms.h"
#include "core/QXSession.h"
#include "features/warriors/HandbookAccountTerms.h"
#include "features/warriors/QXHandbookManager.h"
#include "features/warriors/screens/QXMonsterHandBookSubPanel.h"
#include "features/warriors/screens/QXWarriorHandbookComponent.h"
#include "features/warriors/screens/QXWarriorHandbookTabPanel.h"
#include "runtime/display/Clip.h"
#include "templates/QXHandbookSystemTeamplate.h"
#include "templates/QXMonsterTemplate.h"
#include "tests/features/WarriorScreenFixture.h"

namespace {

using namespace warriorscreentest;
using runtime::display::Clip;

// The content's sets: 1 森林伙伴 (10001, 10002; bonus 5) can never be complete, 2 森林卫队 (12001, 10001,
// 10002; bonus 8) is complete with four won-over warriors of its kinds. The fixture's login: 501 (10001),
// 502 (10002) and 503 (12001) won over, 504 (12001) below its threshold of 100.
class Handbooks : public WarriorScreen {
 protected:
  Handbooks() {
    // The handbook terms wrap the plain account terms and hold the fixture's manager, which is how
    // a warrior record learns of the set bonus. Without this step handbookAttak() could not follow
    // the sets.
    QXWarriorAccountTerms::install(std::make_shared<HandbookAccountTerms>(std::make_shared<QXWarriorAccountTerms>(), handbooks));
  }
  static std::shared_ptr<QXHandbookSystemTeamplate> set(int id) {
    return tables::lookup(&QXTemplateDataManager::handbookSystemTemplateLoader, id);
  }
  // The handbooks as btn_handbook of the warrior screen opens them, on TAB.
  std::shared_ptr<QXTabPanel> openHandbooks(int tab) {
    // The handbook button belongs to the warrior screen, so that screen has to be open first. The
    // click is checked for naming the right component, then the handbook is opened with its
    // arguments.
    EXPECT_NE(openRoster(), nullptr);
    auto warriorScreen = QXCompomentManager::getComponentById(ComponentType::COMPONENT_WARRIOR);
    EXPECT_TRUE(opens(*uitest::find(*warriorScreen->mainClip(), "btn_handbook"),
                      "componentWarriorHandbook QXWarriorHandbookTabPanel"));
    auto handbook = std::dynamic_pointer_cast<QXTabPanel>(
        openScreen(ComponentType::COMPONENT_WARRIOR_HANDBOOK, "QXWarriorHandbookTabPanel", Value::array({Value(0)})));
    // Tab 0 is the page the panel opens with, so only other tabs need a click.
    if (handbook && tab != 0) {
      click(*uitest::find(*handbook->mainClip(), "btn_menu" + std::to_string(tab)));
      settle();
      settle();
    }
    return handbook;
  }
  static std::string item(Node& page, int i, std::string_view field) {
    return text(*uitest::find(page, "mc_list_item_" + std::to_string(i)), field);
  }
};

TEST_F(Handbooks, ASetCountsItsWonOverWarriorsAndACompleteOneRaisesTheirAttack) {
  login();
  struct Case {
    int set;
    std::int32_t count;
  };
  // Set 1 finds 501 and 502. Set 2 also finds 503, while 504 is of the right kind but below its
  // threshold and does not count.
  for (const Case& c : {Case{1, 2}, Case{2, 3}}) EXPECT_EQ(handbooks.getHandbookImpressionFullWarriors(*set(c.set)), c.count);
  auto red = warriors.getItemByUserWarriorId(501);
  const std::int32_t attackBefore = red->appAttack();
  for (std::int32_t kind : {10001, 10002, 12001}) EXPECT_EQ(handbooks.getWarriorAttack(kind), 0) << kind << ": 3/4 gives nothing";

  // Reaching exactly 100 is enough. It makes the fourth warrior of set 2, and the bonus applies to
  // every kind of the set. Kinds 10001 and 10002 are also in set 1, which stays incomplete, so
  // they get 8 and not 8 + 5.
  warriors.getItemByUserWarriorId(504)->setImpression(100);
  EXPECT_EQ(handbooks.getHandbookImpressionFullWarriors(*set(2)), 4);
  for (std::int32_t kind : {10001, 10002, 12001}) EXPECT_EQ(handbooks.getWarriorAttack(kind), 8) << kind;
  EXPECT_EQ(handbooks.getWarriorAttack(14001), 0) << "a kind in no set";
  EXPECT_EQ(red->handbookAttak(), 8) << "the record reads the bonus through the account terms";
  EXPECT_GT(red->appAttack(), attackBefore) << "the shown attack follows";
  // 503 and 504 are both of kind 12001; the lookup by kind returns only one.
  EXPECT_EQ(handbooks.getWarriorHandbookDetailInfo(12001)->userWarriorID(), 503) << "the first record of the kind";
  EXPECT_EQ(handbooks.getWarriorHandbookDetailInfo(14001), nullptr);
}

TEST_F(Handbooks, MonstersWithAFirstTollgateMetOnceItIsFinished) {
  // The list is indexed by tollgate number less one: {true, false, true} finishes tollgates 1 and
  // 3, so 13001 and 13003 are met. A tollgate beyond the end of the list counts as not finished,
  // which is why the empty list is valid input.
  struct Case {
    std::vector<bool> finished;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {{}, {"13001-", "13002-", "13003-", "13004-"}},
      {{true}, {"13001+", "13002-", "13003-", "13004-"}},
      {{true, false, true}, {"13001+", "13002-", "13003+", "13004-"}},
  };
  for (const Case& c : cases) {
    QXSession::tollgateList() = c.finished;
    std::vector<std::string> entries;
    for (const auto& m : handbooks.getMonsterHandBookDataList())
      entries.push_back(std::to_string(m.monsterId) + (m.hasMet ? "+" : "-"));
    EXPECT_EQ(entries, c.entries) << "13005 has no first tollgate; 13004's (6002) is past the list's end";
  }
  const auto list = handbooks.getMonsterHandBookDataList();
  // Index 2 is 13003, as the list keeps the order of the entries above.
  EXPECT_EQ(list[2].monsterSkillName.value_or(""), "召唤");
  EXPECT_FALSE(QXHandbookManager::getMonsterHandBookData(nullptr).has_value());
}

TEST_F(Handbooks, TheSetPageAndThePopupDrawEachState) {
  login();
  // Lowering 502 takes it out of both sets: set 1 keeps only 501 (1/4), set 2 keeps 501 and 503
  // (2/4).
  warriors.getItemByUserWarriorId(502)->setImpression(50);
  auto panel = openHandbooks(0);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->currentSubPanel(), nullptr);
  Node& page = *panel->currentSubPanel()->mainClip();
  EXPECT_EQ(item(page, 0, "txt_warrior_count"), "<font color = '#fafafa'><b>1/4</b></font>");
  EXPECT_EQ(item(page, 1, "txt_warrior_count"), "<font color = '#fafafa'><b>2/4</b></font>");
  EXPECT_EQ(item(page, 1, "txt_name"), "<font color = '#fafafa'><b>森林卫队</b></font>");

  EXPECT_TRUE(opens(*uitest::find(*uitest::find(page, "mc_list_item_1"), "btn_handbook"),
                    "componentHandbookWarrior QXWarriorHandbookComponent"));
  // The argument is the set id. Its members appear in the order of the set: 12001, 10001, 10002,
  // then an empty column.
  auto popup = openScreen(ComponentType::COMPONENT_HANDBOOK_WARRIOR, "QXWarriorHandbookComponent", Value::array({Value(2)}));
  ASSERT_NE(popup, nullptr);
  const auto frame = [&](int i) {
    auto* member = dynamic_cast<Clip*>(uitest::find(*popup->mainClip(), "mc_list_item_" + std::to_string(i)));
    return member ? std::string(member->currentLabel()) : "<none>";
  };
  EXPECT_EQ(frame(0), "frame_able") << "503 won over";
  EXPECT_EQ(frame(1), "frame_able");
  EXPECT_EQ(frame(2), "frame_over") << "502 below full impression";
  EXPECT_EQ(frame(3), "frame_disable") << "no warrior in the fourth column";
  EXPECT_EQ(text(*uitest::find(*popup->mainClip(), "mc_list_item_2"), "txt_name"),
            "<font color = '#fafafa'><b>白雪公主</b></font>");
  // The popup shows the attack the set offers, even though only two of its four warriors count at
  // this point.
  EXPECT_EQ(text(*popup->mainClip(), "txt_attack"), "8");
  click(*uitest::find(*popup->mainClip(), "btn_close"));
  settle();
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_HANDBOOK_WARRIOR), nullptr);

  // The page reference is still good here because closing the popup leaves the handbook below it
  // open.
  click(*uitest::find(page, "btn_close"));
  settle();
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_WARRIOR_HANDBOOK), nullptr);
}

TEST_F(Handbooks, WithNoWarriorEverySetShowsNoneInGrey) {
  // No login(), so there are no warriors at all. A count of zero turns both the count and the name
  // grey, while 1/4 in the test above is already drawn in the light colour.
  auto panel = openHandbooks(0);
  ASSERT_NE(panel, nullptr);
  Node& page = *panel->currentSubPanel()->mainClip();
  EXPECT_EQ(item(page, 0, "txt_warrior_count"), "<font color = '#9e9fa5'><b>0/4</b></font>");
  EXPECT_EQ(item(page, 1, "txt_name"), "<font color = '#9e9fa5'><b>森林卫队</b></font>");
}

TEST_F(Handbooks, TheMonsterPageChoosesTheFirstMetAndGreysTheOthers) {
  login();
  // Only tollgate 2 is finished, so the first entry of the list is unmet and the page must skip it
  // when it makes its first choice.
  QXSession::tollgateList() = {false, true};
  auto panel = openHandbooks(1);
  ASSERT_NE(panel, nullptr);
  auto* page = dynamic_cast<QXMonsterHandBookSubPanel*>(panel->currentSubPanel().get());
  ASSERT_NE(page, nullptr);
  Node& skin = *page->mainClip();
  const auto look = [&](int i) {
    return std::string(dynamic_cast<Clip*>(uitest::find(skin, "mc_list_item_" + std::to_string(i)))->currentLabel());
  };
  EXPECT_EQ(page->selectedMonsterId(), 13002) << "the first met one";
  EXPECT_EQ(look(0), "frame_disabled");
  EXPECT_EQ(look(1), "frame_down");
  EXPECT_FALSE(uitest::find(*uitest::find(skin, "mc_list_item_0"), "loader_monster_icon")->filters().empty()) << "greyed";
  EXPECT_TRUE(uitest::find(skin, "monster_loader")->visible());
  EXPECT_EQ(text(skin, "txt_name"), "<b>蝙蝠</b>");
  EXPECT_EQ(text(skin, "txt_skill_name"), "<font color='#D04040'><b>疾风</b></font>");
  // The click is ignored as a whole: neither the selection nor the frame of the clicked clip
  // changes.
  click(*uitest::find(skin, "mc_list_item_0"));
  EXPECT_EQ(page->selectedMonsterId(), 13002) << "an unmet monster cannot be chosen";
  EXPECT_EQ(look(0), "frame_disabled");
  EXPECT_FALSE(uitest::find(skin, "mc_list_item_4")->visible()) << "13005 is not listed";
}

TEST_F(Handbooks, TurningPagesKeepsTheChosenMonsterAndAnotherChoiceMovesTheMark) {
  // Ten monsters of tollgates 1 to 10 (two pages of eight); tollgate 2 is not finished.
  std::string rows = "monster_id\tname\tspeed\tskill_id\tappear_tollgate_id\tmonster_icon\tmonster_image\n";
  // The icon and image ids are the same in every row; only id, name and tollgate tell the monsters
  // apart.
  for (int i = 1; i <= 10; ++i) rows += std::to_string(i) + "\tM" + std::to_string(i) + "\t1\t0\t" + std::to_string(i) + "\t13001\t13001_big\n";
  QXTemplateDataManager::instance()->monsterLoader =
      std::make_shared<QXTextLoader<QXMonsterTemplate>>(tables::TableBytes{rows}, [] {});
  QXSession::tollgateList() = std::vector<bool>(10, true);
  // Index 1 is tollgate 2, so monster 2 is the one unmet monster and must stay disabled after
  // paging.
  QXSession::tollgateList()[1] = false;
  auto panel = openHandbooks(1);
  ASSERT_NE(panel, nullptr);
  auto* page = dynamic_cast<QXMonsterHandBookSubPanel*>(panel->currentSubPanel().get());
  ASSERT_NE(page, nullptr);
  Node& skin = *page->mainClip();
  const auto look = [&](int i) {
    return std::string(dynamic_cast<Clip*>(uitest::find(skin, "mc_list_item_" + std::to_string(i)))->currentLabel());
  };
  EXPECT_EQ(page->selectedMonsterId(), 1);
  click(*uitest::find(skin, "btn_nextPage"));
  // The clips are reused from page to page, so index 0 now stands for monster 9. The mark belongs
  // to the monster and not to the clip, and has to be worked out again on each turn of the page.
  EXPECT_EQ(look(0), "frame_up") << "monster 9 in the clip that showed monster 1";
  click(*uitest::find(skin, "btn_previousPage"));
  EXPECT_EQ(look(0), "frame_down") << "back on page 1, monster 1 is still marked";
  EXPECT_EQ(look(1), "frame_disabled");
  // Choosing monster 3 must also reset the clip of monster 1, or two entries would look chosen.
  click(*uitest::find(skin, "mc_list_item_2"));
  EXPECT_EQ(page->selectedMonsterId(), 3);
  EXPECT_EQ(look(0), "frame_up");
  EXPECT_EQ(look(2), "frame_down");
  EXPECT_EQ(text(skin, "txt_name"), "<b>M3</b>");
}

}  // namespace
