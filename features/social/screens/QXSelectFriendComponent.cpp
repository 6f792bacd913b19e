/*
 * Pages the player's friends and hands the picked record to the function registered as
 * GET_FRIEND_INFO. The pager is told only how many rows there are and calls drawRow back with an
 * index; drawRow and the click handler each read the friend list afresh and check the index
 * against its present size, because the list can change while the popup is open. pager_ is made
 * only when the skin is there and is dropped on close.
 */
#include "features/social/screens/QXSelectFriendComponent.h"

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/social/QXFriendsManager.h"
#include "features/social/screens/SociatyFields.h"
#include "features/social/screens/SociatyPager.h"
#include "runtime/Log.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"

using runtime::display::Group;

namespace {
// Callers can ask for size() without a null check: a missing manager or list gives the same empty
// vector, static so that the returned reference outlives the call.
const std::vector<QXAddUserInfo>& friends() {
  static const std::vector<QXAddUserInfo> none;
  const QXFriendsManager* manager = QXFriendsManager::current();
  return manager && manager->getFriends() ? *manager->getFriends() : none;
}
}  // namespace

QXSelectFriendComponent::QXSelectFriendComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

// Defined here because the header only declares SociatyPager, and the unique_ptr needs the
// complete type to delete it.
QXSelectFriendComponent::~QXSelectFriendComponent() = default;

void QXSelectFriendComponent::initializeView() {
  if (const auto& skin = mainClip()) {
    pager_ = std::make_unique<SociatyPager>(sociatyfields::groupIn(*skin, "mc_friends"),
                                            [this](Group& row, std::size_t index) { drawRow(row, index); });
    pager_->fill(friends().size());
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]select friend of " + std::to_string(friends().size()));
}

void QXSelectFriendComponent::drawRow(Group& row, std::size_t index) const {
  if (index >= friends().size()) return;
  const QXAddUserInfo& info = friends()[index];
  // The badge ignores the mouse, so it is not the target of a click.
  if (auto* vip = sociatyfields::clipIn(row, "mc_vip")) {
    vip->setMouseEnabled(false);
    vip->gotoAndStop(info.vipLvl == 0 ? "frame_no_vip" : "frame_vip");
  }
  sociatyfields::showHtml(row, "txt_name", QXUiFunction::boldText(info.name));
  if (Group* holder = sociatyfields::groupIn(row, "mc_img")) {
    // The old picture goes first, so redrawing a row never stacks two; an imgID without a warrior
    // row leaves the holder empty.
    holder->removeChildren();
    if (const auto warrior = tables::lookup(&QXTemplateDataManager::warriorLoader, info.imgID))
      BmdLoader::load(*holder, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                      std::to_string(warrior->assets_id)));
  }
}

void QXSelectFriendComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  if (targetName(event) != "btn_add_name") return;
  // The button's parent is taken as the row, which the pager turns back into a list index.
  const runtime::display::Node* row = sociatyfields::ancestor(event.target(), 1);
  const auto index = pager_ ? pager_->indexOf(row) : std::nullopt;
  if (!index || *index >= friends().size()) return;
  // A copy, not a reference: the record stays whole even if the called function changes the friend
  // list.
  const QXAddUserInfo chosen = friends()[*index];
  runtime::trace(runtime::LogLevel::Info, "[ui]select friend " + chosen.id);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::GET_FRIEND_INFO, chosen);
  QXCompomentManager::close(ID);
}

void QXSelectFriendComponent::closeComponent() {
  QXBaseComponent::closeComponent();
  pager_.reset();
}
