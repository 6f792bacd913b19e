#pragma once
// The chat service, in its world kind: the main scene's preview is its only
// listener (no screen says a world line yet). The first listener starts the
// kind: the handler of the world push (WORLD_CHAT_TO_USERS 32601) and a
// 200 ms release timer; the last one to leave stops both and drops the lines
// still waiting (they stay in the history). A push's lines all enter the
// history (at most 51 lines, the oldest dropped first); the lines of other
// players wait in the release queue, of which every tick hands a tenth (a
// fraction counting as one more line) to the listeners in registration
// order. A new listener is handed the whole history at once, oldest first.
// A push that is not a readable batch is dropped whole.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "network/QXChatMessage.h"
#include "runtime/amf/Value.h"

namespace QXChatMsgManager {

inline constexpr std::size_t HISTORY_LINES = 51;
inline constexpr double RELEASE_MS = 200;

using Listener = std::function<void(const QXChatMessage&)>;
using History = std::deque<std::shared_ptr<const QXChatMessage>>;

// A listener's id, for unRegisterWorldChat.
int registerWorldChat(Listener listener);
void unRegisterWorldChat(int id);
const History& worldMsgs();
// Appends under the 51-line bound.
void addMsgToArray(History& history, std::shared_ptr<const QXChatMessage> line);
// The world push's body; the handler of 32601 while the kind runs.
void onWorldPush(const runtime::amf::Value& body);
bool worldRunning();

}  // namespace QXChatMsgManager
