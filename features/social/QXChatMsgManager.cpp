#include "features/social/QXChatMsgManager.h"

#include <string>
#include <utility>
#include <vector>

#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionScope.h"
#include "core/QXSession.h"
#include "network/QXChatBatch.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/Timer.h"

using runtime::amf::Value;

namespace {
const char kWorldPush = 0;

struct WorldKind {
  std::vector<std::pair<int, QXChatMsgManager::Listener>> listeners;
  int nextId = 1;
  QXChatMsgManager::History history;
  std::deque<std::shared_ptr<const QXChatMessage>> waiting;
  std::unique_ptr<runtime::Timer> release;
  runtime::Subscription releaseTick;
  QXFunctionScope bus;
};

WorldKind& world() { return QXContext::current().slot<WorldKind>(); }

void hand(const QXChatMessage& line) {
  // A listener may leave while lines are handed out: walk a copy.
  const auto listeners = world().listeners;
  for (const auto& [id, listener] : listeners) listener(line);
}

void releaseTick() {
  WorldKind& kind = world();
  const std::size_t n = kind.waiting.size();
  for (std::size_t i = 0, take = (n + 9) / 10; i < take && !kind.waiting.empty(); ++i) {
    auto line = kind.waiting.front();
    kind.waiting.pop_front();
    hand(*line);
  }
}

void start() {
  WorldKind& kind = world();
  kind.bus.registerFunction(std::to_string(QXDownwardProtocol::WORLD_CHAT_TO_USERS), QXFunctionId{&kind, &kWorldPush},
                            [](const QXFunctionArgs& args) { QXChatMsgManager::onWorldPush(args.get<Value>(0)); });
  kind.release = std::make_unique<runtime::Timer>(QXCoreServices::loop(), QXChatMsgManager::RELEASE_MS);
  kind.releaseTick = kind.release->onTimer(releaseTick);
  kind.release->start();
}

void stop() {
  WorldKind& kind = world();
  kind.bus.close();
  kind.releaseTick.reset();
  if (kind.release) kind.release->stop();
  kind.release.reset();
  kind.waiting.clear();
}
}  // namespace

int QXChatMsgManager::registerWorldChat(Listener listener) {
  WorldKind& kind = world();
  if (kind.listeners.empty()) start();
  const int id = kind.nextId++;
  kind.listeners.emplace_back(id, listener);
  const History replay = kind.history;
  for (const auto& line : replay) listener(*line);
  return id;
}

void QXChatMsgManager::unRegisterWorldChat(int id) {
  WorldKind& kind = world();
  std::erase_if(kind.listeners, [id](const auto& entry) { return entry.first == id; });
  if (kind.listeners.empty()) stop();
}

const QXChatMsgManager::History& QXChatMsgManager::worldMsgs() { return world().history; }

bool QXChatMsgManager::worldRunning() { return world().release != nullptr; }

void QXChatMsgManager::addMsgToArray(History& history, std::shared_ptr<const QXChatMessage> line) {
  if (history.size() >= HISTORY_LINES) history.pop_front();
  history.push_back(std::move(line));
}

void QXChatMsgManager::onWorldPush(const Value& body) {
  const Value& contents = body["contents"];
  if (!contents.isByteArray()) return;
  const auto& bytes = contents.bytes();
  const auto lines = QXChatBatch::read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!lines) {
    runtime::trace(runtime::LogLevel::Warn, "[QXChatMsgManager]a world batch that does not read was dropped");
    return;
  }
  WorldKind& kind = world();
  const std::string self = QXSession::localUserID().value_or("");
  for (const QXChatMessage& received : *lines) {
    auto line = std::make_shared<const QXChatMessage>(received);
    addMsgToArray(kind.history, line);
    if (line->userId != self) kind.waiting.push_back(line);
  }
}
