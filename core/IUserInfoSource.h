#pragma once
// What the core's helpers read of the logged-in player (QXUserInfo of the
// account feature, which sits above the core and installs itself here).
#include <cstdint>
#include <memory>
#include <string>

class IUserInfoSource {
 public:
  virtual ~IUserInfoSource() = default;
  // Registration time in seconds since 1970 (userGameRegTime).
  virtual double userGameRegTime() const = 0;
  virtual std::int32_t manorLvl() const = 0;
  // The player's gold (the currency bought by recharging); a source that
  // does not know it says 0, so that nothing is spent on a guess.
  virtual std::int32_t gold() const { return 0; }
  // The VIP level of the account (gameVipLevel); 0 when unknown.
  virtual std::int32_t gameVipLevel() const { return 0; }
  // The account's name and the first warrior chosen as its picture (picWarriorId, 0 for none).
  virtual std::string userName() const { return {}; }
  virtual std::int32_t picWarriorId() const { return 0; }
  // Seconds left of the arena cool-down (coolAreanTimer); 0 when none runs.
  virtual std::int32_t arenaCoolSeconds() const { return 0; }

  // The source of the current context; null until the account feature sets one.
  static IUserInfoSource* current();
  static void install(std::shared_ptr<IUserInfoSource> source);
};
