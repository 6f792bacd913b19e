#pragma once
// The batched chat service of the five kinds (channel, team, private, class,
// world). Screens register a listener per kind and hear every line of it,
// their own included; they never talk to the server about chat themselves.
//
// A kind starts with its first listener (its push handler, the 1000 ms send
// timer of the batched kinds, the 200 ms release timer of channel, class and
// world; world also hears the CHAT_WORLD reply's gold) and stops with its
// last: handlers and timers go, and so do the lines still waiting to be
// released and the lines said but not yet sent (a line must not leave long
// after the screen it was typed in has closed). Histories stay.
//
// Saying a line, while the game connection is up: the line is filled from the
// account, its text filtered, every listener of the kind hears a copy with
// isSelf at once, and the line goes out with the kind's next batch. Private
// lines go out one a request, at least PRIVATE_GAP_MS apart, so that the
// connection's repeat guard never drops one whose copy was already shown.
//
// A push's lines all enter the history (at most 51 lines, the oldest dropped
// first); lines of other players reach the listeners: team and private at
// once, the others through the release queue, of which every tick hands a
// tenth (a fraction counting as one more line). A new listener is handed
// the whole history at once, oldest first. A push that is not a readable
// batch is dropped whole.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "network/QXChatMessage.h"
#include "runtime/amf/Value.h"

class QXUserInfo;

namespace QXChatMsgManager {

enum class Kind : int { CHANNEL = 1, TEAM = 2, PRIVATE = 3, CLASS = 4, WORLD = 5 };

inline constexpr std::size_t HISTORY_LINES = 51;
inline constexpr double RELEASE_MS = 200;
inline constexpr double SEND_MS = 1000;
// One more than the connection's repeat interval.
inline constexpr double PRIVATE_GAP_MS = 301;

using Listener = std::function<void(const QXChatMessage&)>;
using History = std::deque<std::shared_ptr<const QXChatMessage>>;

// Where lines go: by default the game connection (QXSession's non-fight
// link); a test puts its own in place for the current context.
struct Link {
  std::function<bool()> connected;
  std::function<void(std::int32_t protocolId, const runtime::amf::Value& body)> send;
};
void setLink(Link link);
// The account lines are filled from and whose gold CHAT_WORLD sets.
void setAccount(QXUserInfo* account);

// A listener's id, for unRegister.
int registerChat(Kind kind, Listener listener);
void unRegisterChat(Kind kind, int id);
int registerWorldChat(Listener listener);
void unRegisterWorldChat(int id);

void channelSay(std::string_view text);
void teamSay(std::string_view text);
void classSay(std::string_view text);
void worldSay(std::string_view text, bool isSystem = false);
void privateSay(std::string_view text, std::string_view toUserId);

// Whether a said line would go out now (the game connection is up).
bool connected();

const History& history(Kind kind);
const History& worldMsgs();
bool running(Kind kind);
bool worldRunning();
// Appends under the 51-line bound.
void addMsgToArray(History& history, std::shared_ptr<const QXChatMessage> line);

}  // namespace QXChatMsgManager
