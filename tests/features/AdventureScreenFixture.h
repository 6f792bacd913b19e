/*
 * Builds a working adventure around a test: real tables and skins are loaded, the loop, UI and
 * texts are installed, and the screens are registered with callbacks that record instead of
 * acting. A test sets the account, the session lists and the two chapter switches, opens a screen,
 * lets it load with arrive(), clicks by name, and then reads labels, texts or the recorded
 * requests. The order of the set-up matters, as the screens take their services at registration.
 * Session lists, templates and the request sender are static, so they are filled anew for each
 * test.
 */
#pragma once
// The adventure screens over the shipped skins and tables: the account,
// proxy and services they reach, the fight requests and panel requests they
// send, and lookups of what the stage shows.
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

namespace adventuretest {

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::TextBox;

// Replaces one of the template manager's loaders with a shipped table. A parse error is reported
// as a failure of the running test, which would otherwise only show up later as a puzzling label
// or text.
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
    // The row is looked up at the time of the call. A key with no row, or a row with no value,
    // comes back as the key itself, so a missing message is visible on the screen and in the
    // assertions.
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
    writeSkin("RandomAdventureSubPanel.zip", testsupport::sourceFile("content/bundles/RandomAdventureSubPanel.json"));
    // Ties each skin name to the archive written just above; a skin needs both the file and its
    // row here.
    setPreloadRows("AdventureMainPanel\tAdventureMainPanel.zip\t1\t2\nadventure\tadventure.zip\t1\t2\nalert\talert.zip\t1\t2\n"
                   "RandomAdventureSubPanel\tRandomAdventureSubPanel.zip\t1\t2\n");
    testsupport::loadContentFormulas(files_);
    settle();
    QXScrollMessage::init(*stage);
    // A starting account that passes the usual gates: 56 energy covers the 10 a fight asks for in
    // the map test, and manor level 12 is above the 10 the quick battle needs. Tests lower single
    // values to close a gate.
    account.energy = 56;
    account.maxEnergy = 240;
    account.manorLvl = 12;
    account.buyEnergyPrice = 20;
    account.setGold(500);
    AdventureServices services;
    services.account = &account;
    services.proxy = &proxy;
    // A fight request ends here and starts no battle; the id is also kept alone because most
    // checks need nothing else.
    services.sendFightKey = [this](const QXSendFightKeyInfo& request) {
      fights.push_back(request.tollgateId);
      fightRequests.push_back(request);
    };
    // Both callbacks read the fixture's members when called, so a test can change chapterOpen or
    // chapterPack after the screen is open.
    services.chapterOpen = [this](std::int32_t) { return chapterOpen; };
    services.chapterUpdate = [this](std::int32_t) { return chapterPack; };
    services.loadChapterResource = [this](std::int32_t chapterId, std::shared_ptr<runtime::display::Group>) {
      packsLoaded.push_back(chapterId);
    };
    AdventureScreenClasses::registerAll(services);
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) {
      // Gives a short text such as "20020 2", the request id followed by custom_Id when the body
      // has one. The full body is kept beside it in the same order.
      sent.push_back(std::to_string(id) + (body.has("custom_Id") ? " " + body["custom_Id"].toText() : ""));
      bodies.emplace_back(id, body);
    });
    // Customs 1 passed with its one sub-tollgate.
    QXSession::tollgateList() = {true};
    // Entry 0 belongs to customs 1, as in the flag list, but holds a number of cleared
    // sub-tollgates instead of a bool.
    QXSession::smallTollgateList() = Value::array({1});
    QXSession::chapterTotalList() = {};
  }
  // Windows are closed first and settle() lets their pending work finish while the account and
  // services still exist. The sender is then emptied because it captured this fixture, and
  // countdowns are stopped without calling back.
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
    // Several rounds are needed because a page starts loading its own skin only after the outer
    // screen's skin is in; each round settles the loads and then runs a frame.
    for (int i = 0; i < 4; ++i) {
      settle();
      frames(1);
    }
  }
  // Gives null both when nothing has the name and when the object found is not a Clip, so a test
  // that dereferences it relies on the clip being on the stage.
  Clip* clip(std::string_view name) { return dynamic_cast<Clip*>(uitest::find(stage->parentPopUps(), name)); }
  std::string text(std::string_view name) {
    auto* field = dynamic_cast<TextBox*>(uitest::find(stage->parentPopUps(), name));
    // A missing field reads as "(none)", which makes a failed comparison readable and cannot be
    // confused with an empty text.
    return field ? field->text() : "(none)";
  }
  std::string label(std::string_view name) {
    Clip* c = clip(name);
    return c ? std::string(c->currentLabel()) : "(none)";
  }
  // Copies the scroll messages in index order, so back() is the one with the highest index.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < QXScrollMessage::lineCount(); ++i) out.push_back(QXScrollMessage::lineAt(i)->text);
    return out;
  }

  QXUserInfo account;
  QXAdventureInfoManager manager;
  QXAdventureProxy proxy;
  std::vector<std::int32_t> fights;
  std::vector<QXSendFightKeyInfo> fightRequests;
  std::vector<std::string> sent;
  std::vector<std::pair<std::int32_t, Value>> bodies;
  std::vector<std::int32_t> packsLoaded;
  bool chapterOpen = true;
  // Empty by default, which is what chapterUpdate then answers.
  std::optional<double> chapterPack;

 private:
  std::shared_ptr<testsupport::FakeTableSource> files_ = std::make_shared<testsupport::FakeTableSource>();
};

}  // namespace adventuretest
