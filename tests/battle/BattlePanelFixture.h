/*
 * Builds a headless stage for screen tests and swaps the game's process-wide services for test
 * doubles. The constructor writes each skin, fills the shared template tables, then installs the
 * recording account and the request sender. A test opens a screen with openScreen, clicks nodes by
 * name, and afterwards reads `sent`, `account` or a counter from count. The account is shared
 * through a global, so the destructor closes the screens before it uninstalls the account.
 */
#pragma once
// The battle's pop-up screens on a headless stage with their shipped skins
// (content/bundles), the content's local messages and item rows, an account
// that records what it is given, and the requests caught instead of sent.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/IAccountAwards.h"
#include "core/QXFunctionManager.h"
#include "data/QXLocalMessage.h"
#include "data/QXTextLoader.h"
#include "runtime/amf/Value.h"
#include "runtime/display/TextBox.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "tests/support/SourceFile.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXCompomentManager.h"

namespace paneltest {

class RecordingAccount final : public IAccountAwards {
 public:
  std::int32_t energy() const override { return energyNow; }
  // Only the latest values are kept, but the counter rises on each call, so setting the same
  // energy twice still shows as two sets.
  void setEnergy(std::int32_t energy, std::int32_t recoverySeconds) override {
    energyNow = energy;
    recovery = recoverySeconds;
    ++energySets;
  }
  // Totals are appended in call order and leave energyNow untouched.
  void applyTotals(const QXAccountTotals& t) override { applied.push_back(t); }

  std::int32_t energyNow = 0;
  std::int32_t recovery = 0;
  int energySets = 0;
  std::vector<QXAccountTotals> applied;
};

class BattlePanelFixture : public uitest::UiFixture {
 protected:
  BattlePanelFixture() {
    std::string rows;
    for (const char* skin : {"QuickBattle", "BattleWinReward", "RandomAdventureSubPanel", "WaitBattleOverPanel",
                             "LoseReviewPanel"}) {
      // For "QuickBattle" the row is "QuickBattle", "QuickBattle.zip", "1" and "2", split by tabs;
      // the second column must match the name the skin is written under just below.
      rows += std::string(skin) + "\t" + skin + ".zip\t1\t2\n";
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
    }
    setPreloadRows(rows);
    // The award pictures (gold, items) come from the preloaded picture movie.
    addShared(testsupport::sourceFile("content/bundles/uiPictures.json"));
    auto* tables = QXTemplateDataManager::instance();
    tables->localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, nullptr);
    tables->itemSundryInfoTemplateLoader = std::make_shared<QXTextLoader<QXItemSundryInfoTemplate>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/settings/base_data/item_sundry_info.txt")}, nullptr);
    // The member initializer of `account` has already run here, although it is declared further
    // down.
    IAccountAwards::install(account);
    BattlePanelRequests::setSender(
        [this](std::int32_t id, const runtime::amf::Value& body) { sent.emplace_back(id, body); });
  }
  ~BattlePanelFixture() override {
    QXCompomentManager::closeAll();
    IAccountAwards::install(nullptr);
  }

  // Opens a screen without the loading bar and lets its skin arrive.
  template <class T, class... Args>
  std::shared_ptr<T> openScreen(std::string_view id, runtime::amf::Value data = runtime::amf::Value::null(),
                                std::string_view layer = QXCompomentManager::LAYER_PARENT) {
    // The cast gives null if the manager returns a screen of another type, so callers should check
    // the result.
    auto screen = std::dynamic_pointer_cast<T>(QXCompomentManager::open(
        id, [] { return QXComponent::create<T>(); }, std::move(data), true, layer, false));
    settle();
    return screen;
  }
  static runtime::display::TextBox* textOf(runtime::display::Node& root, std::string_view name) {
    // Null both for a missing node and for one that is not a text box.
    return dynamic_cast<runtime::display::TextBox*>(uitest::find(root, name));
  }
  void clickNamed(runtime::display::Node& root, std::string_view name) {
    auto* node = uitest::find(root, name);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(node, nullptr) << name;
    click(*node);
  }
  // How often a bus key runs from now on.
  std::shared_ptr<int> count(std::string_view key) {
    auto hits = std::make_shared<int>(0);
    // The counter's own address serves as the id, distinct for each live counter; the lambda
    // shares ownership, so the count stays valid even if the caller drops its pointer.
    QXFunctionManager::instance().registerFunction(key, QXFunctionId{hits.get(), hits.get()},
                                                   [hits](const QXFunctionArgs&) { ++*hits; });
    return hits;
  }
  std::shared_ptr<RecordingAccount> account = std::make_shared<RecordingAccount>();
  std::vector<std::pair<std::int32_t, runtime::amf::Value>> sent;
};

}  // namespace paneltest
