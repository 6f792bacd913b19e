/*
 * Moves the loots waiting under the account's awardLoots into its loots and puts the same entries
 * into the answer as updateLoots.
 */
#include "tools/devserver/Hints.h"

#include "tools/devserver/Scenario.h"

namespace hints {

void addAwardLoots(AccountState& state, runtime::amf::Value& answer) {
  const nlohmann::json awarded = state.get("awardLoots");
  if (!awarded.is_array() || awarded.empty()) return;
  nlohmann::json loots = state.get("loots");
  if (!loots.is_array()) loots = nlohmann::json::array();
  runtime::amf::Value update = runtime::amf::Value::array({});
  for (const nlohmann::json& loot : awarded) {
    loots.push_back(loot);
    update.push(scenarioValue(loot, 0));
  }
  state.set("loots", loots);
  // Emptied so that the next award answer finds nothing waiting and returns early.
  state.set("awardLoots", nlohmann::json::array());
  answer.set("updateLoots", std::move(update));
}

}  // namespace hints
