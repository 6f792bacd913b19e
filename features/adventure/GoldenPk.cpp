/*
 * Writes an arena replay record as JSON and reads it back, checking each field on the way in. The
 * challenge is a binary value, so write encodes it to AMF3 and then to hex, and read undoes the
 * two steps in reverse. The field helpers refuse by throwing a std::string, which read's wrapper
 * turns into an empty result with a reason.
 */
#include "features/adventure/GoldenPk.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "runtime/JsonRefusal.h"

#include "runtime/amf/Amf3.h"

using nlohmann::json;

namespace {

std::string hexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // Made unsigned first, because a negative char would shift to a negative index into the
    // digits.
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 0xf];
  }
  return out;
}

int nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Uppercase digits are refused too, as hexOf writes only lowercase ones.
  return -1;
}

std::optional<std::string> bytesOf(std::string_view hex) {
  // An even length is what lets the loop read hex[i + 1] without a further check. Empty text
  // passes and gives no bytes.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = nibble(hex[i]);
    const int low = nibble(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The first digit is the high half: "1f" gives 1 * 16 + 15 = 31.
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

const json& jsonField(const json& doc, const char* key) {
  if (!doc.contains(key)) throw std::string("pk: no \"") + key + "\"";
  return doc.at(key);
}

std::string jsonText(const json& doc, const char* key) {
  const json& v = jsonField(doc, key);
  if (!v.is_string()) throw std::string("pk: \"") + key + "\" is not a text";
  return v.get<std::string>();
}

// A length of an animation: whole milliseconds, none negative, within a minute.
std::int32_t jsonMillis(const json& doc, const char* key) {
  const json& v = jsonField(doc, key);
  // A number written with a fraction, such as 5.0, is refused here as well.
  if (!v.is_number_integer()) throw std::string("pk: \"") + key + "\" is not an integer";
  const auto n = v.get<std::int64_t>();
  // Tested in 64 bits before the narrowing below, so a huge number cannot wrap into the range.
  // Both 0 and 60000 pass.
  if (n < 0 || n > 60000) throw std::string("pk: \"") + key + "\" is out of range";
  return static_cast<std::int32_t>(n);
}

}  // namespace

bool GoldenPk::isPk(std::string_view jsonText) {
  const json doc = json::parse(jsonText, nullptr, false);
  // Text that does not parse gives a discarded value, which is not an object. The key is tested
  // before the lookup because operator[] on a const object requires it to exist.
  return doc.is_object() && doc.contains("kind") && doc["kind"] == KIND;
}

// Checks nothing itself: a record with no player, no events or another result word is written, but
// read refuses it.
std::string GoldenPk::write() const {
  json doc{{"kind", KIND},
           {"format", FORMAT},
           {"userId", userId},
           {"cutsceneMs", timing.cutsceneMs},
           {"fallMs", timing.fallMs},
           {"result", result},
           {"challenge", hexOf(runtime::amf::encode(challenge))},
           {"events", events}};
  return doc.dump(1) + "\n";
}

std::optional<GoldenPk> GoldenPk::read(std::string_view source, std::string* why) {
  // The false argument turns parse exceptions off, so broken text shows as a discarded value,
  // tested first below.
  const json doc = json::parse(source, nullptr, false);
  return runtime::readOrRefuse([&] {
    if (doc.is_discarded()) throw std::string("not JSON");
    if (!doc.is_object()) throw std::string("pk: not an object");
    if (jsonText(doc, "kind") != KIND) throw std::string("pk: not of kind pk");
    const json& format = jsonField(doc, "format");
    if (!format.is_number_integer() || format.get<std::int64_t>() != FORMAT) throw std::string("pk: unknown format");
    GoldenPk pk;
    pk.userId = jsonText(doc, "userId");
    if (pk.userId.empty()) throw std::string("pk: no player");
    pk.timing = {jsonMillis(doc, "cutsceneMs"), jsonMillis(doc, "fallMs")};
    pk.result = jsonText(doc, "result");
    if (pk.result != "won" && pk.result != "lost") throw std::string("pk: result is neither won nor lost");
    const auto bytes = bytesOf(jsonText(doc, "challenge"));
    if (!bytes) throw std::string("pk: \"challenge\" is not pairs of lowercase hex digits");
    // A decoding failure has its own exception type, so it is rethrown as the text that the other
    // refusals use.
    try {
      pk.challenge = runtime::amf::decode(*bytes);
    } catch (const runtime::amf::DecodeError& e) {
      throw std::string("pk: the challenge reply does not decode: ") + e.what();
    }
    if (!pk.challenge.isObject()) throw std::string("pk: the challenge reply is not an object");
    const json& recorded = jsonField(doc, "events");
    if (!recorded.is_array() || recorded.empty()) throw std::string("pk: \"events\" is not a list of events");
    for (const json& line : recorded) {
      if (!line.is_string()) throw std::string("pk: an event is not a text");
      pk.events.push_back(line.get<std::string>());
    }
    return pk;
  }, why);
}
