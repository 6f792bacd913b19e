// Server bodies of any shape into the login merge and the notice handlers:
// the bytes are read as a run of AMF3 values, each delivered as a login part,
// then the last one as every whole-program notice. Nothing may crash; a
// handler may only refuse.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "game/Main.h"
#include "runtime/Loop.h"
#include "runtime/amf/Amf3.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  runtime::ManualClock clock;
  runtime::Loop loop(clock);
  QXContext context;
  QXContext::Scope scope(context);
  Main::Environment environment;
  environment.loop = &loop;
  environment.storeFile = std::filesystem::temp_directory_path() / ("fuzz_login_" + std::to_string(getpid()));
  const auto main = Main::create(std::move(environment));
  QXFunctionManager& bus = QXFunctionManager::instance();

  runtime::amf::Value last = runtime::amf::Value::object();
  std::size_t offset = 0;
  for (int part = 0; part < 8 && offset < input.size(); ++part) {
    runtime::amf::Decoded decoded;
    try {
      decoded = runtime::amf::decodePrefix(input, offset);
    } catch (const runtime::amf::DecodeError&) {
      break;
    }
    if (decoded.consumed == 0) break;
    offset += decoded.consumed;
    last = decoded.value;
    bus.executeFunction("20000", last);
  }
  for (const char* notice : {"-1", "-5", "-6", "12000", "30014", "31000"}) {
    try {
      bus.executeFunction(notice, last);
    } catch (const std::runtime_error&) {
      // A failed assertion ends the handling of this event only.
    }
  }
  loop.advance(31000);
  return 0;
}
