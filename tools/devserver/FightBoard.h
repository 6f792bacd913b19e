#pragma once
// The fight room's view of the field, by which it refuses what no client may
// broadcast: a placement outside the map, on a held cell or of a warrior the
// sender does not own; a sale or star-up of a tower the sender does not own;
// a star level that is not above the tower's own or lies beyond the table.
//
// A sold cell is free again after the tick at which the sale runs, so no
// placement on it runs before the tower has left it.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

class FightBoard {
 public:
  struct Size {
    std::int32_t columns = 0;  // x runs from 0 to columns - 1
    std::int32_t rows = 0;     // y likewise
  };
  // `warriors`: each player's user warriors; a player without an entry may place none.
  FightBoard(Size size, std::int32_t maxStarLevel, std::map<std::string, std::set<std::int32_t>> warriors);

  // Each returns why it refuses, or nothing when the operation is taken (and noted).
  std::optional<std::string> place(const std::string& player, std::int32_t userWarriorId, std::int32_t x,
                                   std::int32_t y, std::int32_t tick);
  std::optional<std::string> sell(const std::string& player, std::int32_t x, std::int32_t y, std::int32_t runsAt);
  std::optional<std::string> raise(const std::string& player, std::int32_t x, std::int32_t y,
                                   std::int32_t targetLevel);
  std::optional<std::string> cell(std::int32_t x, std::int32_t y) const;  // why the cell is off the map
  // A tower anyone may wake: one that stands on the cell at the tick.
  std::optional<std::string> wake(std::int32_t x, std::int32_t y, std::int32_t tick) const;

 private:
  struct Tower {
    std::string owner;
    std::int32_t level = 1;
    std::optional<std::int32_t> soldAt;  // the tick at which its sale runs
  };
  const Tower* standing(std::int32_t x, std::int32_t y, std::int32_t tick) const;

  Size size_;
  std::int32_t maxStarLevel_;
  std::map<std::string, std::set<std::int32_t>> warriors_;
  std::map<std::pair<std::int32_t, std::int32_t>, Tower> towers_;  // by (x, y)
};
