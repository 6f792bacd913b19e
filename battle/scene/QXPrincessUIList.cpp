/*
 * Finds the slot clips of the bottom bar by name, wraps each in a QXPrincessUI and passes calls on
 * to them by index, by princess id or to all at once.
 */
#include "battle/scene/QXPrincessUIList.h"

#include <string>

#include "battle/objects/QXPrincessInfo.h"

QXPrincessUIList::QXPrincessUIList(std::shared_ptr<runtime::display::Clip> listClip) : listClip_(std::move(listClip)) {
  if (!listClip_) return;
  listClip_->setMouseEnabled(false);
  // The search stops at the first missing index or child that is not a clip: with 0, 1 and 3
  // present, only two slots are made.
  for (std::size_t i = 0;; ++i) {
    auto* child = listClip_->childByName("mc_princess_" + std::to_string(i));
    auto clip = child ? std::dynamic_pointer_cast<runtime::display::Clip>(child->shared_from_this()) : nullptr;
    if (!clip) break;
    slots_.push_back(std::make_shared<QXPrincessUI>(std::move(clip)));
  }
}

void QXPrincessUIList::updatePrincessList(const std::vector<std::shared_ptr<QXPrincessInfo>>& princesses,
                                          const QXPrincessUI::Inputs& inputs, const QXPrincessUI::OnTap& onTap) {
  // The shorter side sets the end, so princesses beyond the last slot are not shown.
  for (std::size_t i = 0; i < slots_.size() && i < princesses.size(); ++i)
    slots_[i]->updatePrincess(princesses[i], inputs, onTap);
}

std::shared_ptr<QXPrincessUI> QXPrincessUIList::getPrincessUI(std::int32_t princessId) const {
  for (const auto& slot : slots_)
    if (slot->getPrincessInfo() && slot->getPrincessInfo()->princessId() == princessId) return slot;
  return nullptr;
}

std::shared_ptr<QXPrincess> QXPrincessUIList::getPrincess(std::size_t index) const {
  return index < slots_.size() ? slots_[index]->getPrincess() : nullptr;
}

// The credit replaces one still waiting instead of adding to it: 5000 then 3000 before the next
// tick counts as 3000. A cooling slot takes it in on its next update.
void QXPrincessUIList::compensatePrincessCD(double ms) {
  for (const auto& slot : slots_) slot->setNextBatchCompensateTime(ms);
}

void QXPrincessUIList::dispose() {
  for (const auto& slot : slots_) slot->dispose();
  slots_.clear();
  listClip_.reset();
}
