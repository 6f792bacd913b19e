// The receive loop of the socket link, with the manager's dispatch, fed
// arbitrary bytes in pieces whose sizes the input chooses.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "network/QXConnectionManager.h"
#include "network/QXLinkServices.h"
#include "network/QXLocalMessageTexts.h"
#include "network/QXNetworkContext.h"
#include "network/QXSocketConnection.h"
#include "runtime/Clock.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  runtime::setLogSink([](runtime::LogLevel, std::string_view) {});
  runtime::ManualClock clock;
  runtime::Loop loop(clock);
  QXContext game;
  QXContext::Scope current(game);
  QXLocalMessageTexts texts;
  QXTraceLinkUi ui;
  QXNetworkContext context(loop, game.functionManager(), texts, ui);
  QXConnectionManager manager(context);
  auto link = std::make_shared<QXSocketConnection>(loop);
  manager.useConnection(link);
  link->attachForTesting();

  const std::size_t piece = std::size_t{data[0]} % 64 + 1;
  for (std::size_t at = 1; at < size; at += piece) {
    const std::size_t n = size - at < piece ? size - at : piece;
    link->onDataArrived(data + at, n);
    // Ends like the real link: nothing more is read once it has closed.
    if (!link->isConnected()) break;
  }
  loop.runPending();
  return 0;
}
