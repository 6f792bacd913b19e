#pragma once
// The base of the use and sell popups: each opening sends its request at
// most once and stays open until the warehouse store's success key, which
// closes it. A refused request (REPLY_REFUSED with the popup's protocol)
// frees the send again, so the player can retry without reopening it.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class ItemSendOncePopup : public QXBaseComponent {
 public:
  bool isUsing() const { return using_; }

 protected:
  ItemSendOncePopup(std::string_view skinFile, std::string_view skinClass, std::string_view screenId,
                    std::string_view successKey, std::int32_t protocol);
  // Sends BODY on the popup's protocol unless a send is pending.
  void sendOnce(const runtime::amf::Value& body);
  void registerCallBacks() override;
  void removeCallBacks() override;

 private:
  std::string screenId_;
  std::string successKey_;
  std::int32_t protocol_;
  bool using_ = false;
  QXFunctionScope bus_;
};
