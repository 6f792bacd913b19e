/*
 * Drives the guild manager and its screens with made-up server messages and checks what they show,
 * store and send back. The fixture holds the manager, a list of caught requests and an account
 * shared with the base fixture. A message goes in through hear(), which runs the handler
 * registered under its id; the manager then changes its state, opens or closes screens and
 * executes redraw keys. Clicks on named skin buttons travel the other way and end as entries in
 * the list of requests. Rules that need no screen, such as button states, refusals and costs, are
 * checked on static functions with tables of cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCountDownTimer.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/social/QXSociatySystemManager.h"
#include "features/social/screens/QXSociatyCreateComponent.h"
#include "features/social/screens/QXSociatyInfoSubPanel.h"
#include "features/social/screens/QXSociatyJobConferComponent.h"
#include "features/social/screens/QXSociatyListComponent.h"
#include "features/social/screens/QXSociatyMemberListSubPanel.h"
#include "features/social/screens/SocialScreenClasses.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGuildInfoTemplate.h"
#include "templates/QXGuildScienceTemplate.h"
#include "templates/RegistryLookup.h"
#include "tests/features/MainSceneFixture.h"
#include "tests/features/WarriorScreenFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"
#include "ui/QXTabPanel.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;
using S = QXSociatyInfo;

// A row of the guild list in wire form. The id doubles as the rank, and the name carries angle
// brackets, as in G<5>, so that a screen that forgot to escape it would show.
Value guildRow(std::int32_t id, std::int32_t members, std::int32_t capacity, bool mayApply) {
  return Value::object({{"unionsId", id}, {"unionsOrder", id}, {"unionsName", "G<" + std::to_string(id) + ">"},
                        {"unionsLvl", 2}, {"currMemberNum", members}, {"totalMemberNum", capacity}, {"isApply", mayApply}});
}

// The body a guild member gets, used both as a message and as input to fromWire(). The notice and
// the leader's name contain markup to prove the escaping, and the default 250 experience is a
// quarter of the 1000 shown for level 1. The guild array is empty, so a test that needs list rows
// must set its own.
Value record(std::int32_t position, std::int32_t state = 0, std::int32_t level = 1, std::int32_t exp = 250) {
  return Value::object({{"isJoinUnions", true}, {"unionsId", 7}, {"unionsName", "Foxes"}, {"unionsLvl", level},
                        {"unionsExp", exp}, {"totalMemberNum", 10}, {"currMemberNum", 3}, {"unionsOrder", 2},
                        {"announcement", "hi <b>all</b>"}, {"position", position}, {"chairman", "<i>Lead</i>"},
                        {"awardState", 0}, {"unionsState", state}, {"unionsArray", Value::array({})}});
}

// A member row. `viewer` is the position of the player looking at the list, not of the member; the
// confer button depends on comparing the two.
Value member(const std::string& id, std::int32_t position, std::int32_t viewer) {
  return Value::object({{"memberUserId", id}, {"position", position}, {"memberName", "M" + id}, {"memberLvl", 12},
                        {"arean", 3}, {"buildUpHonor", 9}, {"lastLoginTIme", "2026-12-28"}, {"myposition", viewer}});
}

// The guild manager over the content's guild tables, messages, formulas and
// skins, with the screens registered and every request caught.
class Guild : public MainSceneFixture {
 protected:
  Guild() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.guildLoader, "guild_info.txt");
    table(r.guildScienceLoader, "guild_science.txt");
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    // Requests are appended in the order they are sent, so sent.back() is the latest and sentIds()
    // can check a whole sequence. Tests clear the list before a step when earlier requests do not
    // matter.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    std::string rows;
    // Each skin bundle is written as an archive and gets a table row naming it. A screen whose
    // skin is not in this list has no row here, so a test for a new screen must add its skin name.
    for (const char* skin : {"sociatyList", "sociatyCreate", "sociatyPanel", "sociatyPosition", "sociatyJobConfer", "alert"}) {
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
      rows += std::string(skin) + "\t" + skin + ".zip\t1\t2\n";
    }
    setScreenRows(rows);
    SocialScreenClasses::registerAll();
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    // The manager and the user info source are given the same account object, so gold and manor
    // level set by a test or by a reply are seen on both sides.
    guilds.setAccount(&account);
    account.setGold(500);
    IUserInfoSource::install(std::make_shared<warriorscreentest::AccountSource>(account));
  }
  // The body of a destructor runs before the members are destroyed, so the screens close while the
  // manager still exists. The info source was built over the account and is taken out after the
  // screens.
  ~Guild() override {
    QXCompomentManager::closeAll();
    IUserInfoSource::install(nullptr);
  }
  // Messages are dispatched as functions keyed by the decimal text of their id, so this takes the
  // same way in as a reply or a push. settle() follows so that a check right after the call sees
  // the screens the message opened.
  void hear(std::int32_t id, const Value& body) {
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    settle();
  }
  std::vector<std::int32_t> sentIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, body] : sent) ids.push_back(id);
    return ids;
  }
  std::shared_ptr<QXComponent> screen(std::string_view id) { return QXCompomentManager::getComponentById(id); }
  // With no such screen or no skin the test is marked failed, but an empty group is returned so
  // that the reference stays valid. The group is static because a local one would be gone when the
  // caller uses it.
  Group& skin(std::string_view id) {
    auto shown = screen(id);
    EXPECT_TRUE(shown && shown->mainClip()) << id;
    static Group none;
    return shown && shown->mainClip() ? static_cast<Group&>(*shown->mainClip()) : none;
  }
  // The panel's current page's skin.
  Group& page() {
    // The panel opens on the member list, so without showPage() this is that page. A missing
    // panel, page or skin records a failure and yields an empty group.
    auto panel = std::dynamic_pointer_cast<QXTabPanel>(screen(ComponentType::COMPONENT_SOCIATY_PANEL));
    static Group none;
    if (!panel || !panel->currentSubPanel() || !panel->currentSubPanel()->mainClip()) {
      ADD_FAILURE() << "no page shown";
      return none;
    }
    return *panel->currentSubPanel()->mainClip();
  }
  // The tab number is the suffix of the menu button: 1 is the info page, 2 the applicants.
  // References taken from page() before the call belong to the former page.
  void showPage(int tab) {
    click(*uitest::find(skin(ComponentType::COMPONENT_SOCIATY_PANEL), "btn_menu" + std::to_string(tab)));
    settle();
  }
  // ASSERT leaves only this helper, not the calling test, so a caller goes on after a failure here
  // and must check the outcome itself. The alert is settled before its button is looked up, and
  // once more so that the answer takes effect.
  void answerYes() {
    auto alert = QXAlert::lastShown();
    ASSERT_NE(alert, nullptr);
    settle();
    Node* yes = uitest::find(*alert, "btn_yes");
    ASSERT_NE(yes, nullptr) << alert->kind();
    click(*yes);
    settle();
  }
  Node* in(Node& root, std::string_view name) { return uitest::find(root, name); }

  // A fixture member, so every test starts with a fresh manager that has heard nothing and holds
  // no guild.
  QXSociatySystemManager guilds;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

TEST_F(Guild, PositionNamesAndTheListUpdate) {
  // Positions run from 0 to 4; a value on either side of the range, 5 or -1, gives an empty name
  // instead of failing.
  const std::pair<std::int32_t, const char*> names[] = {{0, "会员"}, {1, "精英"}, {2, "官员"}, {3, "副会长"},
                                                        {4, "会长"}, {5, ""},     {-1, ""}};
  for (const auto& [position, name] : names) EXPECT_EQ(QXSociatySystemManager::getPostion(position), name) << position;

  int redraws = 0;
  QXFunctionScope scope;
  // Only the address matters: together with `this` it identifies the registration.
  const char key = 0;
  scope.registerFunction(QXGlobaldef::UPDATE_SOCIATY_LIST, QXFunctionId{this, &key}, [&](const QXFunctionArgs&) { ++redraws; });
  // Both rows have id 3 on purpose, to show which one an update by id reaches.
  hear(Down::SHOW_UNIONS_LIST, Value::object({{"isJoinUnions", false}, {"applyCount", 1},
                                              {"unionsArray", Value::array({guildRow(3, 1, 10, true), guildRow(3, 2, 10, true)})}}));
  EXPECT_TRUE(screen(ComponentType::COMPONENT_SOCIATY_LIST)) << "not a member: the list";
  EXPECT_FALSE(screen(ComponentType::COMPONENT_SOCIATY_PANEL));
  hear(Down::APPLY_JOIN_UNIONS, Value::object({{"applyCount", 2}, {"unionsId", 3}, {"isApply", false}}));
  EXPECT_FALSE(guilds.getSociatyList()[0].isApply);
  EXPECT_TRUE(guilds.getSociatyList()[1].isApply) << "only the first of two with the id";
  hear(Down::SYNC_REFUSE_APPLY_UNIONS, Value::object({{"applyCount", 1}, {"unionsId", 99}, {"isApply", true}}));
  EXPECT_EQ(guilds.getApplyCount(), 1) << "an unknown guild changes only the count";
  EXPECT_FALSE(guilds.getSociatyList()[0].isApply);
  // The two updates account for both redraws. The first reply opens the list and does not execute
  // the key.
  EXPECT_EQ(redraws, 2);
}

TEST_F(Guild, MembershipCountDownAndTheSoundForms) {
  // Closes a window left from before, so that the one found below was opened by the request
  // itself.
  QXPlayerWaitWin::close();
  guilds.sendSociatyListInfo();
  EXPECT_NE(QXPlayerWaitWin::playerWaitView(), nullptr);
  // The argument is the id of the refused request, which is an upward id, unlike those given to
  // hear().
  QXFunctionManager::instance().executeFunction(QXGlobaldef::REPLY_REFUSED, std::int32_t{Up::SHOW_UNIONS_LIST});
  EXPECT_EQ(QXPlayerWaitWin::playerWaitView(), nullptr) << "a refused list request closes its wait window";

  Value body = record(S::LEADER);
  // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, hence 01:02:05 below.
  body.set("dissolveCountDown", Value(3725));
  hear(Down::SHOW_UNIONS_LIST, body);
  EXPECT_TRUE(guilds.isAlreadyJoinSoicaty());
  ASSERT_NE(guilds.getSociatyInfo(), nullptr);
  EXPECT_TRUE(screen(ComponentType::COMPONENT_SOCIATY_PANEL)) << "a member: the panel";
  ASSERT_TRUE(guilds.getDismissDownTimer());
  EXPECT_EQ(guilds.getDismissDownTimer()->currentText(), "01:02:05");
  hear(Down::SYNC_CANCEL_DISSOLVE_UNIONS_DATA, Value::object({{"unionsState", 0}}));
  EXPECT_EQ(guilds.getDismissDownTimer()->currentText(), "") << "no count-down field: empty";

  // The body carries no member list. The handler must take that as no members, while the fields
  // that are present still update the held record.
  hear(Down::SYNC_ACCEPT_JOIN_UNIONS_DATA, Value::object({{"unionsOrder", 1}, {"currMemberNum", 4}}));
  EXPECT_EQ(guilds.getSociatyInfo()->currMemberNum, 4);
  EXPECT_TRUE(guilds.getMemberList().empty()) << "a missing list field is an empty list";
  sent.clear();
  hear(Down::SYNC_REFRESH_UNIONS_APPLY_DATA, Value::object({}));
  EXPECT_EQ(sentIds(), std::vector<std::int32_t>{Up::SHOW_UNIONS_APPLY_LIST}) << "the apply list is asked for again";

  // The reply carries the new balance, not the price: 490 becomes the account's gold. The same
  // message drops the guild record and closes the panel.
  hear(Down::QUIT_UNIONS, Value::object({{"gold", 490}}));
  EXPECT_EQ(account.gold(), 490);
  EXPECT_FALSE(screen(ComponentType::COMPONENT_SOCIATY_PANEL));
  EXPECT_FALSE(guilds.isAlreadyJoinSoicaty()) << "out of the guild at once";
  EXPECT_EQ(guilds.getSociatyInfo(), nullptr);
}

TEST_F(Guild, TheListOffersApplyWithdrawOrFullAndTheCreateGate) {
  using V = QXSociatyListComponent::ApplyView;
  // `mayApply` false means an application is already pending. A full guild is settled first,
  // whatever the other values: 10 of 10 members gives frame_full. Otherwise a pending application
  // offers withdrawal, even at five. Applying is open with 4 pending applications and blocked at
  // 5, where the frame stays the same and only the second field turns false.
  struct Case {
    std::int32_t members;
    bool mayApply;
    std::int32_t pending;
    V view;
  };
  for (const Case& c : {Case{10, true, 0, {"frame_full", false}}, Case{10, false, 5, {"frame_full", false}},
                        Case{3, false, 1, {"frame_cancel_join", false}}, Case{3, true, 4, {"frame_apply_join", true}},
                        Case{3, true, 5, {"frame_apply_join", false}}, Case{3, false, 5, {"frame_cancel_join", false}}}) {
    QXSociatyListInfo guild;
    guild.currMemberNum = c.members;
    guild.totalMemberNum = 10;
    guild.isApply = c.mayApply;
    EXPECT_EQ(QXSociatyListComponent::applyView(guild, c.pending), c.view) << c.members << c.mayApply << c.pending;
  }

  // Guild 4 is full and guild 5 has places, so the two rows show different frames at once.
  hear(Down::SHOW_UNIONS_LIST, Value::object({{"isJoinUnions", false}, {"applyCount", 0},
                                              {"unionsArray", Value::array({guildRow(4, 10, 10, true), guildRow(5, 2, 10, true)})}}));
  Group& list = skin(ComponentType::COMPONENT_SOCIATY_LIST);
  auto* row1 = dynamic_cast<Group*>(in(list, "mc_list_item_1"));
  ASSERT_NE(row1, nullptr);
  EXPECT_EQ(text(*row1, "txt_name"), "G&lt;5&gt;") << "escaped";
  EXPECT_EQ(text(*row1, "txt_counts"), "2/10人");
  EXPECT_EQ(text(*row1, "txt_level"), "2级");
  EXPECT_EQ(frameOf(*in(list, "mc_list_item_0"), "mc_apply_join"), "frame_full");
  // The button sits in the second row, so the request must carry that row's guild id, 5, and not
  // the index 1.
  click(*in(*row1, "btn_apply_join_sociaty"));
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().first, Up::APPLY_JOIN_UNIONS);
  EXPECT_EQ(sent.back().second["unionsId"].toInt(), 5);
  // The same row clip is read again after the reply, which works only because the list redraws its
  // existing clips instead of building new ones.
  hear(Down::APPLY_JOIN_UNIONS, Value::object({{"applyCount", 1}, {"unionsId", 5}, {"isApply", false}}));
  EXPECT_EQ(frameOf(*row1, "mc_apply_join"), "frame_cancel_join") << "redrawn in place";

  // The required level is inclusive: 9 is below 10 and opens nothing, 10 passes.
  account.setManorLvl(9);
  click(*in(list, "btn_create_sociaty"));
  EXPECT_FALSE(screen(ComponentType::COMPONENT_CREATE_SOCIATY)) << "guild_open_level 10 above manor 9";
  account.setManorLvl(10);
  click(*in(list, "btn_create_sociaty"));
  settle();
  EXPECT_TRUE(screen(ComponentType::COMPONENT_CREATE_SOCIATY)) << "an equal level opens the dialog";
}

TEST_F(Guild, OpenedByAMemberTheListHasNoControls) {
  // The record's own guild array is empty, so one row is added to have a list item whose apply
  // control can be checked for being hidden.
  hear(Down::SHOW_UNIONS_LIST, [] {
    Value body = record(S::MEMBER);
    body.set("unionsArray", Value::array({guildRow(7, 3, 10, true)}));
    return body;
  }());
  showPage(1);
  click(*in(page(), "btn_other_sociaty"));
  settle();
  Group& list = skin(ComponentType::COMPONENT_SOCIATY_LIST);
  EXPECT_FALSE(in(list, "btn_create_sociaty")->visible());
  EXPECT_FALSE(in(*in(list, "mc_list_item_0"), "mc_apply_join")->visible());
}

TEST_F(Guild, CreationChecksInOrderThenAsksForGoldAndSendsTheNameAsTyped) {
  const WordFilter filter;  // the banned words are not loaded here: only a typed "**" is refused
  struct Case {
    const char* name;
    std::int32_t manor;
    std::optional<std::string_view> refusal;
  };
  // The third argument of refusalOf() is the required manor level. A single space and an empty
  // name give different refusals, and no value means the name may be sent; the last case also
  // shows that level 10 meets a requirement of 10.
  for (const Case& c : {Case{"Foxes", 9, "userLevel"}, Case{" ", 12, "spaceStr"}, Case{"", 12, "nullName"},
                        Case{"a**b", 12, "filterChar"}, Case{"Foxes", 10, std::nullopt}})
    EXPECT_EQ(QXSociatyCreateComponent::refusalOf(c.name, c.manor, 10, filter), c.refusal) << c.name;

  QXCompomentManager::open<QXSociatyCreateComponent>(ComponentType::COMPONENT_CREATE_SOCIATY);
  settle();
  auto* name = dynamic_cast<TextBox*>(in(skin(ComponentType::COMPONENT_CREATE_SOCIATY), "txt_name"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->maxChars(), 6);
  // Six characters fit the limit of the field, so it is the space inside the name that keeps the
  // request from going out.
  name->setText("Fox Es");
  click(*in(skin(ComponentType::COMPONENT_CREATE_SOCIATY), "btn_ok"));
  EXPECT_TRUE(sent.empty());
  // A valid name only brings up the gold confirmation. CREATE_UNIONS is sent after the yes, which
  // is why `sent` is checked both before and after the answer.
  name->setText("FoxES");
  click(*in(skin(ComponentType::COMPONENT_CREATE_SOCIATY), "btn_ok"));
  settle();
  EXPECT_TRUE(sent.empty()) << "nothing before the gold confirmation";
  answerYes();
  ASSERT_EQ(sentIds(), std::vector<std::int32_t>{Up::CREATE_UNIONS});
  EXPECT_EQ(sent.back().second["unionsName"].toText(), "FoxES") << "as typed, not lower-cased";

  // The creation reply is a full member record plus the new gold. From this one message the
  // account is updated, the dialog closes and the guild panel opens.
  Value made = record(S::LEADER, 0, 1, 0);
  made.set("gold", Value(400));
  hear(Down::CREATE_UNIONS, made);
  EXPECT_EQ(account.gold(), 400);
  EXPECT_FALSE(screen(ComponentType::COMPONENT_CREATE_SOCIATY));
  EXPECT_TRUE(screen(ComponentType::COMPONENT_SOCIATY_PANEL));
}

TEST_F(Guild, TheInfoPageFollowsPositionAndState) {
  // Kept in a variable because viewOf() takes a raw pointer, and the row has to live through the
  // loop below.
  const auto row = tables::lookup(&QXTemplateDataManager::guildLoader, 3);
  ASSERT_TRUE(row);
  // State 0 is the normal guild, any other value here one being dismissed. During dismissal nobody
  // may edit the notice, and the official and the vice chairman are offered the take-over in place
  // of the exit, while an essence may still leave. The leader keeps the dismiss control, whose
  // frame turns to cancel. quitCost is the dismiss price of 100 for the leader and the leaving
  // price of 20 for the others.
  struct Case {
    std::int32_t position, state;
    bool edit, dismiss, exit, takeOver;
    std::int32_t quitCost;
  };
  // guild_info level 3: dismiss 100, leave 20, accept 100.
  const Case cases[] = {
      {S::LEADER, 0, true, true, false, false, 100},         {S::VICE_CHAIRMAN, 0, true, false, true, false, 20},
      {S::OFFICIAL, 0, false, false, true, false, 20},       {S::MEMBER, 0, false, false, true, false, 20},
      {S::OFFICIAL, 1, false, false, false, true, 20},       {S::VICE_CHAIRMAN, 2, false, false, false, true, 20},
      {S::ESSENCE, 1, false, false, true, false, 20},        {S::LEADER, 1, false, true, false, false, 100},
  };
  for (const Case& c : cases) {
    QXSociatyInfo guild = QXSociatyInfo::fromWire(record(c.position, c.state, 3));
    const auto view = QXSociatyInfoSubPanel::viewOf(guild, row.get(), 9);
    const std::string at = std::to_string(c.position) + "/" + std::to_string(c.state);
    EXPECT_EQ(view.noticeEditable, c.edit) << at;
    EXPECT_EQ(view.dismissShown, c.dismiss) << at;
    // The save button depends on the position alone, so a leader still sees it during dismissal;
    // the click is then ignored, as the notice test below shows.
    EXPECT_EQ(view.saveShown, c.position == S::LEADER) << at;
    EXPECT_EQ(view.exitShown, c.exit) << at;
    EXPECT_EQ(view.takeOverShown, c.takeOver) << at;
    EXPECT_EQ(view.quitCost, c.quitCost) << at;
    EXPECT_EQ(view.takeOverCost, 100) << at;
    EXPECT_EQ(view.dismissFrame, c.state == 0 ? "frame_dismiss" : "frame_cancel") << at;
  }
  // During dismissal a fixed text takes the place of the guild's own announcement.
  const auto dismissed = QXSociatyInfoSubPanel::viewOf(QXSociatyInfo::fromWire(record(S::MEMBER, 1)), row.get(), 9);
  EXPECT_EQ(dismissed.noticeHtml, "<b>  公会正在解散中……</b>");
  // The last argument is the top level. A guild at level 9 of 9 shows a full bar and a text
  // instead of numbers, although its record still says 250 experience.
  const auto top = QXSociatyInfoSubPanel::viewOf(QXSociatyInfo::fromWire(record(S::MEMBER, 0, 9)),
                                                 tables::lookup(&QXTemplateDataManager::guildLoader, 9).get(), 9);
  EXPECT_EQ(top.expText, "已满级");
  EXPECT_EQ(top.expFraction, 1);

  hear(Down::SHOW_UNIONS_LIST, record(S::MEMBER));
  showPage(1);
  auto* bar = in(page(), "mc_exp_bar");
  ASSERT_NE(bar, nullptr);
  // The width has to be worked out from the full 300, giving 75 each time. Scaling the current
  // width instead would give 75, then 18.75, and shrink with every redraw.
  for (int redraw = 0; redraw < 3; ++redraw) {
    QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_SOCIATY_INFO);
    EXPECT_DOUBLE_EQ(bar->width(), 300 * 0.25) << "a quarter of the full width, however often";
  }
  EXPECT_EQ(text(page(), "txt_value"), "250/1000");
  EXPECT_EQ(text(page(), "txt_notice"), "<b>  hi &lt;b&gt;all&lt;/b&gt;</b>") << "a member sees the notice escaped";
  EXPECT_EQ(text(page(), "txt_leader"), "&lt;i&gt;Lead&lt;/i&gt;");
}

TEST_F(Guild, TheLeaderSavesAChangedNoticeOnly) {
  hear(Down::SHOW_UNIONS_LIST, record(S::LEADER));
  showPage(1);
  auto* notice = dynamic_cast<TextBox*>(in(page(), "txt_notice"));
  ASSERT_NE(notice, nullptr);
  // The page puts two spaces in front of the announcement for display. They are not part of the
  // stored text, so an untouched field counts as unchanged and the spaces are stripped again
  // before sending.
  EXPECT_EQ(notice->text(), "  hi <b>all</b>") << "edited as plain text";
  sent.clear();
  click(*in(page(), "btn_save_notice"));
  EXPECT_TRUE(sent.empty()) << "unchanged";
  notice->setText("  <u>new</u>");
  click(*in(page(), "btn_save_notice"));
  ASSERT_EQ(sentIds(), std::vector<std::int32_t>{Up::EDIT_UNIONS_ANNOUNCEMENT});
  EXPECT_EQ(sent.back().second["announcement"].toText(), "<u>new</u>");
  hear(Down::EDIT_UNIONS_ANNOUNCEMENT, Value::object({{"announcement", "<u>new</u>"}}));
  // The held record changes with the reply, not with the click.
  EXPECT_EQ(guilds.getSociatyInfo()->notice, "<u>new</u>");

  // The push reaches a page that is already open: the same text box loses its input mode, and 60
  // seconds show as 00:01:00.
  hear(Down::SYNC_DISSOLVE_UNIONS_DATA, Value::object({{"unionsState", 1}, {"dissolveCountDown", 60}}));
  EXPECT_FALSE(notice->isInput());
  EXPECT_EQ(text(page(), "txt_down_time"), "00:01:00");
  sent.clear();
  click(*in(page(), "btn_save_notice"));
  EXPECT_TRUE(sent.empty()) << "notEdit while dismissed";
}

// Applicants heard before the page opens (the list a push made the manager ask
// for) show at once: the page's own request, a moment later, is held back by
// the repeat guard.
TEST_F(Guild, TheApplicantsPageShowsTheApplicantsAlreadyHeard) {
  hear(Down::SHOW_UNIONS_LIST, record(S::LEADER));
  const Value applicant = Value::object({{"applyUserId", "10002"}, {"applyUserName", "林间游侠"}, {"userLvl", 9},
                                         {"position", Value(static_cast<std::int32_t>(S::LEADER))}});
  // Heard while the panel still shows its first page, so the applicants can only come from what
  // the manager kept.
  hear(Down::SHOW_UNIONS_APPLY_LIST, Value::object({{"unionsApplyArr", Value::array({applicant})}}));
  showPage(2);
  EXPECT_EQ(text(page(), "txt_member_name"), "林间游侠");
}

TEST_F(Guild, ConferButtonsAndSlotsFollowTheViewersPosition) {
  // The guild record says essence, but the rows below name 2 as the viewer's position. The buttons
  // follow the rows: positions 4 and 2 are not below 2, so only the member at position 1 can be
  // conferred on.
  hear(Down::SHOW_UNIONS_LIST, record(S::ESSENCE));
  hear(Down::SHOW_UNIONS_MEMORY_LIST, Value::object({{"memberInfoList", Value::array({member("a", 4, 2), member("b", 2, 2), member("c", 1, 2)})}}));
  Group& members = page();
  EXPECT_FALSE(in(*in(members, "mc_list_item_0"), "btn_confer")->visible());
  EXPECT_FALSE(in(*in(members, "mc_list_item_1"), "btn_confer")->visible()) << "the same position";
  EXPECT_TRUE(in(*in(members, "mc_list_item_2"), "btn_confer")->visible());
  EXPECT_EQ(text(*in(members, "mc_list_item_2"), "txt_job"), "精英");
  sent.clear();
  click(*in(*in(members, "mc_list_item_2"), "btn_confer"));
  ASSERT_EQ(sentIds(), std::vector<std::int32_t>{Up::SHOW_UNIONS_POSITION_PANEL});
  EXPECT_EQ(sent.back().second["memberUserId"].toText(), "c");
  // The member's position 0 is below the viewer's 1, so the comparison alone would allow it; an
  // essence is excluded by a separate rule.
  QXSociatyMemberInfo essenceViewer = QXSociatyMemberInfo::fromWire(member("x", 0, 1));
  EXPECT_FALSE(QXSociatyMemberListSubPanel::mayConfer(essenceViewer)) << "an essence confers nothing";

  // An official: positions 2..4 are full; 0 and 1 choosable while places are left.
  const auto pairs = [](std::int32_t essenceLeft) {
    // Each pair is a position and the places left in it.
    return Value::array({Value::array({0, 5}), Value::array({1, essenceLeft}), Value::array({2, 1}),
                         Value::array({3, 1}), Value::array({4, 1})});
  };
  const Value info = Value::object({{"myPosition", 2}, {"memberUserId", "c"}, {"unionsLvl", 1}, {"positionArray", pairs(2)}});
  std::int32_t chosen = -1;
  // The second argument is the slot being picked, -1 for none. `chosen` is written only when the
  // picked slot is open, so it keeps its former value otherwise.
  const auto slots = QXSociatyJobConferComponent::slotsOf(QXSociatyPositionInfo::fromWire(info), -1, chosen);
  ASSERT_EQ(slots.size(), 5u);
  EXPECT_EQ(slots[0], (QXSociatyJobConferComponent::SlotView{"frame_no_select", ""})) << "no count for members";
  EXPECT_EQ(slots[1].frame, "frame_no_select");
  EXPECT_EQ(slots[1].countHtml, "剩余2个");
  // The viewer is an official (2), so positions 2 to 4 are closed to the choice although each has
  // a place left. The count stays visible, in grey.
  for (std::size_t i : {2u, 3u, 4u}) EXPECT_EQ(slots[i].frame, "frame_full") << i;
  EXPECT_EQ(slots[2].countHtml, "<font color=\"#716F62\">剩余1个</font>");
  // Here the viewer is the leader, so rank does not close slot 1; having no places left does.
  const Value none = Value::object({{"myPosition", 4}, {"memberUserId", "c"}, {"unionsLvl", 1}, {"positionArray", pairs(0)}});
  EXPECT_EQ(QXSociatyJobConferComponent::slotsOf(QXSociatyPositionInfo::fromWire(none), 1, chosen)[1],
            (QXSociatyJobConferComponent::SlotView{"frame_full", "<font color=\"#716F62\">剩余0个</font>"}));
  EXPECT_EQ(chosen, -1) << "a full slot chooses nothing";

  hear(Down::SHOW_UNIONS_POSITION_PANEL, info);
  ASSERT_TRUE(screen(ComponentType::COMPONENT_SOCIATY_POSITION));
  click(*in(skin(ComponentType::COMPONENT_SOCIATY_POSITION), "btn_confer"));
  settle();
  Group& dialog = skin(ComponentType::COMPONENT_SOCIATY_JOB_CONFER);
  sent.clear();
  click(*in(dialog, "btn_ok"));
  EXPECT_TRUE(sent.empty()) << "nothing chosen";
  click(*in(*in(dialog, "mc_item_1"), "btn_select"));
  EXPECT_EQ(frameOf(*in(dialog, "mc_item_1"), "mc_check"), "frame_select");
  // Slot 3 is closed to an official. Picking it takes the mark off slot 1 but leaves the chosen
  // position as it was, so OK still sends 1.
  click(*in(*in(dialog, "mc_item_3"), "btn_select"));
  EXPECT_EQ(frameOf(*in(dialog, "mc_item_1"), "mc_check"), "frame_no_select");
  click(*in(dialog, "btn_ok"));
  ASSERT_EQ(sentIds(), std::vector<std::int32_t>{Up::UPDATE_UNIONS_POSITION});
  EXPECT_EQ(sent.back().second["position"].toInt(), 1) << "the first choice stands";
  // The reply closes both the dialog and the popup it was opened from.
  hear(Down::UPDATE_UNIONS_POSITION, Value::object({{"memberInfoList", Value::array({})}}));
  EXPECT_FALSE(screen(ComponentType::COMPONENT_SOCIATY_JOB_CONFER));
  EXPECT_FALSE(screen(ComponentType::COMPONENT_SOCIATY_POSITION));
}

TEST_F(Guild, AtLevelOneTransferAndKickGoOutWithoutAConfirmation) {
  const Value info = Value::object({{"myPosition", 4}, {"memberUserId", "c"}, {"unionsLvl", 1},
                                    {"positionArray", Value::array({})}});
  hear(Down::SHOW_UNIONS_POSITION_PANEL, info);
  Group& popup = skin(ComponentType::COMPONENT_SOCIATY_POSITION);
  // Neither click closes the popup, so both buttons can be pressed in turn. It goes away only when
  // the kick reply arrives.
  click(*in(popup, "btn_attorn"));
  click(*in(popup, "btn_kick"));
  settle();
  EXPECT_EQ(sentIds(), (std::vector<std::int32_t>{Up::ASSIGNMENT_UNIONS_PROSIDENT, Up::KICK_UNIONS_MEMBER}));
  EXPECT_EQ(QXAlert::lastShown(), nullptr);
  hear(Down::KICK_UNIONS_MEMBER, Value::object({{"gold", 500}, {"memberInfoList", Value::array({})}}));
  EXPECT_FALSE(screen(ComponentType::COMPONENT_SOCIATY_POSITION));
}

// Which of the four keys each reply and push executes, in order, with a guild record held.
TEST_F(Guild, EveryHandlerExecutesItsKeys) {
  // The message gives the manager its record and opens the panel. Closing the screens afterwards
  // leaves the record in place, which the handlers below work on.
  hear(Down::SHOW_UNIONS_LIST, record(S::OFFICIAL));
  QXCompomentManager::closeAll();
  std::vector<std::string> heard;
  QXFunctionScope scope;
  // Four separate addresses give the four registrations different ids under the same `this`.
  const char keys[4] = {};
  const std::string_view names[4] = {QXGlobaldef::UPDATE_SOCIATY_LIST, QXGlobaldef::UPDATE_MEMBER_LIST,
                                     QXGlobaldef::UPDATE_APPLY_LIST, QXGlobaldef::UPDATE_SOCIATY_INFO};
  for (int i = 0; i < 4; ++i)
    scope.registerFunction(names[i], QXFunctionId{this, &keys[i]},
                           [&heard, name = std::string(names[i])](const QXFunctionArgs&) { heard.push_back(name); });
  // Written out as literals, so the test also pins the text of the four key constants.
  const std::string L = "updateSociatyList", M = "updateMemberList", A = "updateApplyList", I = "updateSociatyInfo";
  struct Case {
    std::int32_t id;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {Down::APPLY_JOIN_UNIONS, {L}},          {Down::CANCEL_JOIN_UNIONS, {L}},
      {Down::DISSOLVE_UNIONS, {I}},            {Down::CANCEL_DISSOLVE_UNIONS, {I}},
      {Down::TAKE_OVER_UNIONS, {I}},           {Down::RECEIVE_UNIONS_AWARD, {I}},
      {Down::SHOW_UNIONS_MEMORY_LIST, {M}},    {Down::SHOW_UNIONS_APPLY_LIST, {A}},
      {Down::ACCEPT_UNIONS_APPLY, {A}},        {Down::REFUSE_UNIONS_APPLY, {A}},
      {Down::UPDATE_UNIONS_POSITION, {M}},     {Down::ASSIGNMENT_UNIONS_PROSIDENT, {M, I}},
      {Down::KICK_UNIONS_MEMBER, {M}},         {Down::EDIT_UNIONS_ANNOUNCEMENT, {I}},
      {Down::SYNC_QUIT_UNIONS_DATA, {M, I}},   {Down::SYNC_DISSOLVE_UNIONS_DATA, {I}},
      {Down::SYNC_CANCEL_DISSOLVE_UNIONS_DATA, {I}}, {Down::SYNC_TAKE_OVER_UNIONS_DATA, {M, I}},
      {Down::SYNC_UPDATE_POSITION_UNIONS_DATA, {M}}, {Down::SYNC_KICK_UNIONS_MEMBER_DATA, {M}},
      {Down::SYNC_ASSIGNMENT_PRESIDENT_DATA, {M}},   {Down::SYNC_ACCEPT_JOIN_UNIONS_DATA, {M, A}},
      {Down::SYNC_UPDATE_POSITION, {I}},       {Down::SYNC_REFUSE_APPLY_UNIONS, {L}},
  };
  // The same full body goes to every handler, and each case is compared with its exact sequence: a
  // key too many, too few or in another order fails. The keys are checked right after the call
  // with no settle(), so handlers must execute them before returning.
  for (const Case& c : cases) {
    heard.clear();
    Value body = record(S::OFFICIAL);
    body.set("position", Value(S::VICE_CHAIRMAN));
    QXFunctionManager::instance().executeFunction(std::to_string(c.id), body);
    EXPECT_EQ(heard, c.keys) << c.id;
    QXCompomentManager::closeAll();
  }
  // The record began as official, so this value can only come from one of the bodies above.
  EXPECT_EQ(guilds.getSociatyInfo()->position, S::VICE_CHAIRMAN) << "the last push took the position";
}

}  // namespace
