/*
 * Shows the guild list and sends the player's applications and withdrawals. initializeView reads
 * the membership flag, builds the pager with drawRow as its row callback and calls fill, which
 * gives the pager no more than the number of guilds. drawRow then takes each record by index from
 * the manager's list. A click runs the other way, from the button to its row, from the row to an
 * index and from there to a guild id. No record is kept here, so both directions check the index
 * against the list's present size.
 */
#include "features/social/screens/QXSociatyListComponent.h"

#include "core/IGameUi.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/social/QXSociatySystemManager.h"
#include "features/social/screens/SociatyFields.h"
#include "runtime/Log.h"
#include "runtime/display/Button.h"
#include "runtime/numbers.h"
#include "ui/QXCompomentManager.h"
#include "features/social/screens/SociatyPager.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::Node;

namespace {
// The address of this constant, not its value, goes into the callback id together with the
// component pointer, so two instances register under different ids.
const char kListUpdate = 0;
}

QXSociatyListComponent::QXSociatyListComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

QXSociatyListComponent::~QXSociatyListComponent() = default;

// The order of the tests matters: a full guild shows frame_full whatever isApply says. After that,
// isApply false selects the withdraw frame and true the apply frame. With 20 of 30 members,
// isApply true and applyCount 5, the result is frame_apply_join with a disabled button, since 5 <
// 5 fails; with applyCount 4 the button is enabled.
QXSociatyListComponent::ApplyView QXSociatyListComponent::applyView(const QXSociatyListInfo& guild,
                                                                    std::int32_t applyCount) {
  if (guild.currMemberNum == guild.totalMemberNum) return {"frame_full", false};
  if (!guild.isApply) return {"frame_cancel_join", false};
  return {"frame_apply_join", applyCount < MAX_APPLY_COUNT};
}

void QXSociatyListComponent::registerCallBacks() {
  // The callback captures this, so the registration must not outlive the component;
  // removeCallBacks and closeComponent both close bus_.
  bus_.registerFunction(QXGlobaldef::UPDATE_SOCIATY_LIST, QXFunctionId{this, &kListUpdate},
                        [this](const QXFunctionArgs&) { fill(); });
}

void QXSociatyListComponent::removeCallBacks() { bus_.close(); }

void QXSociatyListComponent::initializeView() {
  const auto& skin = mainClip();
  QXSociatySystemManager* guilds = sociatyfields::manager("guild list");
  if (!skin || guilds == nullptr) return;
  // Must be set before fill() below, because drawRow reads it for each row. Later list updates
  // redraw with the same value.
  isJoin_ = guilds->isAlreadyJoinSoicaty();
  pager_ = std::make_unique<SociatyPager>(sociatyfields::groupIn(*skin, "mc_sociaty_list"),
                                          [this](Group& row, std::size_t index) { drawRow(row, index); });
  sociatyfields::setShown(*skin, "btn_create_sociaty", !isJoin_);
  fill();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]guild list of " + std::to_string(guilds->getSociatyList().size()) +
                                              (isJoin_ ? " for a member" : " to join"));
}

// An update that comes before the pager is built, or after closeComponent has dropped it, does
// nothing.
void QXSociatyListComponent::fill() {
  QXSociatySystemManager* guilds = QXSociatySystemManager::current();
  if (pager_ && guilds != nullptr) pager_->fill(guilds->getSociatyList().size());
}

// Gives null when there is no pager or manager, when the pager does not know the row, or when the
// list has become shorter than the row's index. The pointer leads into the manager's list, so use
// it at once and do not store it.
const QXSociatyListInfo* QXSociatyListComponent::guildOfRow(const Node* row) const {
  QXSociatySystemManager* guilds = QXSociatySystemManager::current();
  const auto index = pager_ ? pager_->indexOf(row) : std::nullopt;
  if (!index || guilds == nullptr || *index >= guilds->getSociatyList().size()) return nullptr;
  return &guilds->getSociatyList()[*index];
}

void QXSociatyListComponent::drawRow(Group& row, std::size_t index) {
  Group* part = &row;
  QXSociatySystemManager* guilds = QXSociatySystemManager::current();
  if (guilds == nullptr || index >= guilds->getSociatyList().size()) return;
  const QXSociatyListInfo& guild = guilds->getSociatyList()[index];
  sociatyfields::showText(*part, "txt_top", std::to_string(guild.top));
  sociatyfields::showText(*part, "txt_name", guild.name);
  sociatyfields::showText(*part, "txt_level", std::to_string(guild.level) + QXCoreServices::localMessage("howManylevels"));
  sociatyfields::showText(*part, "txt_counts", std::to_string(guild.currMemberNum) + "/" +
                                                   std::to_string(guild.totalMemberNum) +
                                                   QXCoreServices::localMessage("people"));
  auto* control = sociatyfields::clipIn(*part, "mc_apply_join");
  if (control == nullptr) return;
  control->setVisible(!isJoin_);
  if (isJoin_) return;
  const ApplyView view = applyView(guild, guilds->getApplyCount());
  // Switch the frame before looking up the button, which belongs to what the frame shows. The cast
  // gives null on a frame without that button, and the step is then skipped.
  control->gotoAndStop(view.frame);
  if (auto* apply = dynamic_cast<runtime::display::Button*>(control->childByName("btn_apply_join_sociaty")))
    apply->setEnabled(view.applyEnabled);
}

void QXSociatyListComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  QXSociatySystemManager* guilds = QXSociatySystemManager::current();
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_SOCIATY_LIST);
  } else if (name == "btn_create_sociaty") {
    const std::int32_t required = QXFormulaUtil::runFormulaInt("guild_open_level");
    const QXUserInfo* account = guilds ? guilds->account() : nullptr;
    // A level equal to the required one is enough: with 20 required, level 19 gets the message and
    // level 20 opens the dialog. A missing account is handled like a level that is too low.
    if (account == nullptr || required > account->manorLvl) {
      QXScrollMessage::warn(QXGlobalFunction::replaceParameters(QXCoreServices::localMessage("createSociatyLvl"),
                                                                std::vector<std::string>{std::to_string(required)}));
      return;
    }
    QXCoreServices::ui().openComponent(ComponentType::COMPONENT_CREATE_SOCIATY, "QXSociatyCreateComponent", Value::null(),
                                       true, "parent");
  } else if (name == "btn_apply_join_sociaty" || name == "btn_cancel_join_socaity") {
    // The button lies inside mc_apply_join, which lies inside the row, so two steps up from the
    // target reach the node the pager can turn into an index.
    const QXSociatyListInfo* guild = guildOfRow(sociatyfields::ancestor(event.target(), 2));
    if (guild == nullptr || guilds == nullptr) return;
    runtime::trace(runtime::LogLevel::Info, std::string("[ui]guild ") + (name == "btn_apply_join_sociaty" ? "apply " : "withdraw ") +
                                                std::to_string(guild->id));
    if (name == "btn_apply_join_sociaty") guilds->sendApplyJoinSociaty(guild->id);
    else guilds->sendCancelJoinSociaty(guild->id);
  }
}

void QXSociatyListComponent::closeComponent() {
  QXBaseComponent::closeComponent();
  bus_.close();
  pager_.reset();
}
