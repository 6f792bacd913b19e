// Answers of the tunnel agent to a collecting request, read by the tunnel
// link and dispatched by the manager.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "network/QXConnectionManager.h"
#include "network/QXHttpConnection.h"
#include "network/QXLinkServices.h"
#include "network/QXLocalMessageTexts.h"
#include "network/QXNetworkContext.h"
#include "runtime/Clock.h"
#include "runtime/Http.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  runtime::setLogSink([](runtime::LogLevel, std::string_view) {});
  runtime::ManualClock clock;
  runtime::Loop loop(clock);
  QXContext game;
  QXContext::Scope current(game);
  QXLocalMessageTexts texts;
  QXTraceLinkUi ui;
  QXNetworkContext context(loop, game.functionManager(), texts, ui);
  QXConnectionManager manager(context);
  auto link = std::make_shared<QXHttpConnection>(loop, std::make_shared<runtime::HttpClient>(loop));
  manager.useConnection(link);
  link->readAnswer(std::vector<std::uint8_t>(data, data + size));
  loop.runPending();
  return 0;
}
