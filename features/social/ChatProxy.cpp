/*
 * Joins the world chat screen to the network. An outgoing line is filtered by the base class and
 * then sent as a request. An incoming push is parsed into a ChatMessage whose body is ready
 * markup, stored in the cache and handed to the listeners. The instance lives in a slot of the
 * current context.
 */
#include "features/social/ChatProxy.h"

#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXGlobalFunction.h"
#include "core/QXSession.h"
#include "features/social/ChatType.h"
#include "features/social/WordFilter.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "templates/QXScrollTemplate.h"
#include "templates/RegistryLookup.h"

using runtime::amf::Value;

namespace {
// Shared ownership is needed here: the base class takes weak_from_this for its listener handles,
// which works only for an object held by a shared_ptr.
struct ProxySlot {
  std::shared_ptr<ChatProxy> proxy;
};
// Its address, paired with the proxy's, identifies the bus handler; the value is not used.
const char kPush = 0;

std::string font(std::string_view colour, std::string_view html) {
  return "<font color=\"" + std::string(colour) + "\">" + std::string(html) + "</font>";
}
}  // namespace

ChatProxy& ChatProxy::getInstance() {
  auto& slot = QXContext::current().slot<ProxySlot>();
  if (!slot.proxy) slot.proxy = std::make_shared<ChatProxy>();
  return *slot.proxy;
}

ChatProxy* ChatProxy::existing() { return QXContext::current().slot<ProxySlot>().proxy.get(); }

ChatProxy::ChatProxy()
    : MessageProxy(std::make_unique<MessageAssembler>(std::make_unique<WordFilter>()), [] {
        // The cache type must exist before the first push, because MessageCache drops lines of a
        // type it does not know.
        auto cache = std::make_unique<MessageCache>();
        cache->addCacheType(ChatType::SUMMARIZE, SUMMARIZE_LIMIT);
        return cache;
      }()) {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::USER_CHAT_SEND_OTHER), QXFunctionId{this, &kPush},
                        [this](const QXFunctionArgs& args) { parsePrimitiveMsgData(args.get<Value>(0)); });
}

void ChatProxy::sendMessageToRemote(ChatMessage& line) {
  // The base call comes first since it replaces msgBody with the filtered text; sent before it,
  // the body would be the raw typed text.
  MessageProxy::sendMessageToRemote(line);
  BattlePanelRequests::send(QXUpwardProtocol::USER_CHAT,
                            Value::object({{"to", line.receiver.empty() ? Value::null() : Value(line.receiver)},
                                           {"body", Value(line.msgBody)},
                                           {"type", Value(line.type)}}));
}

std::string ChatProxy::worldMarkup(std::string_view senderId, std::string_view name, std::string_view text,
                                   bool own) {
  // The text is escaped here once for both forms, so callers pass it raw.
  const std::string body = QXGlobalFunction::escapeHtml(text);
  if (own) return font("#F4DC3A", "[世界]") + font("#ffffff", "我:") + font("#F4DC3A", body);
  return font("#6CCC15", "<a href=\"event:" + QXGlobalFunction::escapeHtml(senderId) + "\">[世界]<u>" +
                             font("#ffffff", QXGlobalFunction::escapeHtml(name)) + "</u></a>：" + body);
}

// The row text goes in as it stands, so markup in the table takes effect, while the values are
// escaped before they fill its parameters.
std::string ChatProxy::systemMarkup(std::string_view rowText, std::span<const std::string> values) {
  std::vector<std::string> escaped;
  for (const std::string& value : values) escaped.push_back(QXGlobalFunction::escapeHtml(value));
  return "<font color=\"#ff0000\" size=\"14\">[系统]</font>" +
         font("#F4DC3A", QXGlobalFunction::replaceParameters(std::string(rowText), escaped));
}

// The result array holds the type at 0, a system line's row id at 1, a world line's text at 2 and
// the arguments at 3. World arguments are sender id, name and VIP level. A push of another shape
// or type is dropped without a log.
void ChatProxy::parsePrimitiveMsgData(const Value& body) {
  const Value& result = body["chatResult"];
  if (!result.isArray() || result.size() < 4) return;
  const std::int32_t type = result[0].toInt();
  const Value& arguments = result[3];
  ChatMessage line;
  line.type = type;
  if (type == ChatType::WORLD) {
    if (!arguments.isArray() || arguments.size() < 3) return;
    line.sender = arguments[0].toText();
    line.vipLvl = arguments[2].toInt();
    line.msgBody = worldMarkup(line.sender, arguments[1].toText(), result[2].toText(),
                               line.sender == QXSession::localUserID().value_or(""));
  } else if (type == ChatType::SYSTEM) {
    const auto row = tables::lookup(&QXTemplateDataManager::scrollLoader, result[1].toInt());
    if (!row) return;
    std::vector<std::string> values;
    for (std::size_t i = 0; arguments.isArray() && i < arguments.size(); ++i) values.push_back(arguments[i].toText());
    line.msgBody = systemMarkup(row->data.value_or(""), values);
  } else {
    return;
  }
  received(std::move(line));
}

// The line is cached before it is dispatched, so a listener that reads the cache already finds it
// there.
void ChatProxy::received(ChatMessage line) {
  auto shared = std::make_shared<const ChatMessage>(std::move(line));
  getMessageCache()->addMessageToCache(ChatType::SUMMARIZE, shared);
  dispatch(*shared);
}
