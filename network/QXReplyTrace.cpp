#include "network/QXReplyTrace.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace {

bool isSecret(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 5> kSecrets = {"netseed", "pwd", "token", "security", "obstruct"};
  return std::any_of(kSecrets.begin(), kSecrets.end(),
                     [&](std::string_view s) { return lower.find(s) != std::string::npos; });
}

void appendFields(std::string& out, const runtime::amf::Value& value, int depth) {
  if (!value.isObject() || depth > 8) return;
  for (const auto& [name, field] : value.fields()) {
    if (field.isArray()) {
      out += name + "=\n{\n";
      for (const auto& element : field.elements()) {
        appendFields(out, element, depth + 1);
        out += ",\n";
      }
      out += "}\n";
    } else {
      out += name + "=" + (isSecret(name) ? std::string("***") : field.toText()) + "\n";
    }
  }
}

}  // namespace

std::string replyTraceText(std::int32_t protocolId, const runtime::amf::Value& value) {
  std::string out = "protocolID:" + std::to_string(protocolId) + "\nbody:\n[\n";
  appendFields(out, value, 0);
  out += "]";
  return out;
}
