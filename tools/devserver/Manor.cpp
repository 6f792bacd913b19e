/*
 * Answers the manor's check-in and tax requests and runs the text commands of game masters. Totals
 * are read from and written to the session's account state. The command handler builds its answer
 * first, lets the chosen command add a broadcast or a push, and sets the message last.
 */
#include "tools/devserver/Manor.h"

#include <sstream>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/Items.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;

namespace manor {

namespace {

HandlerAnswer answered(amf::Value body) {
  body.set("result", amf::Value(888));
  return HandlerAnswer::answer(std::move(body));
}

// The inn's host is another player; the guest is the session's own account.
HandlerAnswer checkIn(AccountState& state, const amf::Value& request) {
  const std::string host = request["hostId"].toText();
  // The host need only be named and differ from the guest; it isn't looked up, and no host account
  // is changed.
  if (host.empty() || host == state.userid()) return HandlerAnswer::refusal(BAD_INN_HOST, "no inn of \"" + host + "\" to stay at");
  // Clamped to 1 to 24, so 0 or a negative stay counts as one hour. A request for 30 gives 24
  // hours, 1200 silver and a countdown of 86400 seconds.
  const std::int32_t hours = std::max(1, std::min(24, request["stayHours"].toInt()));
  const std::int32_t award = 50 * hours;
  state.set("silver", state.getInt("silver") + award);
  state.set("guestNum", state.getInt("guestNum") + 1);
  state.set("checkoutCountDown", hours * 3600);
  return answered(amf::Value::object({{"silver", state.getInt("silver")},
                                      {"guestNum", state.getInt("guestNum")},
                                      {"checkoutCountDown", hours * 3600},
                                      {"stayHours", hours},
                                      {"award", award},
                                      {"guestName", state.get("userName").is_string() ? state.get("userName").get<std::string>() : ""}}));
}

HandlerAnswer gmCommand(AccountState& state, const amf::Value& request) {
  if (!state.gameMaster()) return HandlerAnswer::refusal(NOT_GAME_MASTER, "GM commands are for game masters only");
  std::istringstream line(request["command"].toText());
  std::string verb;
  line >> verb;
  std::string rest;
  // Skips the blanks after the verb and keeps the remainder whole: "scroll 7 a b" leaves "7 a b".
  // A verb alone leaves this empty and ends in the list of commands.
  std::getline(line >> std::ws, rest);
  HandlerAnswer out = answered(amf::Value::object({}));
  std::string message;
  if ((verb == "gold" || verb == "silver") && !rest.empty()) {
    std::int32_t amount = 0;
    try {
      // Leading digits are enough, so "12x" is 12. Text without digits and numbers out of range
      // both throw; the reply is then a normal answer with a message, and the account is
      // unchanged.
      amount = std::stoi(rest);
    } catch (const std::exception&) {
      return answered(amf::Value::object({{"message", verb + ": not a number: " + rest}}));
    }
    // The verb doubles as the state key, and the amount replaces the total, it isn't added.
    state.set(verb, amount);
    message = "ok: " + verb + " " + std::to_string(amount) + " (shown at the next login)";
  } else if (verb == "notice" && !rest.empty()) {
    out.broadcasts.emplace_back(QXDownwardProtocol::USER_CHAT_SEND_OTHER,
                                amf::Value::object({{"result", 888}, {"chatResult", amf::Value::array({5, rest})}}));
    message = "ok: notice sent";
  } else if (verb == "scroll" && !rest.empty()) {
    std::istringstream words(rest);
    std::int32_t id = 0;
    // From "7 a b" this takes 7 and the loop takes "a" and "b". If the first word isn't a number,
    // id is 0 and the failed stream yields no parameters.
    words >> id;
    amf::Value parameters = amf::Value::array({});
    for (std::string word; words >> word;) parameters.push(word);
    out.broadcasts.emplace_back(
        QXDownwardProtocol::USER_CHAT_SEND_OTHER,
        amf::Value::object({{"result", 888}, {"chatResult", amf::Value::array({4, id, "", parameters})}}));
    message = "ok: scroll " + std::to_string(id) + " sent";
  } else if (verb == "equip" && !rest.empty()) {
    std::int32_t id = 0;
    std::istringstream(rest) >> id;
    out.pushes.push_back(items::grantPiece(state, id));
    message = "ok: equip " + std::to_string(id) + " granted";
  } else {
    message = "commands: gold N, silver N, notice TEXT, scroll ID [P...], equip ID";
  }
  out.body->set("message", message);
  return out;
}

}  // namespace

void addHandlers(HandlerTable& table) {
  table[Up::CHECK_IN] = checkIn;
  // Reports the silver as it stands; nothing is collected and the guest list is empty.
  table[Up::TAX] = [](AccountState& state, const amf::Value&) {
    return answered(amf::Value::object({{"silver", state.getInt("silver")}, {"guests", amf::Value::array({})}}));
  };
  table[Up::GM_COMMAND_EXECUTE] = gmCommand;
}

}  // namespace manor
