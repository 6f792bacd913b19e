/*
 * Builds and escapes texts, draws random numbers and answers small questions about progress and
 * prompts. The functions here keep no state of their own: tollgate flags and the prompt cache are
 * read from QXSession, and the rest work on their arguments and the random source. Replay paths
 * pass through appendEncoded() segment by segment, after a check that can refuse the whole text.
 */
#include <cmath>

#include "core/LOGGER.h"
#include "core/QXGlobalFunction.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"

runtime::amf::Value QXGoldConsumTip::toValue() const {
  return runtime::amf::Value::object({{"name", name}, {"isNotPrompt", isNotPrompt}, {"labelField", labelField}});
}

namespace QXGlobalFunction {
namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void appendEncoded(std::string& out, std::string_view segment) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : segment) {
    // Unsigned, since a byte from 0x80 up may be negative as char and would give a negative index
    // into kHex. A space, 0x20, becomes %20.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

}  // namespace

double betweenNumber(double a, double b) { return a + (b - a) * QXRuntimeRandom::random(); }

double betweenInt(std::int32_t a, std::int32_t b) {
  // b is widened before the subtraction, so distant bounds cannot overflow an int32. The cut goes
  // towards zero: 1 to 4 with a draw of 0.5 is 2.5 and gives 2.
  return std::trunc(a + (static_cast<double>(b) - a) * QXRuntimeRandom::random());
}

double getUserRandowSeed() { return 0.5; }

std::string replaceParameters(std::string text, std::span<const std::string> values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string placeholder = "{" + std::to_string(i) + "}";
    // Only the first hit is replaced per index: "{0}/{1}" with 3 and 5 becomes "3/5". A
    // placeholder with no value stays in the text.
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), values[i]);
  }
  return text;
}

std::string analysisBattleReplayUrlDataString(std::string_view text, std::string_view token) {
  // The name comes from the server and other players: each segment is
  // encoded, so that no "..", "?" or "#" inside it can change the address.
  // A segment "." or ".." would still climb the path after encoding (the
  // URL rules decode "%2E"), so a name holding one gives no address at all.
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  // An empty token would be found at the same spot forever, so the whole text is then one segment.
  if (!token.empty()) {
    for (std::size_t at = text.find(token); at != std::string_view::npos; at = text.find(token, start)) {
      segments.push_back(text.substr(start, at - start));
      start = at + token.size();
    }
  }
  segments.push_back(text.substr(start));
  std::string out;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (segments[i] == "." || segments[i] == "..") {
      runtime::trace(runtime::LogLevel::Warn,
                     "[QXGlobalFunction.analysisBattleReplayUrlDataString] refused a dot segment");
      return {};
    }
    if (i > 0) out += '/';
    appendEncoded(out, segments[i]);
  }
  return out;
}

std::int32_t getTollgateMedal(std::int32_t count, std::string_view limits) {
  // Handled first because high is 0 when the comma is missing, and a count of 0 would then match
  // it and earn 3.
  if (count == 0) return 0;
  const std::size_t comma = limits.find(',');
  const std::int32_t low = runtime::cutInt32(runtime::textToNumber(limits.substr(0, comma)));
  const std::int32_t high =
      comma == std::string_view::npos ? 0 : runtime::cutInt32(runtime::textToNumber(limits.substr(comma + 1)));
  // With "3,6", a count of 6 gives 3, 5 gives 2, 3 or 4 gives 1, and 1 or 2 gives 0. The exact
  // matches come before the low limit, which they may also reach.
  if (count == high) return 3;
  if (std::int64_t{count} == std::int64_t{high} - 1) return 2;  // the limits are outside text: high may be the least int
  if (count >= low) return 1;
  return 0;
}

std::int32_t getUserCurrentTollgate() {
  const std::vector<bool>& flags = QXSession::tollgateList();
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (!flags[i]) return static_cast<std::int32_t>(i + 1);
  return 0;
}

runtime::amf::Value filterSomeType(std::vector<runtime::amf::Value>& records) {
  std::vector<std::pair<std::string, std::size_t>> firsts;  // name, index of its first record
  std::vector<std::int32_t> counts;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string name = records[i]["name"].toText();
    std::size_t k = 0;
    while (k < firsts.size() && firsts[k].first != name) ++k;
    if (k == firsts.size()) {
      firsts.emplace_back(name, i);
      counts.push_back(0);
    }
    ++counts[k];
  }
  runtime::amf::Value byName = runtime::amf::Value::object();
  // A second pass, because the counts are final only after the whole list is read: names a, b, a
  // give a 2 and b 1.
  for (std::size_t k = 0; k < firsts.size(); ++k) {
    runtime::amf::Value& first = records[firsts[k].second];
    if (first.isObject()) first.set("count", counts[k]);
    byName.set(firsts[k].first, first);
  }
  return byName;
}

std::optional<std::string> gainTextFormatColor(std::int32_t quality) {
  switch (quality) {
    case 1:
      return "#7f623f";
    case 2:
      return "#4c8a23";
    case 3:
      return "#3a7fc6";
    case 4:
      return "#983dcc";
    case 5:
      return "#ff8421";
    default:
      LOGGER_ERROR("[QXAwardUtil.gainTextFormatColor]: not find the quality!");
      return std::nullopt;
  }
}

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the & of an entity just written is not escaped again.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

bool getIsGoldCostTip(const QXGoldConsumTip& tip) {
  const auto& cache = QXSession::localCache();
  // Without a cache there is no stored choice, which counts as false.
  if (!cache) return false;
  return cache->getData(tip.name)["isNotPrompt"].toBool();
}

}  // namespace QXGlobalFunction
