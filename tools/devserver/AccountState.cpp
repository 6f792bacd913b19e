/*
 * Reads a login field from the last part that holds it and writes it to every part that does, so a
 * changed field reads the same in each.
 */
#include "tools/devserver/AccountState.h"

AccountState::AccountState(const DevScenario::Account& account)
    : taskLines(account.taskLines), meetings(account.meetings), adventure(account.adventure), gameMaster_(account.gameMaster), userid_(account.userid), parts_(account.loginParts) {}

nlohmann::json AccountState::get(const std::string& key) const {
  for (auto part = parts_.rbegin(); part != parts_.rend(); ++part)
    if (part->contains(key)) return part->at(key);
  return nullptr;
}

// Missing and non-numeric fields both give 0; callers that must tell them apart use get.
std::int32_t AccountState::getInt(const std::string& key) const {
  const nlohmann::json value = get(key);
  return value.is_number() ? value.get<std::int32_t>() : 0;
}

void AccountState::set(const std::string& key, nlohmann::json value) {
  bool held = false;
  for (auto& part : parts_) {
    if (!part.contains(key)) continue;
    part[key] = value;
    held = true;
  }
  // With no parts at all, the value is dropped.
  if (!held && !parts_.empty()) parts_.back()[key] = std::move(value);
}
