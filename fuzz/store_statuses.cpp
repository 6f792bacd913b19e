// Any text as the store SDK's status levels (login, pay, exit) into the
// store user proxy, and as the query of the dev server's store pages: both
// read them or ignore them, and a session the proxy keeps is the text it was given.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "launcher/QXAppStatus.h"
#include "launcher/store/UserProxyVindel.h"
#include "launcher/store/VindelExtension.h"
#include "tools/devserver/StoreDesk.h"

namespace {
class SilentExtension : public runtime::extension::ExtensionContext {
 public:
  std::string call(const std::string&, const std::vector<runtime::extension::Argument>&) override { return ""; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  QXAppStatus::setDevice({"ARM", {}});
  VindelExtension extension(std::make_shared<SilentExtension>());
  {
    UserProxyVindel proxy(extension, VindelSettings{});
    for (const char* code : {"VindelLogin", "VindelPay", "VindelExitGame", "VindelInit"}) proxy.onStatus({code, text});
    if (const auto& session = proxy.loginValues().sessionId; session && text.find(*session) == std::string::npos)
      __builtin_trap();
  }
  QXAppStatus::reset();
  StoreDesk desk({"1", "vd1", "p"}, [] { return 7ULL; });
  for (const char* path : {"/wardhaven/get_vindel_info.jsp", "/wardhaven/vindel_pay.jsp"}) (void)desk.page(path, text);
  return 0;
}
