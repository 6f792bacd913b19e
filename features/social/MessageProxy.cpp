/*
 * Runs outgoing lines through the assembler and fans received ones out to listeners. Subclasses
 * override the send hook to transmit and call dispatch for what arrives.
 */
#include "features/social/MessageProxy.h"

#include <vector>

MessageProxy::MessageProxy(std::unique_ptr<MessageAssembler> assembler, std::unique_ptr<MessageCache> cache)
    : assembler_(std::move(assembler)), cache_(std::move(cache)) {}

void MessageProxy::sendMessage(ChatMessage line) { sendMessageToRemote(line); }

void MessageProxy::sendMessageToRemote(ChatMessage& line) { assembler_->assembleMessage(line); }

// Ids only grow, so the map's order is the registration order. The handle holds a weak pointer and
// may therefore outlive the proxy.
runtime::Subscription MessageProxy::addReceivedListener(Listener listener) {
  const int id = nextListener_++;
  listeners_.emplace(id, std::move(listener));
  return runtime::Subscription([weak = weak_from_this(), id] {
    if (const auto proxy = weak.lock()) proxy->listeners_.erase(id);
  });
}

void MessageProxy::dispatch(const ChatMessage& line) {
  // A listener may leave while the line is handed out: walk a copy.
  std::vector<Listener> listeners;
  for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
  // A listener removed during this loop still gets the current line; one added during it starts
  // with the next.
  for (const Listener& listener : listeners) listener(line);
}
