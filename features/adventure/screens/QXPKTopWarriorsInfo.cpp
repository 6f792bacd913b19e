/*
 * Draws the two top bars of a replay into a skin that must not be null. The constructor writes
 * both names once; updateTopWarriorInfo then redraws level, place and picture for a pair of
 * indices, while setBarWidth and barWidth convert between pixels and the bar's scale. Parts are
 * looked up by name at every call and a missing one is skipped, so no pointer into the skin is
 * kept.
 */
#include "features/adventure/screens/QXPKTopWarriorsInfo.h"

#include "battle/objects/BitmapDataFactory.h"
#include "core/QXGlobaldef.h"
#include "features/adventure/PkReplayScript.h"
#include "features/warriors/QXWarriorInfo.h"
#include "runtime/display/BitmapView.h"
#include "runtime/display/TextBox.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::display::Group;
using SkinParts::field;
using SkinParts::group;

namespace {
}  // namespace

QXPKTopWarriorsInfo::QXPKTopWarriorsInfo(std::shared_ptr<Group> skin, Side left, Side right)
    : skin_(std::move(skin)), left_(std::move(left)), right_(std::move(right)) {
  for (const bool isLeft : {true, false}) {
    Group* info = group(*skin_, isLeft ? "mc_self_info" : "mc_enemy_info");
    const Side& side = isLeft ? left_ : right_;
    if (info == nullptr) continue;
    SkinParts::quiet(info);
    if (auto* rank = field(*info, "txt_rank"); rank && !side.nameHtml.empty()) rank->setHtmlText(side.nameHtml);
  }
}

void QXPKTopWarriorsInfo::updateTopWarriorInfo(std::int32_t leftIndex, std::int32_t rightIndex) {
  showSide(true, leftIndex);
  showSide(false, rightIndex);
}

void QXPKTopWarriorsInfo::showSide(bool isLeft, std::int32_t index) {
  const Side& side = isLeft ? left_ : right_;
  Group* info = group(*skin_, isLeft ? "mc_self_info" : "mc_enemy_info");
  if (info == nullptr) return;
  if (auto* lvl = field(*info, "txt_lvl")) lvl->setHtmlText(QXUiFunction::boldHtml(std::to_string(side.level)));
  // The level is already drawn here. An index out of range, or an empty team, leaves the previous
  // place text and picture standing.
  if (index < 0 || static_cast<std::size_t>(index) >= side.warriors.size()) return;
  // Indices count from 0 but the text counts from 1: index 0 of 5 warriors reads "1/5".
  if (auto* name = field(*info, "txt_name"))
    name->setHtmlText(QXUiFunction::boldHtml(std::to_string(index + 1) + "/" + std::to_string(side.warriors.size())));
  Group* top = group(*skin_, isLeft ? "mc_top_left" : "mc_top_right");
  Group* loader = top ? group(*top, "mc_loader") : nullptr;
  if (loader == nullptr) return;
  while (loader->numChildren() > 0) loader->removeChildAt(0);
  const auto& warrior = side.warriors[static_cast<std::size_t>(index)];
  auto picture = BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                           std::to_string(warrior->getAssetsID()));
  // The loader was emptied above, so a picture that isn't found leaves it blank instead of showing
  // the previous warrior.
  if (picture) loader->addChild(std::make_shared<runtime::display::BitmapView>(picture));
}

void QXPKTopWarriorsInfo::setBarWidth(bool isLeft, double width) {
  // A width of HP_WIDTH gives scale 1 and half of it 0.5; barWidth multiplies back, and answers 0
  // for a missing bar.
  if (auto* bar = skin_->childByName(isLeft ? "mc_my_hp" : "mc_defy_hp")) bar->setScaleX(width / PkReplayScript::HP_WIDTH);
}

double QXPKTopWarriorsInfo::barWidth(bool isLeft) const {
  const auto* bar = skin_->childByName(isLeft ? "mc_my_hp" : "mc_defy_hp");
  return bar ? bar->scaleX() * PkReplayScript::HP_WIDTH : 0;
}
