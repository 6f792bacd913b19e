/*
 * Turns the slot number in type into a localized name by way of a message key.
 */
#include "templates/QXEquipInfoTemp.h"

#include <array>

#include "templates/RegistryLookup.h"

std::optional<std::string> QXEquipInfoTemp::typeString() const {
  static constexpr std::array<const char*, 6> kSlotKeys = {"equipWeapon", "equipHemlet", "equipArmor",
                                                           "equipGlove",  "equipWaist",  "equipBoot"};
  // Types count from 1 and the array from 0: type 3 reads entry 2, "equipArmor", while 0 or 7
  // gives no name.
  if (type < 1 || type > 6) return std::nullopt;
  return tables::localMessage(kSlotKeys[static_cast<std::size_t>(type - 1)]);
}
