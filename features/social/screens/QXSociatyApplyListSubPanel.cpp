/*
 * Lists guild applicants and sends the player's accept or refuse for one of them. The records stay
 * in the guild manager: opening the page shows what it already holds and asks for a fresh list,
 * and UPDATE_APPLY_LIST then leads back to fill(). Drawing and clicking both look the applicant up
 * by row index in the manager's present list, so each checks that index again.
 */
#include "features/social/screens/QXSociatyApplyListSubPanel.h"

#include "core/QXGlobaldef.h"
#include "features/social/QXSociatyInfo.h"
#include "features/social/QXSociatySystemManager.h"
#include "features/social/screens/SociatyFields.h"
#include "features/social/screens/SociatyPager.h"
#include "runtime/Log.h"

using runtime::display::Group;

namespace {
// Only the address counts: paired with this it makes the id of the registration, and the value is
// not read.
const char kUpdate = 0;
}

QXSociatyApplyListSubPanel::QXSociatyApplyListSubPanel() = default;
QXSociatyApplyListSubPanel::~QXSociatyApplyListSubPanel() = default;

void QXSociatyApplyListSubPanel::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::UPDATE_APPLY_LIST, QXFunctionId{this, &kUpdate},
                        [this](const QXFunctionArgs&) { fill(); });
}

void QXSociatyApplyListSubPanel::removeCallBacks() { bus_.close(); }

void QXSociatyApplyListSubPanel::initializeView() {
  if (const auto& skin = mainClip()) {
    pager_ = std::make_unique<SociatyPager>(sociatyfields::groupIn(*skin, "mc_apply_list"),
                                            [this](Group& row, std::size_t index) { drawRow(row, index); });
    // Gives the pager a row count even when there is no guild manager, in which case fill()
    // returns without touching it.
    pager_->fill(0);
    // The applicants already heard show at once: the fresh list asked for
    // below is held back by the repeat guard when a push announcing new
    // applicants asked for it a moment ago.
    fill();
  }
  if (QXSociatySystemManager* guilds = sociatyfields::manager("apply page")) guilds->sendShowApplyListInfo();
  QXSubPanel::initializeView();
}

// Does nothing without a pager, so an update that comes before the page is built or after it has
// closed has no effect.
void QXSociatyApplyListSubPanel::fill() {
  const QXSociatySystemManager* guilds = QXSociatySystemManager::current();
  if (!pager_ || guilds == nullptr) return;
  pager_->fill(guilds->getApplyList().size());
  runtime::trace(runtime::LogLevel::Info, "[ui]guild applicants " + std::to_string(guilds->getApplyList().size()));
}

void QXSociatyApplyListSubPanel::drawRow(Group& row, std::size_t index) const {
  const QXSociatySystemManager* guilds = QXSociatySystemManager::current();
  if (guilds == nullptr || index >= guilds->getApplyList().size()) return;
  const QXSociatyApplyListInfo& applicant = guilds->getApplyList()[index];
  sociatyfields::showText(row, "txt_member_name", applicant.memberName);
  sociatyfields::showText(row, "txt_level", std::to_string(applicant.memberLvl));
  sociatyfields::showText(row, "txt_arean", std::to_string(applicant.arean));
  sociatyfields::showText(row, "txt_vip_lvl", std::to_string(applicant.vipLvl));
  // The rank tested is the one carried in the applicant's record; both buttons follow the same
  // answer.
  const bool mayAnswer = applicant.position >= QXSociatyInfo::OFFICIAL;
  sociatyfields::setShown(row, "btn_accept", mayAnswer);
  sociatyfields::setShown(row, "btn_refuse", mayAnswer);
}

void QXSociatyApplyListSubPanel::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name != "btn_accept" && name != "btn_refuse") return;
  QXSociatySystemManager* guilds = QXSociatySystemManager::current();
  const auto index = pager_ ? pager_->indexOf(sociatyfields::ancestor(event.target(), 1)) : std::nullopt;
  if (guilds == nullptr || !index || *index >= guilds->getApplyList().size()) return;
  const std::string& id = guilds->getApplyList()[*index].applyUserId;
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]guild ") + (name == "btn_accept" ? "accept " : "refuse ") + id);
  // The rows are not changed here; a new list reaches the page through UPDATE_APPLY_LIST.
  if (name == "btn_accept") guilds->sendSociatyAcceptInfo(id);
  else guilds->sendSociatyRefuseInfo(id);
}

void QXSociatyApplyListSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  // The callback captures this, so the registration ends with the page.
  bus_.close();
  pager_.reset();
}
