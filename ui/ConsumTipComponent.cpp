/*
 * Lets the player edit a working copy of the prompt flags and writes it back on confirmation.
 * Opening the view fills the rows from the defaults and the local cache; clicks change only those
 * rows and hand them to the list again for drawing. Confirming copies the flags into the cache and
 * then closes the screen.
 */
#include "ui/ConsumTipComponent.h"

#include "core/QXGlobalFunction.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;

ConsumTipComponent::ConsumTipComponent() {
  setAssetId("goldWithTipPanel");
  setAssetName("GoldWithPanel");
}

void ConsumTipComponent::initializeView() {
  working_->clear();
  const auto& cache = QXSession::localCache();
  for (const std::string_view kind : KINDS) {
    QXGoldConsumTip tip = QXGlobalFunction::goldConsumTips(kind);
    if (cache) {
      const Value stored = cache->getData(kind);
      // Only the flag comes from the cache; the name and label are those of the fresh prompt
      // object.
      if (stored.isObject()) tip.isNotPrompt = stored["isNotPrompt"].toBool();
    }
    working_->push_back(tip.toValue());
  }
  runtime::display::Node* listClip = mainClip() ? mainClip()->childByName("mc_list_clip") : nullptr;
  auto clip = listClip ? std::dynamic_pointer_cast<runtime::display::Group>(listClip->shared_from_this()) : nullptr;
  if (!clip) {
    runtime::trace(runtime::LogLevel::Error, "[ConsumTipComponent] the skin has no mc_list_clip");
    return;
  }
  // The list reports a clicked row through this callback, which captures the component; the
  // component owns the list.
  list_ = std::make_unique<ConsumTipList>(clip, [this](const Value& row) { toggle(row); });
  list_->setData(working_);
  QXCompomentManager::adjustComponentPosition(*this);
}

void ConsumTipComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_allSelected") {
    setAll(true);
  } else if (name == "btn_allNotSelected") {
    setAll(false);
  } else if (name == "btn_confirm") {
    store();
    QXCompomentManager::clear(*this);
  }
}

void ConsumTipComponent::setAll(bool notPrompt) {
  for (Value& row : *working_) row.set("isNotPrompt", notPrompt);
  if (list_) list_->setData(working_);
}

// Finds the row by its name, since the clicked value may be a copy, and flips the flag in the
// working row.
void ConsumTipComponent::toggle(const Value& clicked) {
  const std::string name = clicked["name"].toText();
  for (Value& row : *working_) {
    if (row["name"].toText() != name) continue;
    row.set("isNotPrompt", !row["isNotPrompt"].toBool());
    if (!list_) return;
    // The list pages copies of the rows: give it the rows again (the page
    // stays), then the row's own mark within its page.
    list_->setData(working_);
    list_->setItemState(list_->indexOfData(row), row);
    return;
  }
}

void ConsumTipComponent::store() {
  const auto& cache = QXSession::localCache();
  if (!cache) return;
  for (const Value& row : *working_) {
    const std::string kind = row["name"].toText();
    Value stored = cache->getData(kind);
    // An object already in the cache keeps its other fields; otherwise a full prompt object is
    // built for the kind.
    if (stored.isObject()) {
      stored.set("isNotPrompt", row["isNotPrompt"].toBool());
    } else {
      QXGoldConsumTip tip = QXGlobalFunction::goldConsumTips(kind);
      tip.isNotPrompt = row["isNotPrompt"].toBool();
      stored = tip.toValue();
    }
    cache->setData(kind, stored);
  }
}
