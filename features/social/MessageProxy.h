#pragma once
// The base of a chat screen's message stack: an assembler that prepares
// outgoing lines, an optional cache of received ones, and the listeners of
// "messageReceived", each handed every received line in registration order.
// sendMessage runs the hook sendMessageToRemote, whose base form only
// assembles the line.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "features/social/ChatMessage.h"
#include "features/social/MessageAssembler.h"
#include "features/social/MessageCache.h"
#include "runtime/Subscription.h"

class MessageProxy : public std::enable_shared_from_this<MessageProxy> {
 public:
  static constexpr std::string_view MESSAGE_RECEIVED = "messageReceived";
  using Listener = std::function<void(const ChatMessage&)>;

  MessageProxy(std::unique_ptr<MessageAssembler> assembler, std::unique_ptr<MessageCache> cache);
  virtual ~MessageProxy() = default;

  const MessageAssembler& getMessageOperator() const { return *assembler_; }
  MessageCache* getMessageCache() const { return cache_.get(); }
  void sendMessage(ChatMessage line);
  // Held while the returned handle lives.
  runtime::Subscription addReceivedListener(Listener listener);

 protected:
  virtual void sendMessageToRemote(ChatMessage& line);
  void dispatch(const ChatMessage& line);

 private:
  std::unique_ptr<MessageAssembler> assembler_;
  std::unique_ptr<MessageCache> cache_;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
};
