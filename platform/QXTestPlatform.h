#pragma once
// The test platform: the user id is entered by hand and the game is entered
// right after the login.
#include <string>
#include <utility>

#include "platform/QXBasePlatform.h"

class QXTestPlatform : public QXBasePlatform {
 public:
  explicit QXTestPlatform(std::string userid = {}) : userid_(std::move(userid)) {}
  runtime::amf::Value getParams() const override { return runtime::amf::Value::object({{"userid", userid_}}); }

 private:
  std::string userid_;
};
