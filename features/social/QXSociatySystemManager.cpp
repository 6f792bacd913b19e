/*
 * Runs the player's guild on the client: sends the guild requests and turns 29 kinds of reply and
 * push into the guild record, the guild list, the members and the applicants. All of them arrive
 * in onReply(), which first ends a pending wait and then chooses by protocol id which records to
 * replace. Screens are opened or told by an event after the data has been stored. Requests change
 * no guild data themselves. A wait window opened here is closed by the matching reply or refusal,
 * tracked through waiting_.
 */
#include "features/social/QXSociatySystemManager.h"

#include <climits>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXCountDownTimer.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/IGameUi.h"
#include "core/QXPlayerWaitWin.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/social/QXSociatyPositionInfo.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"

using runtime::amf::Value;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

namespace {

// The context's current manager, not owned.
struct SociatySlot {
  QXSociatySystemManager* manager = nullptr;
};

// One bus owner key per reply id: entries are told apart by (owner, key).
constexpr std::int32_t kReplies[] = {
    Down::SHOW_UNIONS_LIST, Down::APPLY_JOIN_UNIONS, Down::CANCEL_JOIN_UNIONS, Down::QUIT_UNIONS,
    Down::CREATE_UNIONS, Down::DISSOLVE_UNIONS, Down::CANCEL_DISSOLVE_UNIONS, Down::TAKE_OVER_UNIONS,
    Down::RECEIVE_UNIONS_AWARD, Down::SHOW_UNIONS_POSITION_PANEL, Down::SHOW_UNIONS_MEMORY_LIST,
    Down::SHOW_UNIONS_APPLY_LIST, Down::ACCEPT_UNIONS_APPLY, Down::REFUSE_UNIONS_APPLY, Down::UPDATE_UNIONS_POSITION,
    Down::ASSIGNMENT_UNIONS_PROSIDENT, Down::KICK_UNIONS_MEMBER, Down::EDIT_UNIONS_ANNOUNCEMENT,
    Down::SYNC_QUIT_UNIONS_DATA, Down::SYNC_DISSOLVE_UNIONS_DATA, Down::SYNC_CANCEL_DISSOLVE_UNIONS_DATA,
    Down::SYNC_TAKE_OVER_UNIONS_DATA, Down::SYNC_REFRESH_UNIONS_APPLY_DATA, Down::SYNC_UPDATE_POSITION_UNIONS_DATA,
    Down::SYNC_KICK_UNIONS_MEMBER_DATA, Down::SYNC_ASSIGNMENT_PRESIDENT_DATA, Down::SYNC_ACCEPT_JOIN_UNIONS_DATA,
    Down::SYNC_UPDATE_POSITION, Down::SYNC_REFUSE_APPLY_UNIONS};
// Counted from the table, so the registration loop and the keys follow it.
constexpr std::size_t kReplyCount = sizeof(kReplies) / sizeof(kReplies[0]);
// One key per reply id plus a last one for the refusal event. Only the addresses are used.
const char kKeys[kReplyCount + 1] = {};

void execute(std::string_view key) { QXFunctionManager::instance().executeFunction(key); }

void closeScreens(std::initializer_list<std::string_view> ids) {
  std::vector<std::string> list;
  for (std::string_view id : ids) list.emplace_back(id);
  QXCoreServices::ui().closeComponentList(list);
}

}  // namespace

QXSociatySystemManager::QXSociatySystemManager() {
  // Stops the build when an id is added or removed, as a reminder that onReply() needs a matching
  // case.
  static_assert(kReplyCount == 29);
  QXContext::current().slot<SociatySlot>().manager = this;
  for (std::size_t i = 0; i < kReplyCount; ++i) {
    // Copied into the handler, since the one onReply() serves all ids and the body does not tell
    // which reply it is.
    const std::int32_t id = kReplies[i];
    bus_.registerFunction(std::to_string(id), QXFunctionId{this, &kKeys[i]},
                          [this, id](const QXFunctionArgs& args) { onReply(id, args.get<Value>(0)); });
  }
  bus_.registerFunction(QXGlobaldef::REPLY_REFUSED, QXFunctionId{this, &kKeys[kReplyCount]},
                        [this](const QXFunctionArgs& args) {
                          // The event is heard for refused requests of the whole game; one that
                          // does not carry a protocol id is ignored.
                          if (args.holds<std::int32_t>(0)) onRefused(args.get<std::int32_t>(0));
                        });
}

QXSociatySystemManager::~QXSociatySystemManager() {
  // Closed here so that the countdown does not go on after the manager.
  if (dismissDownTimer_) dismissDownTimer_->closeNotCall();
  if (SociatySlot* slot = QXContext::current().findSlot<SociatySlot>(); slot != nullptr && slot->manager == this)
    slot->manager = nullptr;
}

QXSociatySystemManager* QXSociatySystemManager::current() {
  SociatySlot* slot = QXContext::current().findSlot<SociatySlot>();
  return slot ? slot->manager : nullptr;
}

// The rank's name in the player's language, or the empty text for a number outside 0 to 4.
std::string QXSociatySystemManager::getPostion(std::int32_t position) {
  switch (position) {
    case QXSociatyInfo::MEMBER: return QXCoreServices::localMessage("member");
    case QXSociatyInfo::ESSENCE: return QXCoreServices::localMessage("essence");
    case QXSociatyInfo::OFFICIAL: return QXCoreServices::localMessage("official");
    case QXSociatyInfo::VICE_CHAIRMAN: return QXCoreServices::localMessage("viceChairman");
    case QXSociatyInfo::LEADER: return QXCoreServices::localMessage("leader");
    default: return {};
  }
}

// Only a request that opened the wait window itself is remembered in waiting_. If a window is
// already up, the request still goes out, but its reply will not close that window, which belongs
// to someone else. The id is noted before sending, so even an immediate answer finds it.
void QXSociatySystemManager::send(std::int32_t protocolId, Value body, bool wait) {
  if (wait && QXPlayerWaitWin::playerWaitView() == nullptr) {
    QXPlayerWaitWin::open();
    waiting_ = protocolId;
  }
  BattlePanelRequests::send(protocolId, body);
}

// Waits, as sendCreateSociaty() does, because the answer opens a screen and the player should not
// act in between.
void QXSociatySystemManager::sendSociatyListInfo() { send(Up::SHOW_UNIONS_LIST, Value::object({}), true); }
void QXSociatySystemManager::sendApplyJoinSociaty(std::int32_t sociatyId) {
  send(Up::APPLY_JOIN_UNIONS, Value::object({{"unionsId", Value(sociatyId)}}));
}
void QXSociatySystemManager::sendCancelJoinSociaty(std::int32_t sociatyId) {
  send(Up::CANCEL_JOIN_UNIONS, Value::object({{"unionsId", Value(sociatyId)}}));
}
void QXSociatySystemManager::sendExitSociaty() { send(Up::QUIT_UNIONS, Value::object({})); }
void QXSociatySystemManager::sendCreateSociaty(const std::string& name) {
  send(Up::CREATE_UNIONS, Value::object({{"unionsName", Value(name)}}), true);
}
void QXSociatySystemManager::sendDismissSociaty() { send(Up::DISSOLVE_UNIONS, Value::object({})); }
void QXSociatySystemManager::sendCancelDissolveSociaty() { send(Up::CANCEL_DISSOLVE_UNIONS, Value::object({})); }
void QXSociatySystemManager::sendTakeOverSociaty() { send(Up::TAKE_OVER_UNIONS, Value::object({})); }
void QXSociatySystemManager::sendReceiveSociatyReward() { send(Up::RECEIVE_UNIONS_AWARD, Value::object({})); }
void QXSociatySystemManager::sendPositionConferring(const std::string& memberUserId) {
  send(Up::SHOW_UNIONS_POSITION_PANEL, Value::object({{"memberUserId", Value(memberUserId)}}));
}
void QXSociatySystemManager::sendShowMembersInfo() { send(Up::SHOW_UNIONS_MEMORY_LIST, Value::object({})); }
void QXSociatySystemManager::sendShowApplyListInfo() { send(Up::SHOW_UNIONS_APPLY_LIST, Value::object({})); }
void QXSociatySystemManager::sendSociatyAcceptInfo(const std::string& applyUserId) {
  send(Up::ACCEPT_UNIONS_APPLY, Value::object({{"applyUserId", Value(applyUserId)}}));
}
void QXSociatySystemManager::sendSociatyRefuseInfo(const std::string& applyUserId) {
  send(Up::REFUSE_UNIONS_APPLY, Value::object({{"applyUserId", Value(applyUserId)}}));
}
void QXSociatySystemManager::sendUpdatePosition(const std::string& memberUserId, std::int32_t position) {
  send(Up::UPDATE_UNIONS_POSITION, Value::object({{"memberUserId", Value(memberUserId)}, {"position", Value(position)}}));
}
void QXSociatySystemManager::sendAttornLeaderPosition(const std::string& memberUserId) {
  send(Up::ASSIGNMENT_UNIONS_PROSIDENT, Value::object({{"memberUserId", Value(memberUserId)}}));
}
void QXSociatySystemManager::sendKickMember(const std::string& memberUserId) {
  send(Up::KICK_UNIONS_MEMBER, Value::object({{"memberUserId", Value(memberUserId)}}));
}
void QXSociatySystemManager::sendNoticeInfo(const std::string& notice) {
  send(Up::EDIT_UNIONS_ANNOUNCEMENT, Value::object({{"announcement", Value(notice)}}));
}

void QXSociatySystemManager::onRefused(std::int32_t protocolId) {
  // Zero means that nothing is awaited. A refusal of another request leaves the window up, as the
  // awaited answer is still to come.
  if (waiting_ == 0 || protocolId != waiting_) return;
  waiting_ = 0;
  QXPlayerWaitWin::close();
}

// Record and dissolve countdown come from the same body and are replaced together. It needs a full
// guild body, because the old record is thrown away.
void QXSociatySystemManager::buildRecord(const Value& body) {
  sociatyInfo_ = QXSociatyInfo::fromWire(body);
  newCountDown(body);
}

void QXSociatySystemManager::newCountDown(const Value& body) {
  // The former timer is closed before its pointer is replaced, so two dissolve countdowns never
  // run side by side.
  if (dismissDownTimer_) dismissDownTimer_->closeNotCall();
  dismissDownTimer_ = QXCountDownTimer::create(body["dissolveCountDown"].toInt(), INT_MAX, true);
}

// Replaces the whole guild list, with an empty one if the body has no array. Unlike buildMembers()
// and buildApplicants() it executes no event; its callers open a screen or send an event
// afterwards.
void QXSociatySystemManager::buildList(const Value& body) {
  std::vector<QXSociatyListInfo> list;
  const Value& rows = body["unionsArray"];
  if (rows.isArray())
    for (const Value& row : rows.elements()) list.push_back(QXSociatyListInfo::fromWire(row));
  sociatyList_ = std::move(list);
}

// Changes one row in place instead of rebuilding the list. A body with "applyCount" 2, "unionsId"
// 12 and "isApply" false sets the count to 2 and marks guild 12 as no longer open to an
// application. An unknown id leaves the rows alone, but the event still goes out, since the count
// may have changed.
void QXSociatySystemManager::updateListEntry(const Value& body) {
  applyCount_ = body["applyCount"].toInt();
  const std::int32_t id = body["unionsId"].toInt();
  for (QXSociatyListInfo& entry : sociatyList_) {
    if (entry.id != id) continue;
    entry.isApply = body["isApply"].toBool();
    break;
  }
  execute(QXGlobaldef::UPDATE_SOCIATY_LIST);
}

// The body must carry all members: the old list is replaced, not merged, and a body without the
// array empties it. Listeners are told after the exchange.
void QXSociatySystemManager::buildMembers(const Value& body) {
  std::vector<QXSociatyMemberInfo> list;
  const Value& rows = body["memberInfoList"];
  if (rows.isArray())
    for (const Value& row : rows.elements()) list.push_back(QXSociatyMemberInfo::fromWire(row));
  memberList_ = std::move(list);
  execute(QXGlobaldef::UPDATE_MEMBER_LIST);
}

// Works like buildMembers() for the applicants: whole replacement first, event second.
void QXSociatySystemManager::buildApplicants(const Value& body) {
  std::vector<QXSociatyApplyListInfo> list;
  const Value& rows = body["unionsApplyArr"];
  if (rows.isArray())
    for (const Value& row : rows.elements()) list.push_back(QXSociatyApplyListInfo::fromWire(row));
  applyList_ = std::move(list);
  execute(QXGlobaldef::UPDATE_APPLY_LIST);
}

// For replies that bring a new guild state and countdown but no full record. Without a record the
// state is skipped, while the countdown is still renewed and the event executed.
void QXSociatySystemManager::changeState(const Value& body) {
  if (sociatyInfo_) sociatyInfo_->sociatyState = body["unionsState"].toInt();
  newCountDown(body);
  execute(QXGlobaldef::UPDATE_SOCIATY_INFO);
}

void QXSociatySystemManager::setGold(const Value& body) {
  // Not every reply carries gold; without this check a missing key would be written over the
  // player's balance.
  if (account_ != nullptr && body.has("gold")) account_->setGold(body["gold"].toInt());
}

// For pushes about members coming or going: only rank and member count are taken, and the rest of
// the record stays. It executes no event itself.
void QXSociatySystemManager::takeCounts(const Value& body) {
  if (!sociatyInfo_) return;
  sociatyInfo_->top = body["unionsOrder"].toInt();
  sociatyInfo_->currMemberNum = body["currMemberNum"].toInt();
}

void QXSociatySystemManager::openPanel() {
  QXCoreServices::ui().openComponent(ComponentType::COMPONENT_SOCIATY_PANEL, "QXSociatyPanelComponent",
                                     Value::array({Value(0)}), true, "parent");
}

void QXSociatySystemManager::onReply(std::int32_t protocolId, const Value& body) {
  runtime::trace(runtime::LogLevel::Info, "[ui]guild heard " + std::to_string(protocolId));
  // Ended before the switch, so the wait window is gone by the time a case opens a screen. The
  // reply carries the same number as its request, which is why send() can store the request's id.
  if (protocolId == waiting_) {
    waiting_ = 0;
    QXPlayerWaitWin::close();
  }
  switch (protocolId) {
    case Down::SHOW_UNIONS_LIST:
      // One reply serves two situations: a guild member gets the record and the guild panel,
      // anyone else the application count and the list to apply from. In both the data is stored
      // before the screen opens.
      isJoinSoicaty_ = body["isJoinUnions"].toBool();
      if (isJoinSoicaty_) {
        buildList(body);
        buildRecord(body);
        openPanel();
      } else {
        applyCount_ = body["applyCount"].toInt();
        buildList(body);
        QXCoreServices::ui().openComponent(ComponentType::COMPONENT_SOCIATY_LIST, "QXSociatyListComponent",
                                           Value::null(), true, "parent");
      }
      break;
    // Each of these concerns a single guild's row. The last is a push, sent without a request,
    // after which the refused guild's flag is taken from the body again.
    case Down::APPLY_JOIN_UNIONS:
    case Down::CANCEL_JOIN_UNIONS:
    case Down::SYNC_REFUSE_APPLY_UNIONS:
      updateListEntry(body);
      break;
    case Down::QUIT_UNIONS:
      closeScreens({ComponentType::COMPONENT_SOCIATY_PANEL});
      setGold(body);
      // The player is out at once: nothing may still act as a member.
      isJoinSoicaty_ = false;
      sociatyInfo_.reset();
      memberList_.clear();
      applyList_.clear();
      break;
    case Down::CREATE_UNIONS:
      // The dialog and the list were for a player without a guild; both go before the panel of the
      // new guild opens.
      closeScreens({ComponentType::COMPONENT_CREATE_SOCIATY, ComponentType::COMPONENT_SOCIATY_LIST});
      setGold(body);
      isJoinSoicaty_ = body["isJoinUnions"].toBool();
      // Must precede openPanel(), so that the panel finds the new record.
      buildRecord(body);
      buildList(body);
      openPanel();
      break;
    case Down::DISSOLVE_UNIONS:
      // The one difference from the group below: this reply may also set the gold.
      setGold(body);
      changeState(body);
      break;
    case Down::CANCEL_DISSOLVE_UNIONS:
    case Down::SYNC_DISSOLVE_UNIONS_DATA:
    case Down::SYNC_CANCEL_DISSOLVE_UNIONS_DATA:
      changeState(body);
      break;
    case Down::TAKE_OVER_UNIONS:
      setGold(body);
      isJoinSoicaty_ = body["isJoinUnions"].toBool();
      buildList(body);
      // Has to come before changeState(), which writes into the record and executes the update
      // event; listeners then see the new list, record and state together.
      buildRecord(body);
      changeState(body);
      break;
    case Down::RECEIVE_UNIONS_AWARD:
      if (sociatyInfo_) sociatyInfo_->awardState = body["awardState"].toInt();
      // The whole body is passed on, because the award's contents are not kept here; only the
      // award state belongs to the guild record.
      QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, body, true, 0);
      execute(QXGlobaldef::UPDATE_SOCIATY_INFO);
      break;
    case Down::SHOW_UNIONS_POSITION_PANEL:
      // Nothing is stored: the data goes to the screen as its argument. The pass through the
      // struct and back leaves just the four keys the struct knows.
      QXCoreServices::ui().openComponent(ComponentType::COMPONENT_SOCIATY_POSITION, "QXSociatyPositionComponent",
                                         Value::array({QXSociatyPositionInfo::fromWire(body).toValue()}), true,
                                         "parent");
      break;
    case Down::SHOW_UNIONS_MEMORY_LIST:
    case Down::SYNC_UPDATE_POSITION_UNIONS_DATA:
      buildMembers(body);
      break;
    // Accepting or refusing is answered with the applicant list anew, so no row has to be removed
    // by hand.
    case Down::SHOW_UNIONS_APPLY_LIST:
    case Down::ACCEPT_UNIONS_APPLY:
    case Down::REFUSE_UNIONS_APPLY:
      buildApplicants(body);
      break;
    case Down::UPDATE_UNIONS_POSITION:
      // Both dialogs show positions and places left from before the change, so they are closed and
      // not refreshed.
      closeScreens({ComponentType::COMPONENT_SOCIATY_JOB_CONFER, ComponentType::COMPONENT_SOCIATY_POSITION});
      buildMembers(body);
      break;
    case Down::ASSIGNMENT_UNIONS_PROSIDENT:
      closeScreens({ComponentType::COMPONENT_SOCIATY_POSITION});
      setGold(body);
      buildMembers(body);
      isJoinSoicaty_ = body["isJoinUnions"].toBool();
      buildList(body);
      // Handing over the leadership changes the player's own position, so the full record is read
      // again before the update event.
      buildRecord(body);
      execute(QXGlobaldef::UPDATE_SOCIATY_INFO);
      break;
    case Down::KICK_UNIONS_MEMBER:
      // The popup acts on the member who has just been removed.
      closeScreens({ComponentType::COMPONENT_SOCIATY_POSITION});
      setGold(body);
      buildMembers(body);
      break;
    case Down::EDIT_UNIONS_ANNOUNCEMENT:
      // Taken from the reply and not from the text that was sent, so the record shows the notice
      // the server holds.
      if (sociatyInfo_) sociatyInfo_->notice = sociatyText(body["announcement"]);
      execute(QXGlobaldef::UPDATE_SOCIATY_INFO);
      break;
    case Down::SYNC_QUIT_UNIONS_DATA:
      takeCounts(body);
      buildMembers(body);
      execute(QXGlobaldef::UPDATE_SOCIATY_INFO);
      break;
    case Down::SYNC_TAKE_OVER_UNIONS_DATA:
    case Down::SYNC_ASSIGNMENT_PRESIDENT_DATA:
      // Own position and chairman may both change when someone else becomes leader; the other
      // fields of the record stay.
      if (sociatyInfo_) {
        sociatyInfo_->position = body["position"].toInt();
        sociatyInfo_->chairman = sociatyText(body["chairman"]);
      }
      buildMembers(body);
      // Only a take-over also goes through changeState(); for the handover push the guild's state
      // and countdown are left as they are.
      if (protocolId == Down::SYNC_TAKE_OVER_UNIONS_DATA) changeState(body);
      break;
    case Down::SYNC_REFRESH_UNIONS_APPLY_DATA:
      // The push names no applicant: the list is asked for again, so none is lost.
      sendShowApplyListInfo();
      break;
    case Down::SYNC_KICK_UNIONS_MEMBER_DATA:
      takeCounts(body);
      buildMembers(body);
      break;
    case Down::SYNC_ACCEPT_JOIN_UNIONS_DATA:
      // A new member touches three things at once: the counts, the member list and the applicants,
      // from whom the accepted player came.
      takeCounts(body);
      buildMembers(body);
      buildApplicants(body);
      break;
    case Down::SYNC_UPDATE_POSITION:
      // Only the player's own rank is taken here; the members' ranks are replaced by
      // SYNC_UPDATE_POSITION_UNIONS_DATA.
      if (sociatyInfo_) sociatyInfo_->position = body["position"].toInt();
      execute(QXGlobaldef::UPDATE_SOCIATY_INFO);
      break;
    default:
      break;
  }
}
