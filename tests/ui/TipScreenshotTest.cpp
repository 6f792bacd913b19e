/*
 * Shows a warrior tip and the gold dialog, using the tooltip skin and messages from the content
 * folder, and writes a picture of each. The fixture puts the skins, the message table and the
 * player in place before a test shows anything. The tests check which tip or dialog came up, and
 * the warrior test also samples two pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "core/IUserInfoSource.h"
#include "data/QXLocalMessage.h"
#include "enum/GoldConsumptionType.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "tests/support/SourceFile.h"
#include "tests/ui/AlertSkin.h"
#include "tests/ui/TipRecords.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXToolTip.h"
#include "ui/QXToolTipManager.h"

namespace {

// 500 gold covers the 20 that GoldSpendDialog asks for. Manor level 12 is below the 15 that the
// row in WarriorTip needs.
class RichPlayer final : public IUserInfoSource {
 public:
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return 12; }
  std::int32_t gold() const override { return 500; }
};

// The shipped tooltip movie and messages, rendered headless to PNG files.
class TipScreenshot : public uitest::UiFixture {
 protected:
  TipScreenshot() {
    setPreloadRows("ToolTipAsset\tToolTipAsset.zip\t1\t2\nalert\talert.zip\t1\t2\n");
    writeSkin("ToolTipAsset.zip", testsupport::sourceFile("content/bundles/ToolTipAsset.json"));
    writeSkin("alert.zip", uitest::kAlertSkin);
    QXTemplateDataManager::instance()->localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, nullptr);
    IUserInfoSource::install(std::make_shared<RichPlayer>());
  }
  // The player source is installed globally, so it is taken out again before the next fixture is
  // made.
  ~TipScreenshot() override { IUserInfoSource::install(nullptr); }

  std::filesystem::path render(const char* file) { return writeScreenshot(file); }
};

TEST_F(TipScreenshot, WarriorTip) {
  uitest::Warrior w;
  w.row->name = "小红帽";
  w.row->description = "森林里的神射手，箭无虚发。";
  w.row->need_level = 15;
  w.row->quality = 3;
  w.row->skill_probability = 0.25;
  w.skill->name = "穿心箭";
  w.skill->description = "射出一支穿透敌人的箭";
  auto piece = std::make_shared<uitest::Piece>();
  piece->baseData = std::make_shared<QXEquipInfoTemp>();
  piece->baseData->name = "木剑";
  piece->lvl = 3;
  w.pieces.push_back(piece);
  // The pointer has to move before the tip is shown, because the tip takes its place from it: 300
  // + 5 = 305 across.
  stage->pointerMove(300, 40);
  QXToolTipManager::showWarriorTip(w);
  settle();
  ASSERT_NE(QXToolTip::currentTip(), nullptr);
  EXPECT_EQ(QXToolTip::currentTip()->name(), "Tip_WarriorInfo");
  EXPECT_EQ(QXToolTip::currentTip()->x(), 305);
  render("tip_warrior.png");
  // render writes the file and gives back its path, so the scene is drawn a second time onto a
  // canvas whose pixels can be read.
  runtime::render::Canvas canvas(800, 480);
  runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
  // With the tip's corner taken as (305, 45), 5 beyond the pointer each way, the sample lies at
  // (545, 415).
  const std::uint32_t face = canvas.pixel(305 + 240, 45 + 370);  // inside the tip's dark face
  EXPECT_LT((face >> 16) & 0xFF, 0x40u);
  EXPECT_EQ(canvas.pixel(100, 240) & 0xFFFFFF, 0u);  // nothing else on the stage
}

TEST_F(TipScreenshot, GoldSpendDialog) {
  // An empty callback is enough, since no button is clicked and the test ends with the dialog on
  // show.
  QXGoldCommonUtil::consumeGold(20, QXGlobalFunction::goldConsumTips(GoldConsumptionType::ENERGY_COST), [] {});
  settle();
  ASSERT_NE(QXAlert::lastShown(), nullptr);
  EXPECT_EQ(QXAlert::lastShown()->kind(), QXAlert::GOLD_CONSUMPTION);
  render("gold_spend_dialog.png");
}

}  // namespace
