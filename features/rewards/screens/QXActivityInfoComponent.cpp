/*
 * Turns the activity templates into plain value entries, lists them through a pager and shows the
 * content picture of one of them. The first entry is shown at the start; a click finds its slot's
 * entry through the pager and replaces the picture. Entries carry ready picture paths, so neither
 * the slot drawing nor showContent goes back to the templates. Teardown releases the pager and
 * blanks the picture.
 */
#include "features/rewards/screens/QXActivityInfoComponent.h"

#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/rewards/QXActivityInfoManager.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "templates/QXActivityInfoTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXPageController.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::Node;

namespace {
// An empty asset id stays an empty path instead of being built into a path that names no file.
std::string picture(const std::string& assetId) {
  return assetId.empty() ? std::string()
                         : QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, assetId,
                                                                 QXGlobaldef::ASSET_TYPE_GIF);
}

void showBold(Group& slot, std::string_view name, const std::string& text) {
  if (auto* box = SkinParts::field(slot, name)) {
    box->setHtmlText(QXUiFunction::boldText(text));
    // With the mouse off, the text does not become the target of a click on the slot; onMouseClick
    // only reacts to a target named "btn_activity".
    box->setMouseEnabled(false);
  }
}
}  // namespace

QXActivityInfoComponent::QXActivityInfoComponent(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

QXActivityInfoComponent::~QXActivityInfoComponent() = default;

void QXActivityInfoComponent::initializeView() {
  // Emptied first, so that initialising the view again does not list the activities twice.
  entries_.clear();
  for (const auto& row : QXActivityInfoManager().getActiviyList())
    entries_.push_back(Value::object({{"id", row->id},
                                      {"name", row->name.value_or("")},
                                      {"desc", row->desc.value_or("")},
                                      {"icon", picture(row->assets_id.value_or(""))},
                                      {"content", picture(row->content_assets_id.value_or(""))}}));
  const auto& skin = mainClip();
  if (Group* list = skin ? SkinParts::group(*skin, "mc_activity_list") : nullptr) {
    // The pager gets shared ownership of the list group, taken from the group itself, so the list
    // stays alive as long as the pager holds it.
    pages_ = std::make_unique<QXPageController>(std::static_pointer_cast<Group>(list->shared_from_this()),
                                                [](Node& item, const Value& entry) {
      auto* slot = dynamic_cast<Group*>(&item);
      if (slot == nullptr) return;
      showBold(*slot, "txt_title", entry["name"].toText());
      showBold(*slot, "txt_description", entry["desc"].toText());
      if (auto* icon = SkinParts::group(*slot, "mc_loader")) {
        QXUiFunction::showPicture(*icon, entry["icon"].toText());
        icon->setMouseEnabled(false);
        // Both switches are needed: one stops the holder itself from taking the mouse, the other
        // the picture loaded inside it.
        icon->setMouseChildren(false);
      }
    });
    pages_->update(entries_);
  }
  // With no activities a null entry is passed, which blanks the content picture.
  showContent(entries_.empty() ? Value::null() : entries_.front());
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]activities listed " + std::to_string(entries_.size()) +
                                              (entries_.empty() ? "" : " first " + entries_.front()["name"].toText()));
}

// An entry that is not an object stands for nothing to show and gives an empty path.
// contentPicture_ is updated even when the skin has no holder.
void QXActivityInfoComponent::showContent(const Value& entry) {
  contentPicture_ = entry.isObject() ? entry["content"].toText() : std::string();
  if (Group* holder = mainClip() ? SkinParts::group(*mainClip(), "mc_loader") : nullptr)
    QXUiFunction::showPicture(*holder, contentPicture_);
}

void QXActivityInfoComponent::removeCallBacks() {
  // The pager is destroyed before it is released, and a view that had no list has none to destroy.
  if (pages_) pages_->destroy();
  pages_.reset();
  showContent(Value::null());
}

void QXActivityInfoComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    // Below NOVICE_LEVEL the login-award and VIP screens are closed along with this one. Without
    // an account only this screen closes.
    if (account_ != nullptr && account_->manorLvl < NOVICE_LEVEL) {
      QXCompomentManager::close(ComponentType::COMPONENT_NEW_LOGIN_AWARD);
      QXCompomentManager::close(ComponentType::COMPONENT_VIP_SYSTEM);
    }
    QXCompomentManager::close(ComponentType::COMPONENT_ACTIVITY_INFO);
    return;
  }
  if (name != "btn_activity" || !pages_) return;
  // The slot is the first ancestor the pager knows.
  for (Node* node = event.target(); node != nullptr; node = node->parent()) {
    // The click lands on the button inside a slot, so the walk goes upward until a node carries
    // the pager's item data. If none does, the loop ends at the root and the picture stays as it
    // was.
    if (node->property(std::string(QXPageController::ITEM_DATA_NAME)) == nullptr) continue;
    const Value entry = pages_->getItemData(*node);
    showContent(entry);
    runtime::trace(runtime::LogLevel::Info, "[ui]activity shown " + entry["name"].toText());
    return;
  }
}
