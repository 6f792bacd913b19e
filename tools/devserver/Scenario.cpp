/*
 * Reads scenario text into a DevScenario and turns its stored JSON into AMF values. load() fetches
 * the file and puts its path before any error parse() raises. parse() fills the demo account
 * first, because each partner's login begins as a copy of it. Scripted bodies stay JSON after
 * parsing; scenarioValue() converts them on demand, so "$nowSeconds" takes the time given at that
 * moment.
 */
#include "tools/devserver/Scenario.h"

#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "runtime/Files.h"

namespace amf = runtime::amf;
using nlohmann::json;

namespace {

// "20011" passes; "20011x" fails because stol stops before the x, and "40000" because it exceeds
// 32767.
std::int32_t requestId(const std::string& key) {
  std::size_t used = 0;
  const long value = std::stol(key, &used);
  if (used != key.size() || value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    throw std::runtime_error("request id \"" + key + "\" is not a 16-bit number");
  return static_cast<std::int32_t>(value);
}

// Names the missing field in the error. The reference points into `object`, which must outlive it.
const json& field(const json& object, const char* name) {
  if (!object.contains(name)) throw std::runtime_error(std::string("missing \"") + name + "\"");
  return object.at(name);
}

DevScenario::Account accountOf(const json& entry) {
  // The login parts stay empty here; parse() fills them, since a partner's depend on the demo
  // account's.
  DevScenario::Account out{field(entry, "userid").get<std::string>(), field(entry, "password").get<std::string>(), {}, {}};
  // A new player runs the first task of the main line.
  out.taskLines = entry.value("taskLines", json::array({{{"lineId", 1}, {"nowStep", 0}, {"taskComplete", 0}, {"taskId", 1}, {"value", 0}}}));
  if (!out.taskLines.is_array()) throw std::runtime_error("\"taskLines\" of \"" + out.userid + "\" is not a list");
  out.gameMaster = entry.value("gameMaster", false);
  out.meetings = entry.value("meetings", json::array());
  if (!out.meetings.is_array()) throw std::runtime_error("\"meetings\" of \"" + out.userid + "\" is not a list");
  if (entry.contains("adventure")) out.adventure = entry.at("adventure");
  return out;
}

}  // namespace

DevScenario DevScenario::parse(const std::string& text) {
  const json root = json::parse(text);
  if (!root.is_object()) throw std::runtime_error("the scenario is not an object");
  DevScenario out;
  out.accounts.push_back(accountOf(field(root, "account")));
  for (const json& part : field(root, "login")) out.accounts.front().loginParts.push_back(part);
  // Partner changes below index parts 0 to 4 directly, so all five must exist before they are
  // applied.
  if (out.accounts.front().loginParts.size() != 5) throw std::runtime_error("\"login\" needs five parts");
  if (root.contains("partners")) {
    if (!root.at("partners").is_array()) throw std::runtime_error("\"partners\" is not a list");
    for (const json& entry : root.at("partners")) {
      Account partner = accountOf(entry);
      // The search covers the demo account and the partners added so far, so user ids stay unique
      // and findAccount() has one match at most.
      if (out.findAccount(partner.userid)) throw std::runtime_error("two accounts \"" + partner.userid + "\"");
      partner.loginParts = out.accounts.front().loginParts;
      if (entry.contains("login")) {
        for (const auto& [number, changes] : entry.at("login").items()) {
          // Part "3" changes index 2; "0", "6" and "12" are refused.
          if (number.size() != 1 || number[0] < '1' || number[0] > '5' || !changes.is_object())
            throw std::runtime_error("partner \"" + partner.userid + "\": login part " + number + " is not 1 to 5 with fields");
          // Fields the partner does not name keep the demo account's values. A named field is
          // replaced whole, so a nested object must be given in full.
          partner.loginParts[static_cast<std::size_t>(number[0] - '1')].update(changes);
        }
      }
      out.accounts.push_back(std::move(partner));
    }
  }
  out.errorResult = root.value("errorResult", 0);
  if (root.contains("giftCodes"))
    for (const auto& [code, gift] : root.at("giftCodes").items()) out.giftCodes[code] = gift.get<std::int32_t>();
  out.holdLogin = root.value("holdLogin", false);
  if (root.contains("replies")) {
    for (const auto& [key, bodies] : root.at("replies").items()) {
      auto& list = out.replies[requestId(key)];
      // An array is read as successive replies, so a single reply that is itself a list needs a
      // second pair of brackets around it.
      if (bodies.is_array()) {
        for (const json& body : bodies) list.push_back(body);
      } else {
        list.push_back(bodies);
      }
      // The last reply repeats, so there must be at least one.
      if (list.empty()) throw std::runtime_error("no reply for request " + key);
    }
  }
  if (root.contains("fightKeys")) {
    for (const auto& [key, body] : root.at("fightKeys").items()) out.fightKeys[std::stoi(key)] = body;
  }
  if (root.contains("fightInfo")) {
    for (const auto& [key, fields] : root.at("fightInfo").items()) {
      // withTollgateFightInfo() copies these by field name, which needs an object.
      if (!fields.is_object()) throw std::runtime_error("fight info of tollgate " + key + " is not an object");
      out.fightInfo[std::stoi(key)] = fields;
    }
  }
  if (root.contains("notices")) {
    for (const json& notice : root.at("notices")) {
      out.notices.push_back({field(notice, "after").get<std::int32_t>(), field(notice, "id").get<std::int32_t>(),
                             field(notice, "body")});
    }
  }
  if (root.contains("teamDrawCards")) {
    if (!root.at("teamDrawCards").is_array()) throw std::runtime_error("\"teamDrawCards\" is not a list");
    out.teamDrawCards = root.at("teamDrawCards");
  }
  if (root.contains("fight")) out.fight = FightRoom::Config::parse(root.at("fight"));
  return out;
}

DevScenario DevScenario::load(const std::filesystem::path& file) {
  const std::optional<std::string> text = runtime::readRegularFile(file);
  if (!text) throw std::runtime_error(file.string() + ": cannot be read");
  try {
    return parse(*text);
  } catch (const std::exception& e) {
    // Errors of the JSON library are caught here too, so callers see one exception type with the
    // file named.
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

// The pointer reaches into `accounts` and is void once that vector grows or is replaced.
const DevScenario::Account* DevScenario::findAccount(const std::string& userid) const {
  for (const Account& account : accounts)
    if (account.userid == userid) return &account;
  return nullptr;
}

double DevScenario::netSeed(const Account* account) const {
  // The first part with the field wins. A partner shares the demo account's seed through its
  // copied parts unless its own login changes set another.
  for (const json& part : (account ? *account : demoAccount()).loginParts) {
    if (part.contains("netSeed")) return part.at("netSeed").get<double>();
  }
  return 0;
}

amf::Value withTollgateFightInfo(const DevScenario& scenario, std::int32_t tollgate, amf::Value fightInfo,
                                 double nowSeconds) {
  // Only fields the scenario names are overwritten; the rest of the account's fight info passes
  // through.
  const auto own = scenario.fightInfo.find(tollgate);
  if (own == scenario.fightInfo.end()) return fightInfo;
  for (const auto& [field, value] : own->second.items()) fightInfo.set(field, scenarioValue(value, nowSeconds));
  return fightInfo;
}

// The pointers reach into `list`, which must outlive them unchanged. A "$shared" list yields its
// value once, whatever its count.
std::vector<const json*> scenarioElements(const json& list) {
  std::vector<const json*> elements;
  if (list.is_array()) {
    for (const json& element : list) elements.push_back(&element);
  } else if (list.is_object() && list.contains("$shared") && list.contains("of")) {
    elements.push_back(&list.at("of"));
  }
  return elements;
}

amf::Value scenarioValue(const json& value, double nowSeconds) {
  switch (value.type()) {
    case json::value_t::null:
      return amf::Value::null();
    case json::value_t::boolean:
      return amf::Value(value.get<bool>());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: {
      const auto n = value.get<std::int64_t>();
      // A number beyond 32 bits goes out as a double instead of being cut: 3000000000 becomes
      // 3000000000.0.
      if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
        return amf::Value(static_cast<std::int32_t>(n));
      return amf::Value(static_cast<double>(n));
    }
    case json::value_t::number_float:
      return amf::Value(value.get<double>());
    case json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      // Only the exact text is replaced; "$nowSeconds" inside a longer string stays as written.
      if (text == "$nowSeconds") return amf::Value(nowSeconds);
      return amf::Value(text);
    }
    case json::value_t::array: {
      std::vector<amf::Value> elements;
      for (const json& element : value) elements.push_back(scenarioValue(element, nowSeconds));
      return amf::Value::array(std::move(elements));
    }
    case json::value_t::object: {
      // The size test leaves an object with further fields beside "$bytes" an ordinary object; the
      // "$shared" form below is told apart the same way.
      if (value.size() == 1 && value.contains("$bytes")) {
        amf::Bytes bytes;
        for (const json& b : value.at("$bytes")) bytes.push_back(b.get<std::uint8_t>());
        return amf::Value::byteArray(std::move(bytes));
      }
      if (value.size() == 2 && value.contains("$shared") && value.contains("of")) {
        const auto count = value.at("$shared").get<std::int64_t>();
        // Checked before the vector is built, as the count sets its size and a negative one would
        // turn into a huge size_t. Zero is allowed and gives an empty list.
        if (count < 0 || count > MAX_SHARED) throw std::runtime_error("a \"$shared\" list of " + std::to_string(count));
        // Copies of one Value share its box: the encoder writes them as references.
        return amf::Value::array(
            std::vector<amf::Value>(static_cast<std::size_t>(count), scenarioValue(value.at("of"), nowSeconds)));
      }
      amf::Value out = amf::Value::object();
      for (const auto& [name, field] : value.items()) out.set(name, scenarioValue(field, nowSeconds));
      return out;
    }
    // Reached only by kinds such as binary, which parsed JSON text does not produce.
    default:
      throw std::runtime_error("a scenario value of an unsupported kind");
  }
}
