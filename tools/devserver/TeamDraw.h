#pragma once
// The dev server's card draw after a won team fight, the authority over
// what each box holds. A win deals the room one draw: up to 16 cards of the
// scenario's pool ("teamDrawCards": {"ct", "value"} each), pushed to every
// member as 31017, each box holding one card by a seeded shuffle. A member
// begins it (20056, the draw's key) and picks boxes (11041: a closed box,
// at most cards - members + 1 picks each; the first free, later ones at the
// price of the content's "team_drop_gold" for the boxes still closed),
// confirms each grant with its key (20057: the card goes into the
// player's account; the other members hear 31018) and may double the last
// card once (20152, "team_drop_double_gold"). A box taken or unknown is
// refused with 1005, a pick over the limit with 1006, a price not covered
// with 1004. A time-out report (11040 {"timeout": true}) sends the player's
// draw again when there is one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/amf/Value.h"
#include "tools/devserver/HandlerTable.h"

namespace teamdraw {

// The content formulas' prices, which the client shows.
std::int32_t pickPrice(std::int32_t closedBoxes);
constexpr std::int32_t kDoublePrice = 20;
constexpr std::size_t kMaxCards = 16;

class Draws {
 public:
  using Send = std::function<void(const std::string& userid, std::int32_t protocolId, const runtime::amf::Value& body)>;
  using Log = std::function<void(const std::string&)>;

  Draws(nlohmann::json pool, Send send, Log log);
  void addHandlers(HandlerTable& table);
  // A team fight of that tollgate won by MEMBERS.
  void deal(std::int32_t tollgateId, std::int32_t seats, const std::vector<std::string>& members);
  // The player's wait for the draw ran out.
  void timedOut(const std::string& userid);

 private:
  struct Card {
    std::int32_t ct = 0, id = 0, value = 0;
  };
  struct Pick {
    std::int32_t pos = -1, gold = 0;
    std::string chooseKey;
  };
  struct Draw {
    std::string key;
    std::int32_t tollgateId = 0, seats = 0;
    std::vector<Card> cards;
    std::vector<std::size_t> boxCard;          // position -> index into cards
    std::map<std::int32_t, std::string> taken;  // position -> picker
    std::vector<std::string> members;
    std::map<std::string, std::int32_t> picks;
  };
  struct Player {
    std::shared_ptr<Draw> draw;
    std::optional<Pick> pending;
    std::optional<Card> lastCard;
    bool doubled = true;
  };

  HandlerAnswer begin(AccountState& state, const runtime::amf::Value& request);
  HandlerAnswer tryChoose(AccountState& state, const runtime::amf::Value& request);
  HandlerAnswer choose(AccountState& state, const runtime::amf::Value& request);
  HandlerAnswer doubleDrop(AccountState& state);
  // Puts the card into the account; the reply's body of 20057 and 20152.
  runtime::amf::Value grant(AccountState& state, const Card& card) const;
  runtime::amf::Value drawPush(const Draw& draw) const;
  static runtime::amf::Value cardValue(const Card& card);

  nlohmann::json pool_;
  Send send_;
  Log log_;
  std::map<std::string, Player> players_;
  std::mt19937 shuffle_{2026};
  std::int32_t dealt_ = 0;
};

}  // namespace teamdraw
