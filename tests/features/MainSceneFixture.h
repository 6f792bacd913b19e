#pragma once
// One main scene per case over the shipped content: the "MainScene" and
// "upgrade" skins of content/bundles, the tables the scene reads from
// content/rsc/settings/base_data, its local messages, and the content's own
// formula module. The account starts at manor level 12 with no award waiting.
#include <memory>
#include <string>

#include "core/QXCoreServices.h"
#include "core/QXCountDownTimer.h"
#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "data/FormulaFile.h"
#include "data/QXFormulaUtil.h"
#include "data/QXLocalMessage.h"
#include "features/account/QXMainScene.h"
#include "features/account/QXUserInfo.h"
#include "features/rewards/QXTaskSystemProxy.h"
#include "features/social/QXFriendsManager.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "tests/support/FakeTableSource.h"
#include "tests/support/SourceFile.h"
#include "tests/support/TestFormulas.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXComponentClasses.h"

namespace mainscenetest {

using runtime::amf::Value;

class MainSceneFixture : public uitest::UiFixture {
 protected:
  MainSceneFixture() {
    QXCountDownTimer::init(loop);
    QXCoreServices::installLoop(&loop);
    QXCoreServices::installTexts([](std::string_view key) {
      const auto row = QXTemplateDataManager::instance()->localMessageLoader->getValue(key);
      return row && row->messageValue ? *row->messageValue : std::string(key);
    });
    auto& r = *QXTemplateDataManager::instance();
    table(r.islandLoader, "island_info.txt");
    table(r.menuOpenLoader, "menu_open_info.txt");
    table(r.userLvlExpLoader, "user_lv_exp.txt");
    table(r.vipLoader, "vip_info.txt");
    table(r.functionOpen, "function_open.txt");
    table(r.dailyActivityLoader, "daily_activity.txt");
    table(r.onlineAwardLoader, "online_award_info.txt");
    table(r.growAwardLoader, "grow_award_info.txt");
    table(r.firstWarriorLoader, "first_warrior.txt");
    table(r.taskLoader, "task_info.txt");
    table(r.tollgateLoader, "tollgate_info.txt");
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{"id\tmessageValue\nzidongkaifang\t级自动开放\nmillion\t万\nteamIsOpen\t组队大厅未开放\n"}, [] {});
    addShared(testsupport::sourceFile("content/bundles/MainScene.json"));
    writeSkin("upgrade.zip", testsupport::sourceFile("content/bundles/upgrade.json"));
    writeSkin("GuideArrow.zip", testsupport::sourceFile("content/bundles/GuideArrow.json"));
    setScreenRows("");
    loadSampleFormulas();
    account.setManorLvl(12);
    account.exp = 40;
    QXSession::isManorLvlUp() = false;
  }
  ~MainSceneFixture() override {
    closeScene();
    // The shared countdown timer lives in the context, which outlasts the loop: it must be stopped first.
    for (const auto& countdown : QXCountDownTimer::runningObjects()) countdown->closeNotCall();
  }

  // The scene's own skins (the level-up popup, the guide's overlays) and those of the case's screens.
  void setScreenRows(const std::string& rows) {
    setPreloadRows("upgrade\tupgrade.zip\t1\t2\nGuideArrow\tGuideArrow.zip\t1\t2\n" + rows);
  }

  template <class Row>
  static void table(std::shared_ptr<QXTextLoader<Row>>& field, const std::string& file) {
    field = std::make_shared<QXTextLoader<Row>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/settings/base_data/" + file)}, [] {}, true,
        [](const std::string& error) { ADD_FAILURE() << error; });
  }

  // The scene entered, on the stage, after its skins have arrived.
  QXMainScene& enter() {
    closeScene();
    QXMainScene::Services services;
    services.account = &account;
    services.sendFightKey = [this](std::int32_t id) { fights.push_back(id); };
    services.friends = &friends;
    scene = std::make_shared<QXMainScene>(services);
    stage->application().addChild(scene);
    settle();
    return *scene;
  }
  void closeScene() {
    if (!scene) return;
    scene->onRemove();
    stage->application().removeChild(*scene);
    scene.reset();
  }
  // A task push as the server sends it: the main line at that step, its
  // task finished ("finish") or running (any other state: the proxy decides
  // whether it is new).
  void pushTasks(std::int32_t step, std::string_view state = "ing", std::int32_t taskId = 1) {
    const std::int32_t complete = state == "finish" ? -16 : 0;
    proxy.onTaskPush(Value::object({{"currentTaskLine", Value::array({Value::object(
                                                            {{"lineId", 1}, {"nowStep", step}, {"taskComplete", complete},
                                                             {"taskId", taskId}, {"value", 0}})})}}));
  }
  runtime::display::Node* named(std::string_view name) { return uitest::find(*scene, name); }
  // What a field below root shows (its HTML when it has some), "<none>" without the field.
  static std::string text(runtime::display::Node& root, std::string_view name) {
    auto* box = dynamic_cast<runtime::display::TextBox*>(uitest::find(root, name));
    return box == nullptr ? "<none>" : box->htmlText().empty() ? box->text() : box->htmlText();
  }
  // The label of a clip below root, "<none>" without the clip.
  static std::string_view frameOf(runtime::display::Node& root, std::string_view name) {
    auto* clip = dynamic_cast<runtime::display::Clip*>(uitest::find(root, name));
    return clip == nullptr ? "<none>" : clip->currentLabel();
  }

  QXUserInfo account;
  QXTaskSystemProxy proxy{&account};
  QXFriendsManager friends;
  std::shared_ptr<QXMainScene> scene;
  std::vector<std::int32_t> fights;

 protected:
  // A module of that version made of the source, in force once this returns.
  void loadFormulaSource(double version, const std::string& source) {
    testsupport::loadFormulaModule(*files_, version, source);
    settle();
  }

 private:
  void loadSampleFormulas() {
    testsupport::loadContentFormulas(files_);
    settle();
  }
  std::shared_ptr<testsupport::FakeTableSource> files_ = std::make_shared<testsupport::FakeTableSource>();
};

}  // namespace mainscenetest
