/*
 * Carries a battle's award from the granted key to the account. fightKeyGranted stores the key
 * with its tollgate, showAward checks the reported result, spends the key and leaves the computed
 * award in pending_, and toAward adds that award to the totals. Nothing is paid before the last
 * step, and each step uses up what the one before it left. The totals are this object's own
 * Account, so a caller that keeps them elsewhere has to pass them in through setAccount before the
 * award is taken.
 */
#include "tools/devserver/BattleAwards.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "runtime/Files.h"
#include "tools/devserver/ContentTable.h"

namespace amf = runtime::amf;

namespace {

using contenttable::fraction;
using contenttable::number;
using contenttable::readTable;

}  // namespace

BattleAwards BattleAwards::fromContent(const std::filesystem::path& content, Account account,
                                       std::vector<std::int32_t> boxLimits) {
  const std::filesystem::path base = content / "rsc/settings/base_data";
  // Read once, because the same extra lives apply to every tollgate.
  const std::int32_t extra = extraLives(content);
  std::map<std::int32_t, Tollgate> tollgates;
  for (const auto& row : readTable(base / "tollgate_info.txt"))
    tollgates[number(row, "tollgate_id")] = {number(row, "life"), number(row, "battle_award_id"),
                                             number(row, "interface_show"), extra};
  std::map<std::int32_t, Award> awards;
  for (const auto& row : readTable(base / "battle_award_info.txt")) {
    // The values are matched by position to Award's fields: experience, fragments, silver, gold,
    // full-star silver. Reordering the struct without this line would mix them up silently, as all
    // are the same type.
    Award award{number(row, "first_add_exp"), number(row, "equipment_fragment"), number(row, "silver"),
                number(row, "gold"), number(row, "full_star_silver"), {}};
    for (const char* n : {"1", "2", "3"}) {
      // A row has three numbered slots, and id 0 marks an empty one.
      const std::int32_t id = number(row, std::string("sundry_") + n);
      if (id != 0 && fraction(row, std::string("sundry_probability_") + n) >= 1.0)
        award.items.emplace_back(id, number(row, std::string("sundry_count_") + n));
    }
    awards[number(row, "id")] = std::move(award);
  }
  return BattleAwards(std::move(tollgates), std::move(awards), std::move(account), std::move(boxLimits));
}

std::int32_t BattleAwards::extraLives(const std::filesystem::path& content) {
  const std::optional<std::string> text = runtime::readRegularFile(content / "config/config.xml");
  pugi::xml_document config;
  // A missing or malformed configuration means no extra lives and is not an error, unlike an
  // unreadable table.
  if (!text || !config.load_buffer(text->data(), text->size())) return 0;
  const pugi::xml_node root = config.document_element();
  // An absent node yields an empty name, which is not "test", so it too ends in 0.
  if (std::string(root.child("platform").child_value("name")) != "test") return 0;
  // An absent or non-numeric entry reads as 0, and a negative one is raised to 0, so the limit
  // never drops below the tollgate's own lives.
  return std::max(0, root.child("maxLossMonsterNum").text().as_int());
}

BattleAwards::BattleAwards(std::map<std::int32_t, Tollgate> tollgates, std::map<std::int32_t, Award> awards,
                           Account account, std::vector<std::int32_t> boxLimits)
    : tollgates_(std::move(tollgates)),
      awards_(std::move(awards)),
      account_(std::move(account)),
      boxLimits_(std::move(boxLimits)) {
  // showAward indexes exactly three limits. A missing one becomes 0, which refuses any kill of
  // that box, and surplus ones are dropped.
  boxLimits_.resize(3, 0);
}

void BattleAwards::fightKeyGranted(const std::string& key, std::int32_t tollgateId, Fight fight) {
  // An empty key is ignored. Granting a key again replaces its tollgate and kind of fight.
  if (!key.empty()) keys_[key] = {tollgateId, fight};
}

// Every refusal comes before the key is erased, so a refused result leaves the key usable for
// another report.
BattleAwards::Answer BattleAwards::showAward(const amf::Value& request) {
  const std::string key = request["fightKey"].toText();
  const auto granted = request.has("fightKey") ? keys_.find(key) : keys_.end();
  if (granted == keys_.end()) return {std::nullopt, TOLLGATE_NOT_FIGHT, "no fight of key \"" + key + "\" to award"};
  // Copied out now, because erasing the key below invalidates the iterator.
  const std::int32_t tollgateId = granted->second.tollgateId;
  const Fight fight = granted->second.fight;
  const auto tollgate = tollgates_.find(tollgateId);
  if (tollgate == tollgates_.end()) return {std::nullopt, TOLLGATE_NOT_FIGHT, "tollgate not in the content"};
  const amf::Value& boxes = request["boxArray"];
  const bool settled = fight == Fight::RANDOM_SETTLED;
  if (!boxes.isArray() || boxes.size() != 3)
    return {std::nullopt, WRONG_ARRAY_LENGTH, "the box kills are not three numbers"};
  // With 10 lives and 5 extra ones, reports from 1 to 15 pass.
  const std::int32_t most = tollgate->second.life + tollgate->second.extraLives;
  const std::int32_t life = settled ? tollgate->second.life : request["life"].toInt();
  if (!settled && (!request["life"].isNumber() || life < 1 || life > most))
    return {std::nullopt, RESULT_REFUSED, "lives " + request["life"].toText() + " outside 1.." + std::to_string(most)};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int32_t killed = boxes[i].toInt();
    if (killed < 0 || killed > boxLimits_[i])
      return {std::nullopt, RESULT_REFUSED,
              "box kill " + boxes[i].toText() + " outside 0.." + std::to_string(boxLimits_[i])};
  }
  // From here on the result is accepted and the key is spent.
  keys_.erase(granted);
  const auto found = awards_.find(tollgate->second.awardId);
  const Award award = found == awards_.end() ? Award{} : found->second;
  Shown shown;
  shown.tollgateId = tollgateId;
  // finished_ is filled only by toAward, so an award that was shown but not taken leaves the next
  // win of this tollgate a first win.
  shown.firstWin = !finished_.count(tollgateId);
  const bool fullStar = life >= tollgate->second.life;
  shown.silver = award.silver + (fullStar ? award.fullStarSilver : 0);
  shown.exp = shown.firstWin ? award.firstExp : 0;
  shown.fragments = award.fragments;
  shown.gold = award.gold;
  shown.items = award.items;
  amf::Value items = amf::Value::array({});
  // Each item travels as text: 3 pieces of item 12 are sent as "12,3".
  for (const auto& [id, count] : award.items) items.push(amf::Value(std::to_string(id) + "," + std::to_string(count)));
  // Doubling the lives avoids a rounded half. Of 5 lives, 3 left give 6 >= 5 and medal 2, while 2
  // left give 4 and medal 1; 5 / 2 would have let 2 pass.
  const std::int32_t medal = fullStar ? 3 : life * 2 >= tollgate->second.life ? 2 : 1;
  // Only one award can be pending; showing another replaces one not yet taken.
  pending_ = shown;
  return {amf::Value::object({{"result", 888},
                              {"addSilver", shown.silver},
                              {"addExp", shown.exp},
                              {"fragmengCount", shown.fragments},
                              {"fullStarSilver", fullStar ? award.fullStarSilver : 0},
                              {"addGiftGold", shown.gold},
                              {"itemInfoList", items},
                              {"isRandom", fight != Fight::STORY},
                              {"medal", medal}}),
          0,
          {}};
}

BattleAwards::Answer BattleAwards::toAward() {
  if (!pending_) return {std::nullopt, NO_AWARD, "no award shown to take"};
  // Empties pending_ while reading it, so a second TO_AWARD is refused with NO_AWARD.
  const Shown shown = *std::exchange(pending_, std::nullopt);
  account_.gold += shown.gold;
  account_.silver += shown.silver;
  account_.exp += shown.exp;
  account_.fragments += shown.fragments;
  for (const auto& [id, count] : shown.items) account_.items[id] += count;
  finished_.insert(shown.tollgateId);
  const auto tollgate = tollgates_.find(shown.tollgateId);
  // Uses the first-win mark kept from showAward, because finished_ already contains this tollgate
  // by now.
  const bool smallTollgate = shown.firstWin && tollgate != tollgates_.end() && tollgate->second.interfaceShow == 1;
  // The answer carries the new totals, where showAward sent the amounts added.
  return {amf::Value::object(
              {{"result", 888},
               {"gold", account_.gold},
               {"silver", account_.silver},
               {"energy", account_.energy},
               {"exp", account_.exp},
               {"manor_lv", account_.manorLvl},
               {"equipmentFragment", account_.fragments},
               {"fightCoolTime", 0},
               {"fightCoolStatus", false},
               {"awardUpdateInfo",
                amf::Value::object({{"isFinishNewTollgate", shown.firstWin},
                                    {"isSmallTollgateUpdate", smallTollgate},
                                    {"award", amf::Value::object({{"tollgateId", shown.tollgateId},
                                                                  {"LevelUp", false}})}})}}),
          0,
          {}};
}
