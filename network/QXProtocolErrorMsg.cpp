/*
 * Turns the result code of a failed reply into what the player sees. The code is looked up in the
 * error table: one without an entry scrolls the "errorID" text, a plain entry shows its message,
 * and a marked entry runs the steps of its case. Those steps reach the screens through the
 * context's ui and the waiting features through its bus.
 */
#include "network/QXProtocolErrorMsg.h"

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "network/ProtocolErrorCode.h"
#include "network/QXNetworkContext.h"
#include "network/QXProtocolErrorTable.h"

namespace {

using E = ProtocolErrorCode;

using G = QXGlobaldef;
// QXTreasureSystemProxy::SELECT_BOX_FAIL; the proxy sits in a later layer.
constexpr std::string_view SELECT_BOX_FAIL = "selectBoxFail";

// For LocalKey and FixedText the entry's text must not be null, because a string is built from it;
// for None it is not read.
void showMessage(QXNetworkContext& context, const QXProtocolErrorEntry& entry) {
  switch (entry.message) {
    case QXProtocolErrorEntry::Message::LocalKey:
      context.ui.scrollWarn(context.texts.getLocalMessage(entry.text));
      break;
    case QXProtocolErrorEntry::Message::FixedText:
      context.ui.scrollWarn(entry.text);
      break;
    case QXProtocolErrorEntry::Message::None:
      break;
  }
}

// The entries marked with further steps, in the order they are performed.
void runSteps(QXNetworkContext& context, const QXProtocolErrorEntry& entry, const runtime::amf::Value& body) {
  auto& bus = context.bus;
  auto message = [&] { showMessage(context, entry); };
  switch (entry.code) {
    case E::MERGE_LOOT_FAILURE:
      message();
      bus.executeFunction(E::ON_MERGE_LOOT_FAILURE, body);
      break;
    case E::TEAM_ACTIVITIES_END:
      message();
      context.ui.closeWaitWindow();
      break;
    case E::GIFT_ERROR:
    case E::NOT_FOR_USER:
    case E::GIFT_CODE_EXPIRED:
    case E::GIFT_TYPE_ERROR:
    case E::NO_GIFT:
    case E::RECEIVE_GIFT_MD5_NULL:
      // These six codes call the bus before the message and pass on the whole reply body.
      bus.executeFunction(G::BUTTON_MOUSEENABLE_STATE, body);
      message();
      break;
    case E::YOU_CHALLENGING:
      // The challenge's wait window goes with the screen: nothing else would close it before its time-out.
      message();
      context.ui.closeArenaScreen();
      context.ui.closeWaitWindow();
      break;
    case E::TREASURE_MISS:
    case E::TREASURE_LIMIT:
      message();
      // The bus function gets the bare result code here, not the reply body.
      bus.executeFunction(SELECT_BOX_FAIL, entry.code);
      break;
    case E::ROOM_CLOSE_OR_FIGHTING:
    case E::NOT_ENOUGH_FIGHT:
      // The wait window closes before the message here, while the join cases below show the
      // message first.
      context.ui.closeWaitWindow();
      message();
      break;
    case E::JOIN_ROOM_FULL:
      message();
      context.ui.closeWaitWindow();
      bus.executeFunction(G::TEAM_UPDATE_MEMBER_LIST);
      bus.executeFunction(G::TEAM_UPDATE_ROOM_LIST);
      break;
    case E::JOIN_ROOM_NOT_EXIST:
      message();
      context.ui.closeWaitWindow();
      // A missing room refreshes the member list only; a full one refreshes the room list too.
      bus.executeFunction(G::TEAM_UPDATE_MEMBER_LIST);
      break;
    case E::JOIN_ROOM_PASSWORD_ERROR:
    case E::ALREADY_TEAM:
    case E::INVITE_ALREADY_TEAM:
    case E::INVITE_NOT_IN_CHANNEL:
    case E::CANT_START_FIGHT:
      message();
      context.ui.closeWaitWindow();
      break;
    case E::USER_NOT_FOUND:
      // No message is shown, even if the table entry holds one; the bus function alone reacts.
      bus.executeFunction(G::USER_NOT_EXIST);
      break;
    // A marked code without a case of its own still shows its message.
    default:
      message();
      break;
  }
}

}  // namespace

void QXProtocolErrorMsg::showErrorMsg(QXNetworkContext& context, const runtime::amf::Value& body) {
  const std::int32_t code = body["result"].toInt();
  LOGGER_WARN("[QXProtocolErrorMsg.showErrorMsg]  errorId=", code);
  const QXProtocolErrorEntry* entry = findProtocolErrorEntry(code);
  if (!entry) {
    context.ui.scrollWarn(context.texts.errorIdText(code));
    return;
  }
  // The flag decides, not the switch: a case added to runSteps has no effect until its table entry
  // sets furtherSteps.
  if (entry->furtherSteps) {
    runSteps(context, *entry, body);
  } else {
    showMessage(context, *entry);
  }
}

void QXProtocolErrorMsg::showErrorMsg(const runtime::amf::Value& body) {
  auto* context = QXContext::current().findSlot<QXNetworkContext>();
  if (!context) throw std::logic_error("[QXProtocolErrorMsg.showErrorMsg]no network context");
  showErrorMsg(*context, body);
}
