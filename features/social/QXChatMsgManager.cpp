/*
 * Runs five kinds of chat over one connection, with the state of each kept in a context slot. A
 * kind starts with its first listener and stops when its last one leaves. A said line is filtered,
 * shown to local listeners at once and queued for sending. Pushed batches are decoded into the
 * history, and the lines of other users go to the listeners, either directly or through a paced
 * waiting queue. Private lines have a queue of their own with a gap between sends.
 */
#include "features/social/QXChatMsgManager.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionScope.h"
#include "core/QXSession.h"
#include "features/account/QXUserInfo.h"
#include "features/social/WordFilter.h"
#include "network/QXChatBatch.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/Timer.h"

using runtime::amf::Value;
using Kind = QXChatMsgManager::Kind;

namespace {

// The two flags decide which timers start creates for a kind and whether onPush hands lines out
// directly.
struct KindRules {
  Kind kind;
  std::int32_t request;  // the batch request; private sends its own
  std::int32_t push;
  bool batched;  // said lines wait for the 1000 ms send tick
  bool released;  // received lines wait for the 200 ms release tick
  std::string_view name;
};

// The rows must stand in the order of the Kind values, starting at 1, because rulesOf finds a row
// by position and does not compare its kind field.
constexpr std::array<KindRules, 5> kRules{{
    {Kind::CHANNEL, QXUpwardProtocol::TEAM_CHAT_CHANNEL, QXDownwardProtocol::CHANNEL_CHAT_MEASSGE, true, true, "channel"},
    {Kind::TEAM, QXUpwardProtocol::TEAM_CHAT_ROOM, QXDownwardProtocol::ROOM_CHAT_MEASSGE, true, false, "team"},
    {Kind::PRIVATE, QXUpwardProtocol::TEAM_CHAT_PRIVATE, QXDownwardProtocol::PRIVATE_CHAT_MEASSGE, false, false,
     "private"},
    {Kind::CLASS, QXUpwardProtocol::CLASS_CHAT, QXDownwardProtocol::CLASS_CHAT_TO_USERS, true, true, "class"},
    {Kind::WORLD, QXUpwardProtocol::CHAT_WORLD, QXDownwardProtocol::WORLD_CHAT_TO_USERS, true, true, "world"},
}};

const KindRules& rulesOf(Kind kind) { return kRules[static_cast<std::size_t>(kind) - 1]; }

// Everything one kind needs while it runs. The history outlasts a stop; the queues, timers and bus
// handlers do not.
struct KindState {
  std::vector<std::pair<int, QXChatMsgManager::Listener>> listeners;
  QXChatMsgManager::History history;
  std::vector<QXChatMessage> sendQueue;
  std::deque<std::shared_ptr<const QXChatMessage>> waiting;
  std::unique_ptr<runtime::Timer> sendTimer;
  std::unique_ptr<runtime::Timer> releaseTimer;
  runtime::Subscription sendTick;
  runtime::Subscription releaseTick;
  QXFunctionScope bus;
};

// Keeps the receiver beside the line, since the batch holds the line alone and the receiver
// travels in the request's "to" field.
struct PrivateLine {
  QXChatMessage line;
  std::string to;
};

// Private sending has its state here and not in KindState, so stopping the private kind leaves its
// queue and gap timer alone.
struct ChatState {
  std::array<KindState, 5> kinds;
  int nextId = 1;
  QXChatMsgManager::Link link;
  // Not owned: whoever sets it must clear it before the account object goes away.
  QXUserInfo* account = nullptr;
  // Made with the manager's first use; every filter reads the one list of the run.
  WordFilter filter;
  std::deque<PrivateLine> privateQueue;
  std::unique_ptr<runtime::Timer> privateGap;
  runtime::Subscription privateGapEnd;
};

ChatState& chat() { return QXContext::current().slot<ChatState>(); }
KindState& stateOf(Kind kind) { return chat().kinds[static_cast<std::size_t>(kind) - 1]; }

bool linkUp() {
  // A function set through setLink takes the place of the real connection; an empty one falls
  // through to the session's.
  if (const auto& test = chat().link.connected) return test();
  const auto& link = QXSession::nonFightConnectionManager();
  return link && link->isConnected();
}

void sendRequest(std::int32_t protocolId, const Value& body) {
  if (const auto& test = chat().link.send) return test(protocolId, body);
  BattlePanelRequests::send(protocolId, body);
}

Value batchValue(const std::vector<QXChatMessage>& lines) {
  const std::string batch = QXChatBatch::write(lines);
  return Value::byteArray(runtime::amf::Bytes(batch.begin(), batch.end()));
}

void hand(Kind kind, const QXChatMessage& line) {
  // A listener may leave while lines are handed out: walk a copy.
  const auto listeners = stateOf(kind).listeners;
  for (const auto& [id, listener] : listeners) listener(line);
}

// Filtering happens here, so the local copy and the sent copy carry the same text. Without an
// account the name and VIP level keep their defaults.
QXChatMessage lineOf(std::string_view text, bool isSystem) {
  ChatState& state = chat();
  QXChatMessage line;
  line.userId = QXSession::localUserID().value_or("");
  if (state.account != nullptr) {
    line.name = state.account->userName();
    line.vipLvl = state.account->vipLvl();
  }
  line.content = state.filter.filter(text);
  line.isSystem = isSystem;
  return line;
}

// All lines said since the last tick leave as one batch: three lines within a second make one
// request with three lines.
void sendTick(Kind kind) {
  KindState& state = stateOf(kind);
  if (state.sendQueue.empty()) return;
  // The queue is emptied before the request goes out, so a line cannot be sent twice.
  std::vector<QXChatMessage> lines = std::move(state.sendQueue);
  state.sendQueue.clear();
  sendRequest(rulesOf(kind).request, Value::object({{"contents", batchValue(lines)}}));
}

void releaseTick(Kind kind) {
  KindState& state = stateOf(kind);
  // A tenth of the waiting lines, rounded up, goes out per tick: 25 waiting give 3, 10 give 1, and
  // a single line still gives 1. A long queue thus drains faster, and a short one never stalls.
  const std::size_t take = (state.waiting.size() + 9) / 10;
  // The queue is tested on every turn because a listener may unregister during the loop, and if it
  // was the last one, stop clears the queue.
  for (std::size_t i = 0; i < take && !state.waiting.empty(); ++i) {
    auto line = state.waiting.front();
    state.waiting.pop_front();
    hand(kind, *line);
  }
}

// Handles one pushed batch. A body without a byte array is ignored, and a batch that does not
// decode is dropped whole, leaving the history unchanged.
void onPush(Kind kind, const Value& body) {
  const Value& contents = body["contents"];
  if (!contents.isByteArray()) return;
  const auto& bytes = contents.bytes();
  const auto lines = QXChatBatch::read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!lines) {
    runtime::trace(runtime::LogLevel::Warn,
                   "[QXChatMsgManager]a " + std::string(rulesOf(kind).name) + " batch that does not read was dropped");
    return;
  }
  KindState& state = stateOf(kind);
  const std::string self = QXSession::localUserID().value_or("");
  std::vector<std::shared_ptr<const QXChatMessage>> others;
  for (const QXChatMessage& received : *lines) {
    auto line = std::make_shared<const QXChatMessage>(received);
    QXChatMsgManager::addMsgToArray(state.history, line);
    // The user's own lines enter the history but are not handed out, as say and privateSay have
    // already shown them.
    if (line->userId != self) others.push_back(line);
  }
  if (rulesOf(kind).released) {
    // Released kinds only queue here; releaseTick hands the lines out later, in the order they
    // arrived.
    state.waiting.insert(state.waiting.end(), others.begin(), others.end());
    return;
  }
  for (const auto& line : others) hand(kind, *line);
}

// The reply to a world line can carry the new gold balance; without a number in that field the
// account stays as it is.
void onWorldReply(const Value& body) {
  QXUserInfo* account = chat().account;
  if (account != nullptr && body["gold"].isNumber()) account->setGold(body["gold"].toInt());
}

// The addresses of these two constants tell the push handler and the reply handler of one state
// apart.
const char kPushId = 0;
const char kReplyId = 0;

// Called when a kind gets its first listener. The callbacks capture the kind and look the state up
// again when they run.
void start(Kind kind) {
  const KindRules& rules = rulesOf(kind);
  KindState& state = stateOf(kind);
  state.bus.registerFunction(std::to_string(rules.push), QXFunctionId{&state, &kPushId},
                             [kind](const QXFunctionArgs& args) { onPush(kind, args.get<Value>(0)); });
  // The world kind also listens on its own request id, where the reply to a sent line arrives.
  if (kind == Kind::WORLD)
    state.bus.registerFunction(std::to_string(QXUpwardProtocol::CHAT_WORLD), QXFunctionId{&state, &kReplyId},
                               [](const QXFunctionArgs& args) { onWorldReply(args.get<Value>(0)); });
  runtime::Loop& loop = QXCoreServices::loop();
  if (rules.batched) {
    state.sendTimer = std::make_unique<runtime::Timer>(loop, QXChatMsgManager::SEND_MS);
    state.sendTick = state.sendTimer->onTimer([kind] { sendTick(kind); });
    state.sendTimer->start();
  }
  if (rules.released) {
    state.releaseTimer = std::make_unique<runtime::Timer>(loop, QXChatMsgManager::RELEASE_MS);
    state.releaseTick = state.releaseTimer->onTimer([kind] { releaseTick(kind); });
    state.releaseTimer->start();
  }
}

// Undoes start and drops said lines not yet sent as well as received lines not yet released. The
// tick subscriptions go before the timers they belong to.
void stop(Kind kind) {
  KindState& state = stateOf(kind);
  state.bus.close();
  state.sendTick.reset();
  state.releaseTick.reset();
  state.sendTimer.reset();
  state.releaseTimer.reset();
  state.waiting.clear();
  state.sendQueue.clear();
}

// Without a connection the line is discarded and not shown either.
void say(Kind kind, std::string_view text, bool isSystem) {
  if (!linkUp()) return;
  QXChatMessage line = lineOf(text, isSystem);
  // The queued copy is taken before isSelf is set, so the mark appears only on the copy for local
  // listeners.
  stateOf(kind).sendQueue.push_back(line);
  line.isSelf = true;
  hand(kind, line);
}

// Sends one private line and starts the gap; when the gap ends, the timer calls this again. Of
// three lines said at once, the first leaves now, the second after one gap and the third after
// two. With an empty queue no new gap starts, so the next line said goes out at once.
void sendNextPrivate() {
  ChatState& state = chat();
  if (state.privateQueue.empty() || (state.privateGap && state.privateGap->running())) return;
  PrivateLine next = std::move(state.privateQueue.front());
  state.privateQueue.pop_front();
  sendRequest(QXUpwardProtocol::TEAM_CHAT_PRIVATE,
              Value::object({{"contents", batchValue({next.line})}, {"to", Value(next.to)}}));
  if (!state.privateGap) {
    // The repeat count of 1 makes the timer stop after one interval; it is reset and reused for
    // later gaps.
    state.privateGap = std::make_unique<runtime::Timer>(QXCoreServices::loop(), QXChatMsgManager::PRIVATE_GAP_MS, 1);
    state.privateGapEnd = state.privateGap->onComplete(sendNextPrivate);
  }
  state.privateGap->reset();
  state.privateGap->start();
}

}  // namespace

void QXChatMsgManager::setLink(Link link) { chat().link = std::move(link); }
void QXChatMsgManager::setAccount(QXUserInfo* account) { chat().account = account; }

// A new listener gets the stored history before this returns, so it must be ready to be called,
// and it does not know its id yet.
int QXChatMsgManager::registerChat(Kind kind, Listener listener) {
  KindState& state = stateOf(kind);
  if (state.listeners.empty()) start(kind);
  const int id = chat().nextId++;
  state.listeners.emplace_back(id, listener);
  // The replay walks a copy, so changes to the history made by the listener do not disturb the
  // loop.
  const History replay = state.history;
  for (const auto& line : replay) listener(*line);
  return id;
}

// An id that is not registered erases nothing. The history is kept, so a later listener still gets
// the old lines replayed.
void QXChatMsgManager::unRegisterChat(Kind kind, int id) {
  KindState& state = stateOf(kind);
  std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
  if (state.listeners.empty()) stop(kind);
}

int QXChatMsgManager::registerWorldChat(Listener listener) { return registerChat(Kind::WORLD, std::move(listener)); }
void QXChatMsgManager::unRegisterWorldChat(int id) { unRegisterChat(Kind::WORLD, id); }

void QXChatMsgManager::channelSay(std::string_view text) { say(Kind::CHANNEL, text, false); }
void QXChatMsgManager::teamSay(std::string_view text) { say(Kind::TEAM, text, false); }
void QXChatMsgManager::classSay(std::string_view text) { say(Kind::CLASS, text, false); }
void QXChatMsgManager::worldSay(std::string_view text, bool isSystem) { say(Kind::WORLD, text, isSystem); }

// Works like say, but tries to send immediately instead of waiting for a tick; during a gap the
// line stays queued.
void QXChatMsgManager::privateSay(std::string_view text, std::string_view toUserId) {
  if (!linkUp()) return;
  QXChatMessage line = lineOf(text, false);
  chat().privateQueue.push_back({line, std::string(toUserId)});
  line.isSelf = true;
  hand(Kind::PRIVATE, line);
  sendNextPrivate();
}

bool QXChatMsgManager::connected() { return linkUp(); }

const QXChatMsgManager::History& QXChatMsgManager::history(Kind kind) { return stateOf(kind).history; }
const QXChatMsgManager::History& QXChatMsgManager::worldMsgs() { return history(Kind::WORLD); }
// A kind counts as running while it has a listener, whatever the state of the connection.
bool QXChatMsgManager::running(Kind kind) { return !stateOf(kind).listeners.empty(); }
bool QXChatMsgManager::worldRunning() { return running(Kind::WORLD); }

void QXChatMsgManager::addMsgToArray(History& history, std::shared_ptr<const QXChatMessage> line) {
  // Dropping one line is enough, because lines are added one at a time and the size never passes
  // HISTORY_LINES.
  if (history.size() >= HISTORY_LINES) history.pop_front();
  history.push_back(std::move(line));
}
