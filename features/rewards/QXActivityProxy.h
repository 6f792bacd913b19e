#pragma once
// The festival proxy, for the whole run: the festival push (FEST_INFO 30009,
// "festInfo": a byte list) is read as flags, eight a byte, the most
// significant bit first, and announced with "activityTollgateComplete"
// (nothing in the game listens to it yet, nor reads the flags). The refresh
// of a festival map (FEST_TYPE_2_REFRESH 20071 {id}) has no caller either;
// its answer's "gold" becomes the player's gold. Both are kept for the
// server, which may send them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXUserInfo;

class QXActivityProxy {
 public:
  static constexpr std::string_view ACTIVITY_TOLLGATE_COMPLETE = "activityTollgateComplete";

  QXActivityProxy();
  QXActivityProxy(const QXActivityProxy&) = delete;
  QXActivityProxy& operator=(const QXActivityProxy&) = delete;

  void setAccount(QXUserInfo* account) { account_ = account; }
  void refreshActivityMap(std::int32_t id);

  // The flags of a "festInfo" byte list; none for anything else.
  static std::vector<bool> festFlags(const runtime::amf::Value& festInfo);

 private:
  QXUserInfo* account_ = nullptr;
  QXFunctionScope bus_;
};
