/*
 * Holds the towers of one fight by cell and judges each operation against them, returning the
 * reason for a refusal or an empty optional when it is taken. Placing, selling and raising write
 * the tower map, while the cell and wake checks only read it. A sale does not erase its entry but
 * notes the tick at which it runs, so the cell stays held until that tick has passed and the next
 * placement overwrites the entry.
 */
#include "tools/devserver/FightBoard.h"

FightBoard::FightBoard(Size size, std::int32_t maxStarLevel, std::map<std::string, std::set<std::int32_t>> warriors)
    : size_(size), maxStarLevel_(maxStarLevel), warriors_(std::move(warriors)) {}

std::optional<std::string> FightBoard::cell(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= size_.columns || y >= size_.rows)
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the map";
  return std::nullopt;
}

const FightBoard::Tower* FightBoard::standing(std::int32_t x, std::int32_t y, std::int32_t tick) const {
  const auto found = towers_.find({x, y});
  // The sale's own tick still counts as held: with soldAt 50 the tower stands at tick 50 and is
  // gone at tick 51.
  if (found == towers_.end() || (found->second.soldAt && *found->second.soldAt < tick)) return nullptr;
  return &found->second;
}

std::optional<std::string> FightBoard::place(const std::string& player, std::int32_t userWarriorId, std::int32_t x,
                                             std::int32_t y, std::int32_t tick) {
  if (auto off = cell(x, y)) return off;
  if (standing(x, y, tick)) return "the cell is held";
  const auto owned = warriors_.find(player);
  if (owned == warriors_.end() || !owned->second.contains(userWarriorId))
    return player + " has no warrior " + std::to_string(userWarriorId);
  // Replaces a sold tower's entry whole, so neither its level nor its soldAt carries over.
  towers_[{x, y}] = Tower{player, 1, std::nullopt};
  return std::nullopt;
}

std::optional<std::string> FightBoard::sell(const std::string& player, std::int32_t x, std::int32_t y,
                                            std::int32_t runsAt) {
  const auto found = towers_.find({x, y});
  // A noted sale bars a second one at once, even while its tick is still to come, so the first
  // soldAt is kept.
  if (found == towers_.end() || found->second.soldAt) return "no tower to sell there";
  if (found->second.owner != player) return "the tower there is " + found->second.owner + "'s";
  found->second.soldAt = runsAt;
  return std::nullopt;
}

std::optional<std::string> FightBoard::raise(const std::string& player, std::int32_t x, std::int32_t y,
                                             std::int32_t targetLevel) {
  const auto found = towers_.find({x, y});
  if (found == towers_.end() || found->second.soldAt) return "no tower to raise there";
  Tower& tower = found->second;
  if (tower.owner != player) return "the tower there is " + tower.owner + "'s";
  // Levels may be skipped but never repeated: from level 2 with a maximum of 6, targets 3 to 6
  // pass, while 2 and 7 are refused.
  if (targetLevel <= tower.level || targetLevel > maxStarLevel_)
    return "star level " + std::to_string(targetLevel) + " after " + std::to_string(tower.level);
  tower.level = targetLevel;
  return std::nullopt;
}

std::optional<std::string> FightBoard::wake(std::int32_t x, std::int32_t y, std::int32_t tick) const {
  if (auto off = cell(x, y)) return off;
  if (!standing(x, y, tick)) return "no tower to wake there";
  return std::nullopt;
}
