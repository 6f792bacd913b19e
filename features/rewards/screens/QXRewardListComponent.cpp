#include "features/rewards/screens/QXRewardListComponent.h"

#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "ui/QXCompomentManager.h"

using runtime::display::TextBox;

QXRewardListComponent::QXRewardListComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXRewardListComponent::initializeView() {
  const runtime::amf::Value& entries = data()[0];
  const std::size_t count = entries.isArray() ? entries.size() : 0;
  std::size_t shown = 0;
  for (std::size_t i = 0;; ++i) {
    auto* row = mainClip() ? dynamic_cast<runtime::display::Group*>(mainClip()->childByName("mc_list_item_" + std::to_string(i)))
                           : nullptr;
    if (row == nullptr) break;
    row->setVisible(i < count);
    if (i >= count) continue;
    if (auto* name = dynamic_cast<TextBox*>(row->childByName("txt_award_name"))) name->setText(entries[i]["type"].toText());
    if (auto* times = dynamic_cast<TextBox*>(row->childByName("txt_award_times")))
      times->setText("×" + entries[i]["count"].toText());
    ++shown;
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]reward list shown " + std::to_string(count) + " entries" +
                                              (shown < count ? ", " + std::to_string(count - shown) + " without a row" : ""));
}
