#pragma once
// What the launcher and the game program carry in the channel's events; the
// field names are the contract between the two programs. A text the store
// has not supplied yet is empty (std::nullopt).
#include <optional>
#include <string>

// The data of "app_login_result".
struct QXAppLoginResult {
  std::optional<std::string> username;
  std::optional<std::string> loginUin;
  std::optional<std::string> sessionId;
};

// The data of "app_pay".
struct QXAppPayRequest {
  std::string productId;
  std::string productName;
  double productPrice = 0;
  double productOrignalPrice = 0;
  double productCount = 0;
  std::string payDescription;
};

// A paid order as the store reported it: its own order id and amount (whole
// currency units).
struct QXPayRecord {
  std::string orderId;
  double orderAmount = 0;
  int payWay = 0;
  std::string payWayName = "金币";
};

// The data of "app_pay_result".
struct QXAppPayResult {
  static constexpr int PAID = 0;
  static constexpr int CANCELLED = 1;
  static constexpr int FAILED = 2;

  int code = FAILED;
  std::optional<QXPayRecord> info;  // with code 0
};
