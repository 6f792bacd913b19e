#pragma once
// The test adapter: the login module fills the user id and password; the
// game is entered right after the login.
#include "platform/QXBasePlatform.h"

class QXTestPlatform : public QXBasePlatform {
 public:
  runtime::amf::Value getParams() override {
    params().set("platform", runtime::amf::Value(std::string("test")));
    return initParam;
  }
  bool isTestPlatform() const override { return true; }
};
