/*
 * Answers the store's web pages and keeps the tokens and orders they create in memory. get_token
 * stores a token that get_user and sessionAccount later look up; a payment notice stores an order
 * that takeOrder can hand out once. Requests that fail a check yield no page and leave both maps
 * as they were.
 */
#include "tools/devserver/StoreDesk.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/numbers.h"

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes "a%2Bb+c" to "a+b c". A percent sign without two hex digits after it is kept as it
// stands.
std::string percentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
    if (low >= 0) {
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      out.push_back(text[i] == '+' ? ' ' : text[i]);
    }
  }
  return out;
}

std::map<std::string, std::string> fields(const std::string& query) {
  std::map<std::string, std::string> out;
  std::size_t from = 0;
  while (from <= query.size()) {
    std::size_t end = query.find('&', from);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(from, end - from);
    const std::size_t eq = pair.find('=');
    // The pair is split before decoding, so an encoded & or = stays part of its value. emplace
    // keeps the first of two fields with the same name, and a pair without = is dropped.
    if (eq != std::string::npos) out.emplace(percentDecode(pair.substr(0, eq)), percentDecode(pair.substr(eq + 1)));
    from = end + 1;
  }
  return out;
}

}  // namespace

StoreDesk::StoreDesk(Player player, std::function<std::uint64_t()> random)
    : player_(std::move(player)), random_(std::move(random)) {}

std::optional<std::string> StoreDesk::page(const std::string& path, const std::string& query) {
  const std::map<std::string, std::string> f = fields(query);
  // A missing field reads as empty, so the checks below treat both alike.
  const auto field = [&f](const char* name) {
    const auto found = f.find(name);
    return found == f.end() ? std::string() : found->second;
  };
  if (path == "/wardhaven/get_vindel_info.jsp" && field("act") == "get_token") {
    if (field("code").empty()) return std::nullopt;
    // 16 + 16 + 8 hex digits and the closing null make 41.
    char token[41];
    std::snprintf(token, sizeof token, "%016llx%016llx%08x", static_cast<unsigned long long>(random_()),
                  static_cast<unsigned long long>(random_()), static_cast<unsigned>(random_() & 0xffffffffu));
    tokens_[token] = player_.storeId;
    return std::string(token);
  }
  if (path == "/wardhaven/get_vindel_info.jsp" && field("act") == "get_user") {
    if (tokens_.count(field("token")) == 0) return std::nullopt;
    return nlohmann::json{{"data", {{"id", player_.storeId}, {"name", player_.name}}}}.dump();
  }
  if (path == "/wardhaven/vindel_pay.jsp") {
    const std::string orderId = field("orderId");
    const double hundredths = runtime::textToNumber(field("amount"));
    // A known order id is turned away even after the order was taken; overwriting its entry would
    // clear the taken mark and let it be credited again.
    if (orderId.empty() || !std::isfinite(hundredths) || hundredths <= 0 || field("user").empty() ||
        orders_.count(orderId) != 0)
      return std::nullopt;
    // The notice counts in hundredths: an amount of 600 is stored as 6.
    orders_[orderId] = Order{field("user"), hundredths / 100, false};
    return std::string("success");
  }
  return std::nullopt;
}

std::optional<std::string> StoreDesk::sessionAccount(const std::string& token, const std::string& storeId) const {
  const auto found = tokens_.find(token);
  if (found == tokens_.end() || found->second != storeId || storeId != player_.storeId) return std::nullopt;
  return player_.userid;
}

bool StoreDesk::takeOrder(const std::string& orderId, const std::string& userid, double amount) {
  const auto found = orders_.find(orderId);
  if (found == orders_.end() || found->second.taken || found->second.userid != userid ||
      found->second.amount != amount)
    return false;
  // The order is marked, not erased, so that page still recognises its id.
  found->second.taken = true;
  return true;
}
