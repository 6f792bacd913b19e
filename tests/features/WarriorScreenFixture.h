/*
 * Lets a test play both the player and the server. A click ends as a request in sent, answer()
 * hands in the reply, and the same screen can then be read again. The managers are members that
 * point at one another and at the same account, so a reply handled by one is seen by the others.
 * The constructor sets up tables, skins, services and screen classes; a test then calls login()
 * and opens a screen. Screens finish loading during settle(), so the helpers that open one call it
 * before they look anything up.
 */
#pragma once
// The warrior screen over the shipped content, on a main scene: the warrior
// tables and skins, the real warrior manager and proxy, requests caught as
// sent. The demo login holds 501 (ready), 502 (festival, won over), 503 and
// 504 (not yet won over).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/IUserInfoSource.h"
#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/account/screens/ManorScreenClasses.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/items/QXEquipmentInfoManager.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/warriors/QXHandbookManager.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/QXWarriorInfoProxy.h"
#include "features/warriors/QXWarriorTalentSkillManager.h"
#include "features/warriors/screens/QXWarriorRecruitSubPanel.h"
#include "features/warriors/screens/QXWarriorTabPanel.h"
#include "features/warriors/screens/WarriorScreenClasses.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "templates/RegistryLookup.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"

namespace warriorscreentest {

using namespace mainscenetest;
using runtime::display::Node;
using runtime::display::TextBox;

// The gold check of spends reads the fixture's account.
struct AccountSource final : IUserInfoSource {
  // Keeps a pointer to the fixture's account and reads it on each call, so a later setGold counts
  // at once. The account must outlive its use, which is why the fixture's destructor takes the
  // source out again.
  explicit AccountSource(const QXUserInfo& a) : account(&a) {}
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return account->manorLvl; }
  std::int32_t gold() const override { return account->gold(); }
  const QXUserInfo* account;
};

class WarriorScreen : public MainSceneFixture {
 protected:
  // The managers declared at the end of the class are already built when this body runs, so their
  // addresses can be handed around here.
  WarriorScreen() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.warriorLoader, "warrior_info.txt");
    table(r.warriorSkinLoader, "warrior_skin_info.txt");
    table(r.warriorSkillLoader, "warrior_skill_info.txt");
    table(r.warriorLvlExpLoader, "warrior_lv_exp.txt");
    table(r.talentSkillLoader, "warrior_talent_info.txt");
    table(r.talentSkillIndexLoader, "warrior_talent_index_info.txt");
    table(r.equipmentInfoLoader, "equipment_info.txt");
    table(r.itemSoulInfoTemplateLoader, "item_soul_info.txt");
    table(r.handbookSystemTemplateLoader, "warrior_handbook_info.txt");
    table(r.monsterLoader, "monster_info.txt");
    table(r.monsterSkillLoader, "monster_skill_info.txt");
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    // Stands in for the connection: a request is stored with its id and body, in sending order,
    // and nothing answers it until the test does.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    // Each shipped JSON bundle is written under the .zip name that the preload rows below ask for.
    // A new skin needs its name in this list and a row there, spelled alike.
    for (const char* skin : {"WarriorTabPanel", "WarriorRecruitSubPanel", "WarriorTrainSubPanel", "WarriorCultivateSubPanel",
                             "WarriorExpSubPanel", "WarriorTalentSkillSubPanel", "TalentSkillListPanel", "WarriorTalentDetail",
                             "ModifyWarriorName", "IndenturePanel", "alert", "WarriorEquipSubPanel", "WarriorEquipSoulSubPanel",
                             "WarriorHandbookTabPanel", "WarriorHandBookSubPanel", "MonsterHandBookSubPanel",
                             "WarriorHandbookDetailPanel", "WarriorPanel", "WarriorSubPanel"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
    setPreloadRows("upgrade\tupgrade.zip\t1\t2\nWarriorTabPanel\tWarriorTabPanel.zip\t1\t2\n"
                   "WarriorRecruitSubPanel\tWarriorRecruitSubPanel.zip\t1\t2\nWarriorTrainSubPanel\tWarriorTrainSubPanel.zip\t1\t2\n"
                   "WarriorCultivateSubPanel\tWarriorCultivateSubPanel.zip\t1\t2\nWarriorExpSubPanel\tWarriorExpSubPanel.zip\t1\t2\n"
                   "WarriorTalentSkillSubPanel\tWarriorTalentSkillSubPanel.zip\t1\t2\nTalentSkillListPanel\tTalentSkillListPanel.zip\t1\t2\n"
                   "WarriorTalentDetail\tWarriorTalentDetail.zip\t1\t2\n"
                   "ModifyWarriorName\tModifyWarriorName.zip\t1\t2\n"
                   "IndenturePanel\tIndenturePanel.zip\t1\t2\nalert\talert.zip\t1\t2\n"
                   "WarriorEquipSubPanel\tWarriorEquipSubPanel.zip\t1\t2\nWarriorEquipSoulSubPanel\tWarriorEquipSoulSubPanel.zip\t1\t2\n"
                   "WarriorHandbookTabPanel\tWarriorHandbookTabPanel.zip\t1\t2\nWarriorHandBookSubPanel\tWarriorHandBookSubPanel.zip\t1\t2\n"
                   "MonsterHandBookSubPanel\tMonsterHandBookSubPanel.zip\t1\t2\n"
                   "WarriorHandbookDetailPanel\tWarriorHandbookDetailPanel.zip\t1\t2\n"
                   "WarriorPanel\tWarriorPanel.zip\t1\t2\nWarriorSubPanel\tWarriorSubPanel.zip\t1\t2\n");
    // This is the player's id. It happens to equal the template id of warrior 10001, so
    // getWarriorInfoList("10001") in the tests means this player's list, not that template.
    QXSession::localUserID() = "10001";
    QXForceValuationSystem::install(warriors, account);
    warriors.setAccount(&account);
    // The proxy works on the same three records that the tests read, so gold or warriors changed
    // by an answer can be checked directly on account and warriors.
    proxy_.setRecords(&warriors, &account, &itemStore);
    talents_.setRecords(&warriors, &account);
    equipmentStore.setRecords(&warriors, &account, &itemStore);
    handbooks.setWarriors(&warriors);
    ItemScreenServices::current() = {&itemStore, &equipmentStore, nullptr, &warriors};
    ManorScreenServices services;
    services.account = &account;
    services.warriors = &warriors;
    // Registering makes the classes available by name, which openPage and openScreen need. The
    // services are filled in first because they are passed along with the call.
    ManorScreenClasses::registerAll(services);
    WarriorScreenClasses::registerAll();
    // The starting gold that the tests count from: a slot bought in the roster test leaves 450.
    account.setGold(500);
    IUserInfoSource::install(std::make_shared<AccountSource>(account));
  }
  // The installed source is global and points into this fixture, so it must go before the account
  // does.
  ~WarriorScreen() override { IUserInfoSource::install(nullptr); }
  // 501 ready, 502 (festival, won over) and 503 not ready; 504 not yet won over.
  void login(bool fiveOhTwoReady = false) {
    const auto warrior = [](int templateId, int id, bool ready, int impression) {
      return Value::object({{"warriorId", templateId}, {"userWarriorId", id}, {"lvl", 3}, {"isReady", ready},
                            {"impression", impression}, {"currentSkin", 1}});
    };
    // 503 and 504 share template 12001, so only the user id tells them apart. The list holds four
    // warriors, the number that the meeting tests add to.
    warriors.onRecvLoginWarriorInfo(Value::object(
        {{"warriors", Value::array({warrior(10001, 501, true, 120), warrior(10002, 502, fiveOhTwoReady, 220),
                                    warrior(12001, 503, false, 100), warrior(12001, 504, false, 10)})}}));
  }
  // The warrior screen opened on TAB; its page when it is a T.
  template <class T>
  T* openPage(int tab) {
    QXCompomentManager::open(ComponentType::COMPONENT_WARRIOR, *QXComponentClasses::instance().find("QXWarriorTabPanel"),
                             Value::array({Value(tab)}));
    // The tab panel and its page have skins of their own, and both rounds run before the page is
    // read.
    settle();
    settle();
    auto* panel = dynamic_cast<QXWarriorTabPanel*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_WARRIOR).get());
    // Null means either that the panel is not open or that its page is of another class, so a test
    // can use T to check which page a tab holds. The panel keeps ownership of the page.
    return panel ? dynamic_cast<T*>(panel->currentSubPanel().get()) : nullptr;
  }
  QXWarriorRecruitSubPanel* openRoster(Value data = Value::array({Value(0)})) {
    // Only the first entry, the tab, is passed on.
    return openPage<QXWarriorRecruitSubPanel>(data[0].toInt());
  }
  void answer(std::int32_t id, Value body) {
    // Handlers are registered under the protocol id written as decimal text. They run inside this
    // call, and settle() then lets the screen catch up.
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    settle();
  }
  static std::string text(Node& root, std::string_view name) {
    auto* box = dynamic_cast<TextBox*>(uitest::find(root, name));
    // HTML text wins over plain text, so expected strings carry their bold tags. An absent node,
    // or one that is no text box, gives a visible marker rather than a crash.
    return box == nullptr ? "<none>" : box->htmlText().empty() ? box->text() : box->htmlText();
  }
  // Yes in the dialog shown last.
  void answerYes() {
    // The shared pointer keeps the dialog alive while its own button closes it. A failed ASSERT
    // leaves only this helper and not the calling test.
    auto alert = QXAlert::lastShown();
    ASSERT_NE(alert, nullptr);
    settle();
    Node* yes = uitest::find(*alert, "btn_yes");
    ASSERT_NE(yes, nullptr) << alert->kind();
    click(*yes);
  }
  // The shown item of a pager's list whose entry is ENTRY, or null.
  static Node* pagerItem(Node& pager, int entry) {
    auto* list = dynamic_cast<runtime::display::Group*>(uitest::find(pager, "mc_list"));
    for (std::size_t i = 0; list != nullptr && i < list->numChildren(); ++i) {
      Node* item = list->childAt(i);
      // Hidden items are skipped because a pager may keep old data on tiles it is not using.
      if (item->visible() && QXUiFunction::property<Value>(*item, "itemData", Value()).toInt() == entry) return item;
    }
    return nullptr;
  }
  // Whether pressing the node asks the screen registry for that screen ("ID CLASS").
  bool opens(Node& node, const std::string& screen) {
    std::vector<std::string> lines;
    // The press is judged by its log line, so the screen asked for needs no skin here. The line
    // must match in full and be written during the click, because the former sink is put back
    // straight after it.
    auto sink = runtime::setLogSink([&](runtime::LogLevel, std::string_view line) { lines.emplace_back(line); });
    click(node);
    runtime::setLogSink(sink);
    return std::find(lines.begin(), lines.end(), "[ui]open " + screen) != lines.end();
  }
  // The screen of class NAME opened under ID with DATA, once its skin is in.
  std::shared_ptr<QXComponent> openScreen(std::string_view id, std::string_view name, Value data) {
    // The class found is dereferenced directly, so NAME must have been registered by the
    // constructor.
    QXCompomentManager::open(id, *QXComponentClasses::instance().find(name), std::move(data));
    settle();
    settle();
    return QXCompomentManager::getComponentById(id);
  }
  std::vector<std::int32_t> sentIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, body] : sent) ids.push_back(id);
    return ids;
  }

  QXWarriorInfoManager warriors;
  QXWarriorInfoProxy proxy_;
  QXWarriorTalentSkillManager talents_;
  QXItemInfoManager itemStore;
  QXEquipmentInfoManager equipmentStore;
  QXHandbookManager handbooks;
  // Grows with each request until the test clears it; tests with several steps clear it in between
  // so that sentIds() holds only the new ones.
  std::vector<std::pair<std::int32_t, Value>> sent;
};

}  // namespace warriorscreentest
