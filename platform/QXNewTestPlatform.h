#pragma once
// The bench adapter: logs in at once as the configuration's "platform.userid".
#include "platform/QXBasePlatform.h"

class QXNewTestPlatform : public QXBasePlatform {
 public:
  void checkLoginUser(Callback onFail, Callback onDone) override;
};
