#include "features/account/QXUserInfoManager.h"
#include "features/account/QXUserInfoSource.h"
#include "features/account/QXAccountAwards.h"

#include <memory>

#include "core/IAccountAwards.h"
#include "core/IUserInfoSource.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "network/QXConnectionManager.h"
#include "network/QXNetworkContext.h"
#include "security/QXNetSecurity.h"

void QXUserInfoManager::onLoginResult(const runtime::amf::Value& response) {
  if (response["result"].toInt() != QXGlobaldef::SOCKET_CORRECT_RESULT) return;
  // Every later request on the game connection is protected with this seed.
  if (const auto& manager = QXSession::nonFightConnectionManager()) {
    manager->setNetSecurity(
        std::make_shared<QXNetSecurity>(response["netSeed"].toNumber(), manager->context().protection));
  }
  userInfo_.userId = response["userId"].isNullish() ? std::string() : response["userId"].toText();
  userInfo_.userName = response["userName"].isNullish() ? std::string() : response["userName"].toText();
  userInfo_.manorLvl = response["manorLvl"].toInt();
  userInfo_.gold = response["gold"].toInt();
  userInfo_.gameVipLevel = response["gameVipLevel"].toInt();
  userInfo_.picWarriorId = response["picWarriorId"].toInt();
  userInfo_.userGameRegTime = response["regTime"].isNullish() ? 0 : response["regTime"].toNumber();
  userInfo_.today = response["today"].toInt();
  userInfo_.exp = response["exp"].toInt();
  userInfo_.energy = response["energy"].toInt();
  userInfo_.equipmentFragment = response["equipmentFragment"].toInt();
  userInfo_.notApplyAward = response["notApplyAward"].toBool();
  userInfo_.setSilver(response["silver"].toInt());
  // The helpers below the account feature (gold checks, level terms) read the record through this.
  IUserInfoSource::install(std::make_shared<QXUserInfoSource>(*this));
  // The battle's panels write the totals of settled fights through this.
  IAccountAwards::install(std::make_shared<QXAccountAwards>(*this));
  QXFunctionManager::instance().executeFunction(QXGlobaldef::LOGIN_SUCCEEDED, response);
}

QXUserInfoManager::~QXUserInfoManager() {
  // A source must not outlive the record it reads.
  if (auto* source = dynamic_cast<QXUserInfoSource*>(IUserInfoSource::current()); source != nullptr && source->reads(*this))
    IUserInfoSource::install(nullptr);
  if (auto* awards = dynamic_cast<QXAccountAwards*>(IAccountAwards::current()); awards != nullptr && awards->writes(*this))
    IAccountAwards::install(nullptr);
}
