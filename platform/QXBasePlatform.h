#pragma once
// What differs between the app stores and the test set-ups: how the login is
// confirmed, what LOGIN carries and a few platform services. The
// configuration's "platform.name" picks the adapter.
//   QXSession::currentPlatform() = QXBasePlatform::getPlatform();
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/QXPlatformPlayerInfo.h"
#include "runtime/amf/Value.h"

class QXBasePlatform : public std::enable_shared_from_this<QXBasePlatform> {
 public:
  using Callback = std::function<void()>;

  virtual ~QXBasePlatform() = default;

  // The session's adapter: made on the first call from the configuration,
  // the same one afterwards.
  static std::shared_ptr<QXBasePlatform> getPlatform();
  // A new adapter for the name the configuration holds now.
  static std::shared_ptr<QXBasePlatform> getCurrPlatform();
  // The adapter of a platform name; names outside the known ones give the test adapter.
  static std::shared_ptr<QXBasePlatform> create(std::string_view name);

  virtual void checkLoginUser(Callback onFail, Callback onDone);
  virtual void loadFriendIdList(Callback onFail, Callback onDone);
  virtual std::string analysisId(const std::string& id) const { return id; }
  // "0" while loading, "1" ready, anything else a failure code.
  virtual std::string getLoadStatus() const { return "1"; }
  // The body of LOGIN; the same object on every call.
  virtual runtime::amf::Value getParams();
  void setParams(runtime::amf::Value params) { initParam = std::move(params); }
  virtual void putShare(int, const std::vector<std::any>& = {}) {}
  void sendFirstHttpData(const std::any&, const std::string&, int) {}
  std::optional<QXPlatformPlayerInfo> getPlayerInfoFromNative(const std::string& id) const;
  void getPlatformPlayerInfos(const std::vector<std::string>&, Callback, Callback) {}

  // Only the test adapter turns on the login module and the test-only aids.
  virtual bool isTestPlatform() const { return false; }

  runtime::amf::Value initParam;  // null until an operation fills it
  std::optional<std::vector<runtime::amf::Value>> friendIdList;
  bool isAllFriendInfo = true;
  std::vector<QXPlatformPlayerInfo> platformPlayers;

 protected:
  runtime::amf::Value& params();
};
