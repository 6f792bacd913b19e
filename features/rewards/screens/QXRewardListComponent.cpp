/*
 * Shows a list of awards handed over as screen data, one pager slot for each entry. The entries
 * are copied out of the data, the pager draws them through a slot routine, and the pager is
 * destroyed when the screen is removed.
 */
#include "features/rewards/screens/QXRewardListComponent.h"

#include <vector>

#include "enum/ComponentType.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXPageController.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::Node;

QXRewardListComponent::QXRewardListComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

QXRewardListComponent::~QXRewardListComponent() = default;

void QXRewardListComponent::initializeView() {
  // If the data or its first item is not an array, the list stays empty and the screen still
  // opens.
  const Value& given = data().isArray() ? data()[0] : Value::null();
  std::vector<Value> entries;
  if (given.isArray())
    for (std::size_t i = 0; i < given.size(); ++i) entries.push_back(given[i]);
  if (Group* list = mainClip() ? SkinParts::group(*mainClip(), "mc_reward_list") : nullptr) {
    pages_ = std::make_unique<QXPageController>(std::static_pointer_cast<Group>(list->shared_from_this()),
                                                [](Node& item, const Value& entry) {
      // Each part of a slot is looked up separately, so a skin that lacks one still shows the
      // others.
      auto* slot = dynamic_cast<Group*>(&item);
      if (slot == nullptr) return;
      if (auto* name = SkinParts::field(*slot, "txt_award_name"))
        name->setHtmlText("<font color='#7f623f'><b>" + entry["type"].toText() + "</b></font>");
      if (auto* count = SkinParts::field(*slot, "txt_award_count")) count->setText(entry["count"].toText());
      if (auto* icon = SkinParts::group(*slot, "loader_award_icon")) QXUiFunction::showPicture(*icon, entry["source"].toText());
    });
    pages_->update(entries);
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]reward list shown " + std::to_string(entries.size()) + " entries");
}

void QXRewardListComponent::removeCallBacks() {
  if (pages_) pages_->destroy();
  pages_.reset();
}

void QXRewardListComponent::onMouseClick(Event& event) {
  // The base handler sees each click first; only btn_ok is added here.
  QXBaseComponent::onMouseClick(event);
  if (targetName(event) == "btn_ok") QXCompomentManager::close(ComponentType::COMPONENT_REWARD_LIST);
}
