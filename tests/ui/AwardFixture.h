/*
 * Replaces the tables and services that award code reads, so that a test starts from known names,
 * picture paths and amounts. The constructor fills the loaders of the template data manager,
 * installs a fake user, points the UI context at fake player items and a recording picture loader,
 * and then loads the formulas; a test adds its own gift rows with gifts(). Manager and context are
 * reached through global accessors, so the fixture has to exist before code that reads them runs.
 */
#pragma once
// The award tables, texts and picture directories of the award cases, the
// sample formula module in force, a player of manor level 12 with 7 wish
// points, and a picture holder that records the paths it is asked for and
// shows a coloured box for each.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IUserInfoSource.h"
#include "data/FormulaFile.h"
#include "data/QXFormulaUtil.h"
#include "data/QXLocalMessage.h"
#include "data/QXTextLoader.h"
#include "runtime/display/Group.h"
#include "tests/support/FakeTableSource.h"
#include "tests/support/SourceFile.h"
#include "tests/support/TestFormulas.h"
#include "tests/ui/UiFixture.h"
#include "ui/IUiPlayerItems.h"

namespace uitest {

class FakeUser final : public IUserInfoSource {
 public:
  double userGameRegTime() const override { return 0; }
  // Enters the silver formula: a gift marked for silver change turns 200 into 200 * (1 + 12 / 10)
  // = 440.
  std::int32_t manorLvl() const override { return 12; }
};

class FakeItems final : public IUiPlayerItems {
 public:
  // Appears again in the tests as the x7 of a wish-pool row and as the points of its tooltip
  // record.
  std::int32_t princessWishCount() const override { return 7; }
  std::vector<QXAltarLoot> getDecoratedLoots() const override { return decorated; }
  std::vector<QXAltarLoot> getUserLoots() const override { return owned; }
  // Records the request and leaves decorated and owned as they are; a test that needs the effect
  // sets those lists itself.
  void decorateLoot(const AltarSlots& slots) override { sent.push_back(slots); }

  std::vector<QXAltarLoot> decorated;
  std::vector<QXAltarLoot> owned;
  std::vector<AltarSlots> sent;
};

class AwardFixture : public UiFixture {
 protected:
  // Nineteen tab-separated columns. Rows given to gifts() have to keep this order, as they are
  // matched to the header by position.
  static constexpr const char* kGiftHeader =
      "id\tname\tequipment_id\taward_gift_gold\taward_loot_id\taward_silver\tequipment_fragment\taward_sundry\t"
      "award_preference\tis_silver_change\tenergy\taward_souls\taward_crystal_exp\twish_golden_count\t"
      "wish_silvery_count\thonour_point\tflower\tplayer_exp\tdecoration\n";

  AwardFixture() {
    auto& r = *QXTemplateDataManager::instance();
    // The tests compare kind names with these values, so a text changed here has to be changed in
    // the expectations too.
    fill(r.localMessageLoader,
         "id\tmessageValue\ngold\t金币\nsilverCoin\t银币\nprizeThing\t宝物\nenjoyThing\t礼物\nenergy\t体力\n"
         "soul\t魂\nexpBallExp\t经验球经验\nexpBall\t经验球\nglodWishingCoin\t金许愿币\nsilverWishingCoin\t银许愿币\n"
         "wishingCoin\t许愿币\nhonorValue\t荣誉\nflowerValue\t鲜花\nequip\t装备\nequipmentFragment\t装备碎片\n"
         "warriorGift\t勇士礼物\n");
    // Directory and version become part of a picture path: decoration picture 4001 is
    // ui_assets/decoration/4001.gif?ver=1_.
    fill(r.directoryVersionLoader,
         "id\turl\tversion\nmovie\t\t1\ndefaultImages\tui_assets/default/\t1\nitemImages\tui_assets/item/\t1\n"
         "decorationImages\tui_assets/decoration/\t1\nequipment\tui_assets/equipment/\t1\n");
    fill(r.lootLoader, "loot_id\tname\tassets_id\n1\t圣杯\t4001\n2\t王冠\t4002\n");
    fill(r.warriorPreferLoader, "preference_id\tquality\tname\tassets_id\n11\t1\t苹果\t5011\n12\t2\t玫瑰\t5012\n");
    fill(r.itemSoulInfoTemplateLoader, "id\tname\tassets_id\tquality\n2001\t攻击之魂\t9001\t1\n");
    fill(r.itemSundryInfoTemplateLoader, "id\tname\tassets_id\tquality\n3001\t经验卡\t9101\t1\n");
    fill(r.equipmentInfoLoader, "equipment_id\tname\tassets_id\n1001\t木剑\t8001\n");
    // Row 2 has quality 0, for which the tooltip records still need a colour.
    fill(r.vowAwardTemplateLoader, "id\tdrop_type\tdrop_id\tquality\n1\t1\t11\t2\n2\t3\t3001\t0\n");
    IUserInfoSource::install(std::make_shared<FakeUser>());
    QXUiContext::current().playerItems = playerItems;
    // Holds a pointer to this fixture, so it may be called only while the fixture lives. Emptying
    // the holder first leaves a reused slot with one picture instead of a pile.
    QXUiContext::current().loadPicture = [this](runtime::display::Group& holder, const std::string& path) {
      pictures.push_back(path);
      holder.removeChildren();
      auto box = std::make_shared<runtime::display::Group>();
      // Pictures from the default directory are yellow, the others blue, so a pixel tells which
      // kind of path a slot was given.
      box->graphics().beginFill(path.find("default") != std::string::npos ? 0xF0C040 : 0x40A0F0, 1);
      box->graphics().drawRect(4, 4, 40, 40);
      box->graphics().endFill();
      holder.addChild(box);
    };
    loadSampleFormulas();
  }

  // Puts a new loader in the field, so earlier rows are replaced and not added to. The last
  // callback turns an error in the table text into a test failure.
  template <class Row>
  static void fill(std::shared_ptr<QXTextLoader<Row>>& field, const std::string& text) {
    field = std::make_shared<QXTextLoader<Row>>(
        tables::TableBytes{text}, [] {}, true, [](const std::string& error) { ADD_FAILURE() << error; });
  }
  // The gift rows of the case, one a line, under the gift table's header.
  void gifts(const std::string& rows) { fill(QXTemplateDataManager::instance()->giftLoader, kGiftHeader + rows); }

  std::shared_ptr<FakeItems> playerItems = std::make_shared<FakeItems>();
  std::vector<std::string> pictures;

 private:
  // The content's own formula module, signed with a test key.
  void loadSampleFormulas() {
    testsupport::loadContentFormulas(files_);
    settle();
  }

  // Initialised before the constructor body runs, which loadSampleFormulas() relies on.
  std::shared_ptr<testsupport::FakeTableSource> files_ = std::make_shared<testsupport::FakeTableSource>();
};

}  // namespace uitest
