/*
 * Lists the guild's members and passes a click on a confer button to the guild manager.
 * initializeView starts with an empty pager and sends the request; the update callback later runs
 * fill, which hands the pager the new count, and drawRow writes each row from the manager's list.
 * A click leads back from the row to an index and then to the member's user id.
 */
#include "features/social/screens/QXSociatyMemberListSubPanel.h"

#include "core/QXGlobaldef.h"
#include "features/social/QXSociatyInfo.h"
#include "features/social/QXSociatySystemManager.h"
#include "features/social/screens/SociatyFields.h"
#include "features/social/screens/SociatyPager.h"
#include "runtime/Log.h"

using runtime::display::Group;

namespace {
const char kMemberUpdate = 0;
}

QXSociatyMemberListSubPanel::QXSociatyMemberListSubPanel() = default;
QXSociatyMemberListSubPanel::~QXSociatyMemberListSubPanel() = default;

// Position numbers grow with rank, and each member record carries the viewer's own position as
// well. Equal positions fail the first test, and a viewer who outranks the member but stands below
// OFFICIAL fails the second.
bool QXSociatyMemberListSubPanel::mayConfer(const QXSociatyMemberInfo& member) {
  return member.myposition > member.position && member.myposition >= QXSociatyInfo::OFFICIAL;
}

void QXSociatyMemberListSubPanel::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::UPDATE_MEMBER_LIST, QXFunctionId{this, &kMemberUpdate},
                        [this](const QXFunctionArgs&) { fill(); });
}

void QXSociatyMemberListSubPanel::removeCallBacks() { bus_.close(); }

void QXSociatyMemberListSubPanel::initializeView() {
  if (const auto& skin = mainClip()) {
    pager_ = std::make_unique<SociatyPager>(sociatyfields::groupIn(*skin, "mc_member_list"),
                                            [this](Group& row, std::size_t index) { drawRow(row, index); });
    // The page opens without rows instead of showing what the manager held before. The pager has
    // to exist before the request goes out, because fill ignores an update while there is none.
    pager_->fill(0);
  }
  if (QXSociatySystemManager* guilds = sociatyfields::manager("member page")) guilds->sendShowMembersInfo();
  QXSubPanel::initializeView();
}

void QXSociatyMemberListSubPanel::fill() {
  const QXSociatySystemManager* guilds = QXSociatySystemManager::current();
  if (!pager_ || guilds == nullptr) return;
  pager_->fill(guilds->getMemberList().size());
  runtime::trace(runtime::LogLevel::Info, "[ui]guild members " + std::to_string(guilds->getMemberList().size()));
}

void QXSociatyMemberListSubPanel::drawRow(Group& row, std::size_t index) const {
  const QXSociatySystemManager* guilds = QXSociatySystemManager::current();
  if (guilds == nullptr || index >= guilds->getMemberList().size()) return;
  const QXSociatyMemberInfo& member = guilds->getMemberList()[index];
  sociatyfields::showText(row, "txt_job", QXSociatySystemManager::getPostion(member.position));
  sociatyfields::showText(row, "txt_name", member.memberName);
  sociatyfields::showText(row, "txt_level", std::to_string(member.memberLvl));
  sociatyfields::showText(row, "txt_arean", std::to_string(member.arean));
  sociatyfields::showText(row, "txt_renown", std::to_string(member.renown));
  sociatyfields::showText(row, "txt_login_time", member.lastLoginTime);
  // Set to shown or hidden on each draw, so that a row redrawn for another member does not keep
  // the earlier state.
  sociatyfields::setShown(row, "btn_confer", mayConfer(member));
  runtime::trace(runtime::LogLevel::Info, "[ui]guild member " + member.memberName + " " +
                                              QXSociatySystemManager::getPostion(member.position));
}

void QXSociatyMemberListSubPanel::onMouseClick(Event& event) {
  if (targetName(event) != "btn_confer") return;
  QXSociatySystemManager* guilds = QXSociatySystemManager::current();
  // Here the button lies directly in the row, so one step up is enough. The index is then checked
  // again, as the list may have shrunk since the row was drawn.
  const auto index = pager_ ? pager_->indexOf(sociatyfields::ancestor(event.target(), 1)) : std::nullopt;
  if (guilds == nullptr || !index || *index >= guilds->getMemberList().size()) return;
  guilds->sendPositionConferring(guilds->getMemberList()[*index].memberUserId);
}

void QXSociatyMemberListSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  bus_.close();
  pager_.reset();
}
