// Any bytes a client sends as one frame body, and any scenario text: the dev
// server decodes or refuses them, and a decoded request can be logged.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "tools/devserver/Scenario.h"
#include "tools/devserver/ServerWire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const serverwire::Bytes body(data, data + size);
  try {
    const serverwire::Request request = serverwire::decodeRequest(body, QXProtectionSettings{});
    (void)serverwire::describe(request.body);
  } catch (const std::exception&) {
  }
  try {
    const DevScenario scenario = DevScenario::parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& account : scenario.accounts) {
      for (const auto& part : account.loginParts) (void)scenarioValue(part, 0);
    }
  } catch (const std::exception&) {
  }
  return 0;
}
