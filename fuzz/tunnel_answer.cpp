// Answers of the tunnel agent to a collecting request, read by the tunnel
// link and dispatched by the manager.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/QXFunctionManager.h"
#include "network/QXHttpConnection.h"
#include "runtime/Http.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "tests/support/OfflineLinkHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  runtime::setLogSink([](runtime::LogLevel, std::string_view) {});
  testsupport::OfflineLinkHarness harness;
  auto& [clock, loop, game, current, texts, ui, context, manager] = harness;
  auto link = std::make_shared<QXHttpConnection>(loop, std::make_shared<runtime::HttpClient>(loop));
  manager.useConnection(link);
  link->readAnswer(std::vector<std::uint8_t>(data, data + size));
  loop.runPending();
  return 0;
}
