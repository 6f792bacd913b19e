#pragma once
// The login through a store platform's adapter, for a chosen server whose
// settings name a platform other than the test one: the adapter confirms the
// player its own way, then LOGIN leaves on the game connection with the
// adapter's parameters, which stay readable as userLoginParam.
//
// An adapter that never completes its check sends nothing; a second start
// replaces the adapter waited on. Owned by the login module: once it is gone,
// a late completion sends nothing.
#include <memory>

#include "runtime/amf/Value.h"

class QXBasePlatform;

class QXLoginPlatform {
 public:
  QXLoginPlatform() = default;
  ~QXLoginPlatform();
  QXLoginPlatform(const QXLoginPlatform&) = delete;
  QXLoginPlatform& operator=(const QXLoginPlatform&) = delete;

  // Keeps the adapter and starts its login check (no failure callback).
  void connectionServerForPlatform(std::shared_ptr<QXBasePlatform> adapter);
  // The parameters LOGIN last carried; null before.
  const runtime::amf::Value& userLoginParam() const { return userLoginParam_; }

 private:
  void onChecked();

  std::shared_ptr<QXBasePlatform> adapter_;
  runtime::amf::Value userLoginParam_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
