#pragma once
// What the battle's panels write into the player's account once the server
// has settled a fight (a quick battle, a lost battle): the new totals the
// answer carries. The account feature, which sits above the battle, installs
// the implementation; without one (tests of lower layers, before login)
// nothing is written and the energy reads 0.
//
// applyTotals sets, in this order: equipment fragments, manor level, silver,
// experience, energy (only when the answer carries it), the pending-award
// flag. Each setter announces its change as the account record does.
#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/amf/Value.h"

struct QXAccountTotals {
  std::int32_t equipmentFragment = 0;
  std::int32_t manorLvl = 0;
  std::int32_t silver = 0;
  std::int32_t exp = 0;
  std::optional<std::int32_t> energy;
  bool notApplyAward = false;

  // The totals of an award answer ("equipmentFragment", "manor_lv", "silver",
  // "exp", "notApplyAward"; "energy" only with withEnergy).
  static QXAccountTotals fromAnswer(const runtime::amf::Value& answer, bool withEnergy);
};

class IAccountAwards {
 public:
  virtual ~IAccountAwards() = default;
  virtual std::int32_t energy() const = 0;
  // The energy and its countdown interval in seconds, as a defeat answer gives them.
  virtual void setEnergy(std::int32_t energy, std::int32_t recoverySeconds) = 0;
  virtual void applyTotals(const QXAccountTotals& totals) = 0;

  // The implementation of the current context; null until the account feature sets one.
  static IAccountAwards* current();
  static void install(std::shared_ptr<IAccountAwards> account);
};
