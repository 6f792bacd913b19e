// The story screens over their shipped skins: the dialog's portrait rule,
// its lines in order with the side of each, the skip that ends it once, and
// the warrior prompt and key help closing by their buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/module/QXBattleWarriorInstructComponent.h"
#include "battle/module/QXDialogComponent.h"
#include "battle/module/QXFightShortcutKeyHelpCompoment.h"
#include "core/IUserInfoSource.h"
#include "core/QXFunctionScope.h"
#include "enum/ComponentType.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXDialogTemplate.h"
#include "templates/QXFirstWarriorTemplate.h"
#include "templates/QXTollgatePromptTemplate.h"
#include "tests/support/SourceFile.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXCompomentManager.h"

namespace {

using runtime::display::Clip;
using runtime::display::TextBox;
using uitest::find;

// A player account for the portrait rule. The picture can be changed after installation, so one
// account serves the cases with, without and with an unknown first warrior.
struct DialogAccount final : IUserInfoSource {
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return 12; }
  std::string userName() const override { return "演示玩家"; }
  std::int32_t picWarriorId() const override { return picture; }
  std::int32_t picture = 10002;
};

// One row of a dialog. Assets id 99999 marks the player as speaker, and the account's name is then
// shown instead of the row's. Position 1 puts the speaker on the left and 2 on the right.
std::shared_ptr<QXDialogTemplate> line(std::int32_t id, std::int32_t assets, const char* name, const char* text,
                                       std::int32_t position) {
  auto row = std::make_shared<QXDialogTemplate>();
  row->dialog_id = id;
  row->assets_id = assets;
  row->name = name;
  row->context = text;
  row->position = position;
  return row;
}

class TollgateDialogTest : public uitest::UiFixture {
 protected:
  TollgateDialogTest() {
    // The archive names here must match the files written below: a screen finds its skin through
    // these rows.
    setPreloadRows("dialog\tdialog.zip\t1\t2\nBattleWarriorInstructPanel\tBattleWarriorInstructPanel.zip\t1\t2\n"
                   "fightShortcutKeyHelp\tfightShortcutKeyHelp.zip\t1\t2\n");
    for (const char* skin : {"dialog", "BattleWarriorInstructPanel", "fightShortcutKeyHelp"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile("content/bundles/" + std::string(skin) + ".json"));
    // The table has a single first warrior, 10002, whose dialog picture is 40002. Any other id,
    // such as 10009, has no row and exercises the fallback.
    QXTemplateDataManager::instance()->firstWarriorLoader = std::make_shared<QXTextLoader<QXFirstWarriorTemplate>>(
        tables::TableBytes{"id\twarrior_id\tname\tassets_id\tdescription\thead_assets\tdialog_assets\n"
                           "10002\t10002\tsnow\t10002\t\t12034\t40002\n"},
        nullptr);
    // The account member is declared further down but already built here, since member
    // initialisers run before the constructor's body.
    IUserInfoSource::install(account);
  }
  // The source is installed for the whole process, so it is taken out again before another test
  // runs.
  ~TollgateDialogTest() override { IUserInfoSource::install(nullptr); }

  // The name must exist in the skin, because the result of find is used unchecked. A child that is
  // not a text box makes the reference cast throw.
  std::string text(QXComponent& screen, std::string_view name) {
    return dynamic_cast<TextBox&>(*find(*screen.mainClip(), name)).htmlText();
  }
  bool visible(QXComponent& screen, std::string_view name) { return find(*screen.mainClip(), name)->visible(); }
  // The side is read from the frame on which the dialog clip stands, frame_left or frame_right.
  std::string side(QXComponent& screen) {
    return std::string(dynamic_cast<Clip&>(*find(*screen.mainClip(), "mc_dialog")).currentFrameLabel());
  }

  std::shared_ptr<DialogAccount> account = std::make_shared<DialogAccount>();
};

TEST_F(TollgateDialogTest, ThePortraitFollowsTheSpeaker) {
  struct Case {
    const char* name;
    std::int32_t assets;
    std::int32_t picture;
    QXDialogComponent::Portrait portrait;
  };
  // The player's picture falls back to 40001 both when no first warrior is set and when its id has
  // no row. For other speakers the leading digits choose the folder: 12001 is a warrior and 13001
  // a monster, while 11200 has its 12 in the middle and gets the default.
  const Case cases[] = {
      {"the player with a first warrior", 99999, 10002, {"warriorsImages", 40002, "演示玩家"}},
      {"the player without one", 99999, 0, {"warriorsImages", 40001, "演示玩家"}},
      {"the player's warrior has no row", 99999, 10009, {"warriorsImages", 40001, "演示玩家"}},
      {"a warrior", 12001, 0, {"warriorsImages", 12001, "row name"}},
      {"a monster", 13001, 0, {"monsterImages", 13001, "row name"}},
      {"anything else", 3001, 0, {"defaultImages", 3001, "row name"}},
      {"a number that only contains 12", 11200, 0, {"defaultImages", 11200, "row name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    account->picture = c.picture;
    EXPECT_EQ(QXDialogComponent::portraitOf(*line(1, c.assets, "row name", "", 1)), c.portrait);
  }
}

TEST_F(TollgateDialogTest, LinesShowInOrderOnTheirSideAndTheLastEndsTheDialogOnce) {
  int ended = 0;
  auto screen = QXDialogComponent::open({line(1001, 99999, "", "森林里好像有动静", 1), line(1002, 13001, "史莱姆", "不许走", 2),
                                         line(1003, 12001, "骑士", "谢谢", 3)},
                                        [&ended] { ++ended; });
  // The skin is loaded through the loop, so the main clip is looked at after the pending work has
  // run.
  settle();
  ASSERT_TRUE(screen && screen->mainClip());
  // The index already points past the line on show: with the first line visible it is 1.
  EXPECT_EQ(screen->index(), 1u);
  EXPECT_EQ(side(*screen), "frame_left");
  EXPECT_EQ(text(*screen, "txt_name"), "演示玩家");
  EXPECT_EQ(text(*screen, "txt_dialog"), "<b>森林里好像有动静</b>");
  EXPECT_TRUE(visible(*screen, "loader_leftImage"));
  // The text takes no mouse events itself, yet a click on it below still moves the dialog on.
  EXPECT_FALSE(find(*screen->mainClip(), "txt_dialog")->mouseEnabled());
  EXPECT_TRUE(dynamic_cast<Clip&>(*find(*screen->mainClip(), "mc_continue")).isPlaying());

  click(*find(*screen->mainClip(), "txt_dialog"));
  EXPECT_EQ(side(*screen), "frame_right");
  EXPECT_EQ(text(*screen, "txt_name"), "史莱姆");
  EXPECT_TRUE(visible(*screen, "loader_rightImage"));
  EXPECT_FALSE(visible(*screen, "loader_leftImage"));

  // The third line has position 3, which names no side, so the right side of the second line
  // stays.
  click(*find(*screen->mainClip(), "txt_dialog"));
  EXPECT_EQ(text(*screen, "txt_dialog"), "<b>谢谢</b>");
  EXPECT_EQ(side(*screen), "frame_right") << "a position other than 1 and 2 keeps the side before it";
  // Showing the last line does not end the dialog. The action waits for one more click, so the
  // player can read it.
  EXPECT_EQ(ended, 0);

  click(*find(*screen->mainClip(), "txt_dialog"));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_DIALOG));
}

TEST_F(TollgateDialogTest, SkipOnTheFirstLineEndsOnceAndAClosedDialogNeverRunsItsAction) {
  int ended = 0;
  auto screen = QXDialogComponent::open({line(1001, 99999, "", "a", 1), line(1002, 13001, "b", "b", 2)},
                                        [&ended] { ++ended; });
  settle();
  ASSERT_TRUE(screen->mainClip());
  // Holding the skin keeps its button alive after the screen has closed, which makes the second
  // click below possible.
  auto skin = screen->mainClip();
  click(*find(*skin, "btn_skip"));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_DIALOG));
  click(*find(*skin, "btn_skip"));
  EXPECT_EQ(ended, 1) << "clicks after that find the screen closed";

  QXDialogComponent::open({line(1001, 99999, "", "a", 1)}, [&ended] { ++ended; });
  settle();
  // Closing from outside differs from skipping: the dialog goes away without its action, so the
  // count stays at 1 from the first dialog.
  QXCompomentManager::close(ComponentType::COMPONENT_DIALOG);
  EXPECT_EQ(ended, 1);
}

TEST_F(TollgateDialogTest, TheWarriorPromptStartsTheBattleWhenClosedAndTheKeyHelpCloses) {
  for (const char* button : {"btn_close", "btn_return"}) {
    SCOPED_TRACE(button);
    // Declared before the function scope, so the counter outlives the registered function that
    // refers to it.
    int closed = 0;
    // The address of this static, together with the test object, identifies the registration; its
    // value is never read.
    static const char tag = 0;
    QXFunctionScope keys;
    keys.registerFunction("battleWarriorInstructClose", QXFunctionId{this, &tag}, [&closed](const QXFunctionArgs&) {
      // Checked inside the callback, because after the click the order of closing and notifying
      // could no longer be seen.
      EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_BATTLE_WARRIOR_INSTRUCT))
          << "the card is closed first";
      ++closed;
    });
    // No warrior row is loaded for 12001, so the texts must come from this prompt. Forte 2 is
    // shown as the words for area attack.
    auto row = std::make_shared<QXTollgatePromptTemplate>();
    row->warrior_id = 12001;
    row->warrior_name = "森林骑士";
    row->warrior_skill_description = "挥剑";
    row->show = 1;
    row->forte = 2;
    auto prompt = QXBattleWarriorInstructComponent::open(row);
    settle();
    ASSERT_TRUE(prompt && prompt->mainClip());
    EXPECT_EQ(text(*prompt, "txt_warrior_name"), "森林骑士") << "the prompt's own name without a warrior row";
    EXPECT_EQ(text(*prompt, "txt_skill_desc"), "<b>挥剑</b>");
    EXPECT_EQ(text(*prompt, "txt_forte"), "范围攻击");
    click(*find(*prompt->mainClip(), button));
    // Either button must notify exactly once, since this call is what starts the battle.
    EXPECT_EQ(closed, 1);
  }
  // The key help has two ways out as well, and both must remove it from the component manager.
  for (const char* button : {"btn_ok", "btn_close"}) {
    SCOPED_TRACE(button);
    auto help = QXFightShortcutKeyHelpCompoment::open();
    settle();
    ASSERT_TRUE(help && help->mainClip());
    EXPECT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_SHORTCUT));
    click(*find(*help->mainClip(), button));
    EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_SHORTCUT));
  }
}

// A skin that cannot be read must not hold the battle behind a closed screen.
TEST_F(TollgateDialogTest, AStoryScreenWithoutItsSkinLetsTheBattleGoOn) {
  // Replaces the fixture's rows with ones naming an archive that was never written, so loading
  // either skin fails.
  setPreloadRows("dialog\tmissing.zip\t1\t2\nBattleWarriorInstructPanel\tmissing.zip\t1\t2\n");
  int ended = 0;
  QXDialogComponent::open({line(1001, 99999, "", "a", 1)}, [&ended] { ++ended; });
  settle();
  // A failed skin counts as the end of the dialog: the action runs once and the screen is removed,
  // without a click.
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_DIALOG));

  int started = 0;
  static const char tag = 0;
  QXFunctionScope keys;
  keys.registerFunction("battleWarriorInstructClose", QXFunctionId{this, &tag},
                        [&started](const QXFunctionArgs&) { ++started; });
  // An empty prompt row is enough, since no skin arrives to show its texts.
  QXBattleWarriorInstructComponent::open(std::make_shared<QXTollgatePromptTemplate>());
  settle();
  // The prompt reports its closing through the same registered name as a button click would, so
  // whatever waits for it goes on.
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_BATTLE_WARRIOR_INSTRUCT));
}

}  // namespace
