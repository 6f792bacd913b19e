// The tutorial's picture popup on its shipped skin, driven by the tutorial:
// a picture row naming a follow-on row shows both pictures in one popup, and
// each confirm reports the picture kind once before the popup moves on or closes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/module/BattleGuidePicComponent.h"
#include "battle/module/QXBattleGuideManager.h"
#include "data/QXTextLoader.h"
#include "enum/ComponentType.h"
#include "runtime/display/Clip.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "tests/support/SourceFile.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXCompomentManager.h"

namespace {

// value_a picks the frame, so 8000 becomes the label frame_8000, and value_b names the follow-on
// row: row 1 leads to row 2, whose 0 ends the chain. Row 3 has another type, which gives the
// tutorial a step to stand on once both pictures are confirmed.
constexpr const char* kGuidePictureRows =
    "id\ttollgate_id\ttype\tdescription\tfail_go_back_id\tvalue_a\tvalue_b\tvalue_c\tvalue_d\tarrow_direction\t"
    "can_click\tstrong_guide\n"
    "1\t1\t22\t\t0\t8000\t2\t0\t\t\t0\t0\n"
    "2\t1\t22\t\t0\t8001\t0\t0\t\t\t0\t0\n"
    "3\t1\t6\t怪物信息\t0\t0\t0\t0\t\tdown\t0\t0\n";

class BattleGuidePicture : public uitest::UiFixture {
 protected:
  // The guide gets no view of its own here, so the real popup opens and is found through the
  // component manager. The preload row and the skin have to be in place before a case shows the
  // first step.
  BattleGuidePicture() {
    setPreloadRows("BattleGuidePicture\tBattleGuidePicture.zip\t1\t2\n");
    writeSkin("BattleGuidePicture.zip", testsupport::sourceFile("content/bundles/BattleGuidePicture.json"));
    QXTemplateDataManager::instance()->battleGuideInfoLoader =
        std::make_shared<QXTextLoader<QXBattleGuideInfoTemplate>>(tables::TableBytes{kGuidePictureRows}, nullptr);
    QXBattleGuideManager::Battle battle;
    battle.scene = [] { return nullptr; };
    battle.tollgate = [] { return 1; };
    battle.skipped = [] { return false; };
    battle.rows = [] {
      std::vector<QXBattleGuideManager::RowPtr> rows;
      for (auto& row : tables::allRows(&QXTemplateDataManager::battleGuideInfoLoader)) rows.push_back(row);
      return rows;
    };
    guide.setBattle(std::move(battle));
  }
  std::shared_ptr<BattleGuidePicComponent> popup() {
    return std::dynamic_pointer_cast<BattleGuidePicComponent>(
        QXCompomentManager::getComponentById(ComponentType::COMPONENT_BATTLE_GUIDE_PIC));
  }
  // Call it only while the popup is open. A missing mc_loader, or one that is not a Clip, gives an
  // empty label, which then fails the comparison.
  std::string_view pictureShown() {
    auto* loader = dynamic_cast<runtime::display::Clip*>(uitest::find(*popup()->mainClip(), "mc_loader"));
    return loader ? loader->currentFrameLabel() : "";
  }

  QXBattleGuideManager guide;
};

TEST_F(BattleGuidePicture, ChainedPicturesShowInOnePopupAndEachConfirmReportsOnce) {
  guide.showBattleGuide();
  settle();
  ASSERT_NE(popup(), nullptr);
  ASSERT_NE(popup()->mainClip(), nullptr);
  EXPECT_EQ(pictureShown(), "frame_8000");
  // Holding the pointer lets the later comparison tell a reused popup from a newly made one.
  const auto first = popup();

  // Both picture rows have type 22, so a confirm that reported twice would complete row 2 as well;
  // isComplete(2) staying false rules that out.
  click(*uitest::find(*first->mainClip(), "btn_confirm"));
  EXPECT_TRUE(guide.isComplete(1));
  EXPECT_FALSE(guide.isComplete(2));
  ASSERT_EQ(popup(), first) << "the same popup shows the follow-on picture";
  EXPECT_EQ(popup()->shownRow()->id, 2);
  EXPECT_EQ(pictureShown(), "frame_8001");
  EXPECT_EQ(guide.currentRow()->id, 2);

  click(*uitest::find(*first->mainClip(), "btn_confirm"));
  EXPECT_TRUE(guide.isComplete(2));
  EXPECT_FALSE(guide.isComplete(3)) << "one report per confirm";
  EXPECT_EQ(guide.currentRow()->id, 3);
  EXPECT_EQ(popup(), nullptr) << "the last picture closes the popup";
  guide.destroy();
}

}  // namespace
