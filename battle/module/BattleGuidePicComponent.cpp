/*
 * Shows a chain of guide pictures, one frame of the skin's loader clip per table row. A row can
 * arrive before or after the skin is ready, so both `setRow` and `initializeView` try to draw and
 * the later one succeeds. The confirm button reports the row and then moves on to the row it
 * names, or closes the screen.
 */
#include "battle/module/BattleGuidePicComponent.h"

#include <string>

#include "enum/ComponentType.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"

BattleGuidePicComponent::BattleGuidePicComponent() {
  setAssetId(SKIN);
  setAssetName(SKIN);
}

// Without a screen the row and the callback are dropped, and the callback is not run.
void BattleGuidePicComponent::open(const RowPtr& row, std::function<void()> confirmed) {
  auto screen = QXCompomentManager::open<BattleGuidePicComponent>(ComponentType::COMPONENT_BATTLE_GUIDE_PIC);
  if (screen) screen->setRow(row, std::move(confirmed));
}

void BattleGuidePicComponent::close() { QXCompomentManager::close(ComponentType::COMPONENT_BATTLE_GUIDE_PIC); }

void BattleGuidePicComponent::setRow(RowPtr row, std::function<void()> confirmed) {
  row_ = std::move(row);
  confirmed_ = std::move(confirmed);
  showPicture();
}

void BattleGuidePicComponent::initializeView() {
  QXBaseComponent::initializeView();
  // Centred once its skin gives it a size.
  QXCompomentManager::adjustComponentPosition(*this);
  showPicture();
}

void BattleGuidePicComponent::showPicture() {
  if (!row_ || !mainClip()) return;
  auto* loader = dynamic_cast<runtime::display::Clip*>(mainClip()->childByName("mc_loader"));
  // A `value_a` of 3 asks for the label "frame_3". A label the clip lacks is logged, and the clip
  // stays on its present frame.
  const std::string frame = "frame_" + std::to_string(row_->value_a);
  if (!loader || loader->frameOfLabel(frame) <= 0) {
    runtime::trace(runtime::LogLevel::Warn, "[BattleGuidePicComponent] no picture " + frame);
    return;
  }
  loader->gotoAndStop(loader->frameOfLabel(frame));
}

void BattleGuidePicComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  if (targetName(event) != "btn_confirm" || !row_) return;
  // The report may draw the next step (and so reopen this screen): keep the row first.
  const RowPtr shown = row_;
  // The callback is kept, so it runs for each confirmed picture of a chain and not just the last.
  if (confirmed_) confirmed_();
  // `value_b` is the id of the next row, and 0 ends the chain.
  if (shown->value_b == 0) return QXCompomentManager::clear(*this);
  auto next = tables::lookup(&QXTemplateDataManager::battleGuideInfoLoader, shown->value_b);
  if (!next) {
    // A follow-on row that does not exist ends the pictures.
    runtime::trace(runtime::LogLevel::Warn, "[BattleGuidePicComponent] no row " + std::to_string(shown->value_b));
    return QXCompomentManager::clear(*this);
  }
  row_ = std::move(next);
  showPicture();
}
