#pragma once
// The three server rankings (manor level, adventure progress, continuous
// wins) with the player's place in each. A list is fetched (SHOW_RANK_PANEL
// 20213) only while it is not cached; the cache lives while the ranking
// screen is open and is dropped when its page closes
// (clearPersionRankData), so the next opening fetches again. The first reply
// after a clearing opens the ranking screen; later ones only update it
// (UPDATE_RANK_INFO, not sent for the level list, which opens the screen).
// One instance per context, made by the manager registry (current()).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/adventure/QXRankingListInfo.h"
#include "runtime/amf/Value.h"

class QXRankingListManager {
 public:
  using List = std::vector<QXRankingListInfo>;

  QXRankingListManager();
  ~QXRankingListManager();
  QXRankingListManager(const QXRankingListManager&) = delete;
  QXRankingListManager& operator=(const QXRankingListManager&) = delete;

  static QXRankingListManager* current();

  // Sends 20213 {"type"} unless TYPE's list is cached (a type outside 0..2 always sends).
  void sendShowRankInfo(std::int32_t type);
  void onShowRankPanel(const runtime::amf::Value& reply);

  const std::optional<List>& getLevleRankingList() const { return levelRankingList; }
  const std::optional<List>& getAdventureRankingList() const { return adventrueRankingList; }
  const std::optional<List>& getWinRankingList() const { return winRankingList; }
  // The list of a type (none for a type outside 0..2 or not fetched).
  const std::optional<List>& listOf(std::int32_t type) const;
  std::int32_t getMyLevelRank() const { return myLevelRank; }
  std::int32_t getMyAdventureRank() const { return myAdventureRank; }
  std::int32_t getMyContinueWinRank() const { return myContinueWinRank; }
  // The player's place of a type (0: not ranked).
  std::int32_t myRankOf(std::int32_t type) const;
  bool openRankPanel() const { return isOpenRankPanel; }

  void clearPersionRankData();

  // The progress text of a tollgate id: the chapter's name and the
  // tollgate's name from the character after its first "章"; "0" without a row.
  static std::string progressText(std::int32_t tollgateId);

 private:
  std::optional<List> levelRankingList;
  std::optional<List> adventrueRankingList;
  std::optional<List> winRankingList;
  std::int32_t myLevelRank = 0;
  std::int32_t myAdventureRank = 0;
  std::int32_t myContinueWinRank = 0;
  bool isOpenRankPanel = false;
  QXFunctionScope bus_;
};
