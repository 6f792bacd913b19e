#pragma once
// The world chat screen's proxy, one per run, made when the screen first
// opens (getInstance). It sends world lines as USER_CHAT 20084 {to, body,
// type} with the body filtered, and hears every USER_CHAT_SEND_OTHER 30033
// push from then on, also while the screen is closed: world lines (type 3)
// and system lines (type 4, a row of the scroll-message table filled with
// the push's values) become markup, enter the SUMMARIZE cache (the latest
// 100) and go to the listeners. Other types are the system notices'. Every
// value that came over the wire is escaped before it enters the markup.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/social/MessageProxy.h"
#include "runtime/amf/Value.h"

class ChatProxy : public MessageProxy {
 public:
  static constexpr std::size_t SUMMARIZE_LIMIT = 100;

  // The proxy of the current context, made on the first call.
  static ChatProxy& getInstance();
  // The proxy when it has been made, else null.
  static ChatProxy* existing();

  ChatProxy();

  // Markup of a received world line: the own line ("[世界]我:" and the
  // text) or another player's, whose tag and name link to the sender.
  static std::string worldMarkup(std::string_view senderId, std::string_view name, std::string_view text,
                                 bool own);
  // Markup of a system line of the given row text and values.
  static std::string systemMarkup(std::string_view rowText, std::span<const std::string> values);

 protected:
  void sendMessageToRemote(ChatMessage& line) override;

 private:
  void parsePrimitiveMsgData(const runtime::amf::Value& body);
  void received(ChatMessage line);

  QXFunctionScope bus_;
};
