#pragma once
// The store's side for the store SDK stand-in, over the dev server's HTTP:
// the payment web application's pages
//   /wardhaven/get_vindel_info.jsp?act=get_token&code=C   a new access token
//   /wardhaven/get_vindel_info.jsp?act=get_user&token=T   {"data": {"id", "name"}} of the token's player
//   /wardhaven/vindel_pay.jsp?orderId=&amount=&user=&ext=  the store's notice of a paid order
// and what the game server needs of them: whether a store login's session
// is one it issued, and the paid orders, each credited once. Every store
// login is the demo account's player.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

class StoreDesk {
 public:
  struct Player {
    std::string userid;  // the game account
    std::string storeId;
    std::string name;
  };
  // `random` gives the tokens' randomness.
  StoreDesk(Player player, std::function<std::uint64_t()> random);

  // The page at path with its query, or none for a 404.
  std::optional<std::string> page(const std::string& path, const std::string& query);

  // The game account of a session this desk issued to the store player `storeId`.
  std::optional<std::string> sessionAccount(const std::string& token, const std::string& storeId) const;

  // Takes a paid order the store reported for `userid` and `amount` (whole
  // units) once; false for an unknown, foreign, already taken or
  // differently priced order.
  bool takeOrder(const std::string& orderId, const std::string& userid, double amount);

 private:
  struct Order {
    std::string userid;
    double amount = 0;
    bool taken = false;
  };
  Player player_;
  std::function<std::uint64_t()> random_;
  std::map<std::string, Order> orders_;
  std::map<std::string, std::string> tokens_;  // token -> store id
};
