#pragma once
// The dev server's adventure: one game state per account for the session,
// kept in the account's login fields (so a second login shows it) and seeded
// by the scenario: "finishTollgates" (customs flags), "finishSmallTollgates"
// (passed sub-tollgates per customs), "finishChapters", "chapterAwardStateArray",
// "energy", "gold", "buyEnergyNum", "buyEnergyPrice". The account's
// "adventure" block of the scenario may set "fightCoolSeconds" (0),
// "buyEnergyLimit" (3), "energyPerPurchase" (20) and "priceStep" (10).
//
//   20020 the customs' details {custom_Id}; an unknown customs is refused
//   fight key  a customs' tollgate costs FIGHT_ENERGY (refused below it) and
//              starts the cool-down (refused while it runs)
//   win        the sub-tollgate counts; the customs passes at its first
//              medal; its chapter finishes with the row's finish_chapter;
//              medal awards become ready at the chapter's medal counts
//   20032      energy for gold: refused at the purchase limit, at full
//              energy or without the gold
//   20033      the cool-down cleared for COOL_DOWN_PRICE gold, refused without it
//   20134      the cool-down as it stands
// The random tollgates (20011, 20181 and random fight keys) are RandomAdventure.cpp's.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "network/ProtocolErrorCode.h"
#include "runtime/amf/Value.h"
#include "tools/devserver/HandlerTable.h"

namespace adventure {

constexpr std::int32_t FIGHT_ENERGY = 10;
constexpr std::int32_t COOL_DOWN_PRICE = 10;
constexpr std::int32_t STORY_TYPE = 1;
constexpr std::int32_t NOT_ENOUGH_ENERGY = ProtocolErrorCode::PLAYER_ENERGY_NOT_ENOUGH;
constexpr std::int32_t COOLING = ProtocolErrorCode::FIGHT_COOL_TIME_FAILURE;
constexpr std::int32_t NOT_ENOUGH_GOLD = ProtocolErrorCode::GOLD_ERROR;
constexpr std::int32_t BUY_LIMIT = ProtocolErrorCode::BUY_COUNT_IS_MAX;
constexpr std::int32_t NO_CUSTOMS = ProtocolErrorCode::TOLLGATE_NOT_EXISTS;

// A login field's flag bytes ({"$bytes": [...]} in the scenario) as flags,
// most significant bit first, and back.
std::vector<bool> flagsOf(const nlohmann::json& field);
nlohmann::json bytesOf(const std::vector<bool>& flags);

// The medal of N passed sub-tollgates under "a,b" (0 to 3).
std::int32_t medalOf(std::int32_t passed, const std::string& limits);

class AdventureBook {
 public:
  struct Tollgate {
    std::int32_t id = 0, chapter = 0, customs = 0, schedule = 0, type = 0, finishChapter = 0;
    std::string medals;  // differentiate_id
  };
  struct Chapter {
    std::int32_t medalCounts[3] = {0, 0, 0};
  };

  // The tables "tollgate_info.txt" and "chapter_info.txt" of the content; throws std::runtime_error.
  static AdventureBook fromContent(const std::filesystem::path& content);
  AdventureBook(std::map<std::int32_t, Tollgate> tollgates, std::map<std::int32_t, Chapter> chapters);

  const Tollgate* tollgate(std::int32_t id) const;
  // The customs' sub-tollgate ids by schedule; empty for an unknown customs.
  std::vector<std::int32_t> subTollgates(std::int32_t customsId) const;
  // The first row (schedule 1) of each customs of a chapter, by customs id.
  std::vector<const Tollgate*> customsOf(std::int32_t chapterId) const;
  const Chapter* chapter(std::int32_t id) const;
  // The story rows outside every customs: the random tollgates, by id.
  std::vector<std::int32_t> randomTollgates() const;

 private:
  std::map<std::int32_t, Tollgate> tollgates_;
  std::map<std::int32_t, Chapter> chapters_;
};

// The server's wall clock in ms (the cool-down runs on it).
using NowMs = std::function<std::int64_t()>;

void addHandlers(HandlerTable& table, const AdventureBook& book, NowMs now);
// What a fight key costs: a refusal, or the answer's cool-down fields to add.
HandlerAnswer chargeFight(AccountState& state, const AdventureBook& book, std::int32_t tollgateId, std::int64_t nowMs);
// A won tollgate's progress, kept in the account and added to the award answer.
void applyWin(AccountState& state, const AdventureBook& book, std::int32_t tollgateId, std::int64_t nowMs,
              runtime::amf::Value& award);

}  // namespace adventure
