/*
 * Forwards each read to the manager's record at the moment of the call and keeps no copies, so a
 * value is as fresh as the record. The manager is held by plain pointer and has to outlive its use
 * here.
 */
#include "features/account/QXUserInfoSource.h"

#include "features/account/QXUserInfoManager.h"

double QXUserInfoSource::userGameRegTime() const { return manager_->userInfo().userGameRegTime; }
std::int32_t QXUserInfoSource::manorLvl() const { return manager_->userInfo().manorLvl; }
std::int32_t QXUserInfoSource::gold() const { return manager_->userInfo().gold(); }
std::int32_t QXUserInfoSource::gameVipLevel() const { return manager_->userInfo().gameVipLevel(); }
std::string QXUserInfoSource::userName() const { return manager_->userInfo().userName(); }
std::int32_t QXUserInfoSource::picWarriorId() const { return manager_->userInfo().picWarriorId; }
std::int32_t QXUserInfoSource::arenaCoolSeconds() const {
  const auto& timer = manager_->userInfo().coolAreanTimer;
  // Before the login fill there is no countdown, and the answer is 0 seconds.
  return timer ? timer->interval() : 0;
}
