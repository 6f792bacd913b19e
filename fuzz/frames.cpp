// The receive loop of the socket link, with the manager's dispatch, fed
// arbitrary bytes in pieces whose sizes the input chooses.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/QXFunctionManager.h"
#include "network/QXSocketConnection.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "tests/support/OfflineLinkHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  runtime::setLogSink([](runtime::LogLevel, std::string_view) {});
  testsupport::OfflineLinkHarness harness;
  auto& [clock, loop, game, current, texts, ui, context, manager] = harness;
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
