/*
 * Converts a recorded battle to JSON text and back. Digests and the seed travel as 16 hex digits,
 * which keeps all 64 bits, and the operation's number fields are written and read through one
 * table, so both directions agree on the names. Reading goes through Reader, which throws a text
 * at the first fault, and then checks the order of operations and checkpoints that a replay
 * depends on.
 */
#include "battle/replay/GoldenBattle.h"

#include "battle/module/BattleSession.h"
#include "battle/replay/OperationFields.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "runtime/JsonRefusal.h"

using nlohmann::json;

// Fills the digits from the right, four bits at a time, and keeps leading zeros: 0x2f gives
// "000000000000002f".
std::string digestText(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xf];
  return text;
}

// Takes exactly the width that digestText writes. Sixteen hex digits cannot overflow 64 bits.
std::optional<std::uint64_t> digestValue(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // from_chars stops quietly at the first character that is no hex digit, so the end has to be
  // checked as well as the error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The seed is kept as its bit pattern, so it comes back as the identical double: 1.0 is
// 3ff0000000000000. A decimal text would depend on rounding.
double GoldenBattle::seed() const { return std::bit_cast<double>(seedBits); }
void GoldenBattle::setSeed(double seed) { seedBits = std::bit_cast<std::uint64_t>(seed); }
bool GoldenBattle::online() const { return fightType == BattleSession::FIGHT_TYPE_ONLINE; }

namespace {

json operationJson(const GoldenBattle::Operation& entry) {
  json out{{"queuedAt", entry.queuedAt}, {"input", entry.input}, {"type", entry.op.type}, {"userId", entry.op.userId}};
  // A number field added to the table is written here and demanded by read, so recordings without
  // it are then refused.
  for (const auto& [name, field] : OperationFields::kNumbers) out[name] = entry.op.*field;
  return out;
}

json checkpointJson(const GoldenBattle::Checkpoint& mark) {
  std::string fields;
  for (const std::uint64_t f : mark.fields) fields += (fields.empty() ? "" : " ") + digestText(f);
  return {{"tick", mark.tick}, {"hash", digestText(mark.hash)}, {"fields", std::move(fields)}};
}

// Reading: every field must be there with its kind; a fault is a thrown text.
struct Reader {
  // A reference, not a copy: the parsed document must outlive the Reader.
  const json& object;
  // Names the part being read and starts each fault text.
  const char* where;
  const json& at(const char* key) const {
    if (!object.is_object() || !object.contains(key)) throw std::string(where) + ": no \"" + key + "\"";
    return object.at(key);
  }
  std::int32_t integer(const char* key) const {
    const json& v = at(key);
    if (!v.is_number_integer()) throw std::string(where) + ": \"" + key + "\" is not an integer";
    // Read as 64 bits first, so that 2147483648 is refused and not wrapped to a negative number.
    const auto n = v.get<std::int64_t>();
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
      throw std::string(where) + ": \"" + key + "\" is out of range";
    return static_cast<std::int32_t>(n);
  }
  double number(const char* key) const {
    const json& v = at(key);
    if (!v.is_number()) throw std::string(where) + ": \"" + key + "\" is not a number";
    return v.get<double>();
  }
  std::string text(const char* key) const {
    const json& v = at(key);
    if (!v.is_string()) throw std::string(where) + ": \"" + key + "\" is not a text";
    return v.get<std::string>();
  }
  bool flag(const char* key) const {
    const json& v = at(key);
    if (!v.is_boolean()) throw std::string(where) + ": \"" + key + "\" is not true or false";
    return v.get<bool>();
  }
  std::uint64_t digest(const char* key) const { return digestOf(at(key), key); }
  std::uint64_t digestOf(const json& v, const char* key) const {
    const auto value = v.is_string() ? digestValue(v.get_ref<const std::string&>()) : std::nullopt;
    if (!value) throw std::string(where) + ": \"" + key + "\" is not 16 hex digits";
    return *value;
  }
  const json& list(const char* key) const {
    const json& v = at(key);
    if (!v.is_array()) throw std::string(where) + ": \"" + key + "\" is not a list";
    return v;
  }
  // A digest with one part per field name.
  GoldenBattle::Checkpoint checkpoint(std::size_t fieldCount) const {
    GoldenBattle::Checkpoint mark{integer("tick"), digest("hash"), {}};
    const std::string fields = text("fields");
    // Each step covers 16 digits and the space after them: two digests take 33 characters and
    // start at 0 and 17. An empty text gives no digests, which fits a battle without field names.
    for (std::size_t at = 0; at < fields.size(); at += 17) {
      const auto value = digestValue(std::string_view(fields).substr(at, 16));
      if (!value || (at + 16 < fields.size() && fields[at + 16] != ' '))
        throw std::string(where) + ": \"fields\" is not digests apart by one space";
      mark.fields.push_back(*value);
    }
    // Digests are matched to names by index alone, so the counts must agree for a difference to be
    // reported under the right name.
    if (mark.fields.size() != fieldCount) throw std::string(where) + ": not one digest per field name";
    return mark;
  }
};

}  // namespace

std::string GoldenBattle::write() const {
  // The hex seed is the one read back; seedValue repeats it as a plain number and is ignored by
  // read.
  json doc{{"format", FORMAT},
           {"tollgate", tollgate},
           {"fightType", fightType},
           {"seed", digestText(seedBits)},
           {"seedValue", seed()},
           {"formulaVersion", formulaVersion},
           {"content", content},
           {"endTick", endTick},
           {"result", result},
           {"fieldNames", fieldNames}};
  json& people = doc["participants"] = json::array();
  for (const Participant& p : participants)
    people.push_back({{"userId", p.userId}, {"fightData", p.fightData}, {"warriors", p.warriors}});
  json& ops = doc["operations"] = json::array();
  for (const Operation& op : operations) ops.push_back(operationJson(op));
  json& marks = doc["checkpoints"] = json::array();
  for (const Checkpoint& c : checkpoints) marks.push_back(checkpointJson(c));
  doc["endState"] = checkpointJson(endState);
  // dump throws if one of the texts is not valid UTF-8.
  return doc.dump(1) + "\n";
}

std::optional<GoldenBattle> GoldenBattle::read(std::string_view text, std::string* why) {
  const json doc = json::parse(text, nullptr, false);
  return runtime::readOrRefuse([&] {
    // parse was told not to throw, so malformed text shows up here as a discarded value.
    if (doc.is_discarded()) throw std::string("not JSON");
    const Reader top{doc, "battle"};
    // Tested before the other fields, so a text of another format is refused for its format and
    // not for a field it lacks.
    if (top.integer("format") != FORMAT) throw std::string("battle: unknown format");
    GoldenBattle b;
    b.tollgate = top.integer("tollgate");
    // As on the command line: no battle has a tollgate id of 0 or below.
    if (b.tollgate <= 0) throw std::string("battle: tollgate ") + std::to_string(b.tollgate) + " names no tollgate";
    b.fightType = top.integer("fightType");
    b.seedBits = top.digest("seed");
    b.formulaVersion = top.number("formulaVersion");
    if (!std::isfinite(b.formulaVersion)) throw std::string("battle: formulaVersion is not finite");
    b.content = top.text("content");
    b.endTick = top.integer("endTick");
    b.result = top.text("result");
    if (b.result != "won" && b.result != "lost") throw std::string("battle: result is neither won nor lost");
    // Must be read before the checkpoints and the end state, whose digest counts are checked
    // against this list.
    for (const json& name : top.list("fieldNames")) {
      if (!name.is_string()) throw std::string("battle: a field name is not a text");
      b.fieldNames.push_back(name.get<std::string>());
    }
    for (const json& p : top.list("participants")) {
      const Reader r{p, "participant"};
      Participant one{r.text("userId"), r.text("fightData"), {}};
      for (const json& w : r.list("warriors")) {
        if (!w.is_string()) throw std::string("participant: a warrior is not a text");
        one.warriors.push_back(w.get<std::string>());
      }
      b.participants.push_back(std::move(one));
    }
    for (const json& o : top.list("operations")) {
      const Reader r{o, "operation"};
      Operation entry;
      entry.queuedAt = r.integer("queuedAt");
      entry.input = r.flag("input");
      UserOperation& op = entry.op;
      op.type = r.integer("type");
      op.userId = r.text("userId");
      for (const auto& [name, field] : OperationFields::kNumbers) op.*field = r.integer(name);
      // The replayer stops at the first entry that is still to come, so an entry for 30 behind one
      // for 40 would be held back until 40. Equal ticks are fine and keep their order.
      if (!b.operations.empty() && entry.queuedAt < b.operations.back().queuedAt)
        throw std::string("operation: queued before the one ahead of it");
      b.operations.push_back(std::move(entry));
    }
    // Starting from 0 makes the first checkpoint's tick positive, and each further one must be
    // greater than the last, because the replayer walks them with a single index.
    int lastTick = 0;
    for (const json& c : top.list("checkpoints")) {
      Checkpoint mark = Reader{c, "checkpoint"}.checkpoint(b.fieldNames.size());
      if (mark.tick <= lastTick || mark.tick % CHECKPOINT_TICKS != 0)
        throw std::string("checkpoint: tick ") + std::to_string(mark.tick) + " out of order";
      lastTick = mark.tick;
      b.checkpoints.push_back(std::move(mark));
    }
    b.endState = Reader{top.at("endState"), "end state"}.checkpoint(b.fieldNames.size());
    // The end may fall on the last checkpoint's own tick but not before it. Without checkpoints
    // lastTick is still 0, so a negative end tick is refused.
    if (b.endState.tick != b.endTick || b.endTick < lastTick)
      throw std::string("end state: not at the end tick, after the last checkpoint");
    return b;
  }, why);
}
