#pragma once
// One row of a server ranking (level, adventure progress or continuous wins).
// Names are other players' texts: shown, never read as markup.
#include <cstdint>
#include <string>

struct QXRankingListInfo {
  std::int32_t ranking = 0;
  std::string userName;
  std::string userId;
  std::int32_t userLvl = 0;
  std::int32_t fightcapacity = 0;
  // Adventure-progress rows: the chapter name and the tollgate's name after its first "章"; "0" for an unknown tollgate.
  std::string tollgateProgress;
  // Continuous-win rows only.
  std::int32_t continueWin = 0;
};
