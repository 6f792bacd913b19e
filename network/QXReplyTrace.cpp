/*
 * Builds the trace text of a reply by walking its fields, and the objects inside its arrays, into
 * one string. The walk checks the string's length as it goes and stops once the limit is reached,
 * so a huge reply costs no more than a full trace.
 */
#include "network/QXReplyTrace.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "runtime/utf8.h"

namespace {

// A trace is for reading: a reply that would trace longer (shared contents
// can stand for far more than the reply's bytes) is cut here.
constexpr std::size_t kTraceLimit = std::size_t{16} << 10;

bool full(const std::string& out) { return out.size() >= kTraceLimit; }

void put(std::string& out, std::string_view text) { runtime::utf8::appendAtMost(out, text, kTraceLimit); }

bool isSecret(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // These match anywhere in the lowercased name, so "clientToken" is caught by "token"; "ps" must
  // be the whole name, or "tips" would match too.
  constexpr std::array<std::string_view, 6> kSecrets = {"netseed", "pwd", "password", "token", "security", "obstruct"};
  // "ps": a room invitation's password; "cdk": a gift code.
  return lower == "ps" || lower == "cdk" || std::any_of(kSecrets.begin(), kSecrets.end(),
                                      [&](std::string_view s) { return lower.find(s) != std::string::npos; });
}

void appendFields(std::string& out, const runtime::amf::Value& value, int depth) {
  // A value that is not an object writes nothing, so an array of numbers traces as bare commas.
  if (!value.isObject() || depth > 8) return;
  for (const auto& [name, field] : value.fields()) {
    if (full(out)) return;
    put(out, name);
    if (field.isArray()) {
      put(out, "=\n{\n");
      for (const auto& element : field.elements()) {
        if (full(out)) return;
        appendFields(out, element, depth + 1);
        put(out, ",\n");
      }
      put(out, "}\n");
    } else {
      put(out, "=");
      if (isSecret(name)) {
        put(out, "***");
      } else {
        // Passes the room left: at 16000 characters that is 16384 - 16000 = 384. The min keeps the
        // subtraction from wrapping.
        field.appendText(out, kTraceLimit - std::min(out.size(), kTraceLimit));
      }
      put(out, "\n");
    }
  }
}

}  // namespace

std::string replyTraceText(std::int32_t protocolId, const runtime::amf::Value& value) {
  std::string out = "protocolID:" + std::to_string(protocolId) + "\nbody:\n[\n";
  appendFields(out, value, 0);
  // The mark and the closing bracket are added past the limit, so the result can be slightly
  // longer than it.
  if (full(out)) out += "\n...(cut)";
  out += "]";
  return out;
}
