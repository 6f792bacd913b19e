/*
 * Ties one request to the replies that settle it. sendOnce sets using_ and sends; the success key
 * closes the screen by its id, and a refusal for the same protocol clears using_. Both handlers
 * are registered through bus_, which removeCallBacks closes.
 */
#include "features/items/screens/ItemSendOncePopup.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXGlobaldef.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

namespace {
// Only the addresses matter: paired with this, they give the two handlers distinct ids.
const char kSucceeded = 0, kRefused = 0;
}  // namespace

ItemSendOncePopup::ItemSendOncePopup(std::string_view skinFile, std::string_view skinClass, std::string_view screenId,
                                     std::string_view successKey, std::int32_t protocol)
    : screenId_(screenId), successKey_(successKey), protocol_(protocol) {
  setAssetId(std::string(skinFile));
  setAssetName(std::string(skinClass));
}

void ItemSendOncePopup::registerCallBacks() {
  bus_.registerFunction(successKey_, QXFunctionId{this, &kSucceeded},
                        [id = screenId_](const QXFunctionArgs&) { QXCompomentManager::close(id); });
  bus_.registerFunction(QXGlobaldef::REPLY_REFUSED, QXFunctionId{this, &kRefused}, [this](const QXFunctionArgs& args) {
    if (args.holds<std::int32_t>(0) && args.get<std::int32_t>(0) == protocol_) using_ = false;
  });
}

void ItemSendOncePopup::removeCallBacks() { bus_.close(); }

void ItemSendOncePopup::sendOnce(const runtime::amf::Value& body) {
  if (using_) return;
  // Set before the send, so a further call is dropped until a refusal clears it.
  using_ = true;
  runtime::trace(runtime::LogLevel::Info, "[ui]" + screenId_ + " sends " + std::to_string(protocol_) + " itemId " +
                                              std::to_string(body["itemId"].toInt()));
  BattlePanelRequests::send(protocol_, body);
}
