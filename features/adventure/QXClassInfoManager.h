#pragma once
// The knight-class manager: the player's class record (honour points) and
// the truth tree kept on the account record (level and leaf flags). The
// login fills it; truthTreeOpenLeaf sends ADD_TREE_POINT (20111), whose
// answer (result 888) takes the new honour and tree, opens the rank-up popup
// when a known non-zero level rose, shows the combat-power change and
// executes ADD_TREE_POINT_COMPLETE.
//
// Bonus sums are asked per stat by the warrior records, so they are kept by
// (level, flags) and dropped whenever a tree value is decoded. A tree value
// that is not whole 3-byte records is refused and the tree stays as it was.
// A tree level without a rank row gives no rank bonus of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/adventure/QXUserClassInfo.h"
#include "runtime/amf/Value.h"
#include "templates/QXGlobalFunction.h"

class QXUserInfo;
class QXTreeRankTemplate;
class QXTruthTreeTemplate;

// One entry of getLeavesData: a bonus kind's sum and where it is shown.
struct TruthTreeLeafData {
  std::int32_t value = 0;
  std::int32_t type = 0;
  std::string propertyName;
  std::int32_t index = 0;  // display position 0 to 9
};

class QXClassInfoManager {
 public:
  static constexpr const char* ADD_TREE_POINT_COMPLETE = "addTreePointComplete";

  QXClassInfoManager() = default;
  // The account record that holds the tree (the registry sets it once).
  void setAccount(QXUserInfo* account) { account_ = account; }

  void onRecvLoginInfo(const runtime::amf::Value& response);
  void truthTreeOpenLeaf(std::int32_t index) const;
  // The answer of ADD_TREE_POINT (registered by the login).
  void onAddTreePoint(const runtime::amf::Value& answer);

  std::int32_t treeLevel() const;
  bool leafOpened(std::int32_t i) const;
  // Leaf i (0 to 9) of the current level, or none.
  std::shared_ptr<QXTruthTreeTemplate> leaf(std::int32_t i) const;
  // The rank row of the current level; above the table's top the top row.
  std::shared_ptr<QXTreeRankTemplate> currentRank() const;
  // The rank row after the current level; at level 0 the first; none at the top.
  std::shared_ptr<QXTreeRankTemplate> nextRank() const;

  const QXTreeBonuses& getTruthTreeProperties() const;
  std::vector<TruthTreeLeafData> getLeavesData() const;
  bool canActiveTruthTree() const;

  std::optional<QXClassMemberInfo> getClassPlayerInfo(std::string_view id) const;
  // Appends the members of a zlib member block; false when it is refused.
  bool parseByteArray(std::string_view zlibBytes, QXClassBlockInfo& block) const;

  // A bonus in thousandths as shown: 9600 "9.6", with "%" for the kinds that carry it.
  static std::string valueText(std::int32_t type, std::int32_t value);
  // "-" for the princess cool-down kind, "+" for the others.
  static std::string_view signOf(std::int32_t type);
  // The display position of a kind (0 to 9), -1 outside 1 to 10.
  static std::int32_t displayPosition(std::int32_t type);

  QXUserClassInfo classInfo;

 private:
  // Takes a tree value into the account record; true when it rose from a known level.
  bool takeTree(const runtime::amf::Value& bytes);
  static void openRankUp();

  QXUserInfo* account_ = nullptr;
  QXFunctionScope bus_;
  bool answering_ = false;
  struct Cached {
    std::int32_t level = 0;
    std::vector<bool> flags;
    QXTreeBonuses sums{};
  };
  mutable std::optional<Cached> cached_;
};
