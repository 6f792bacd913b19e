/*
 * Adds up what a truth tree gives its player at a level. Two indexes map a level to its leaves and
 * to its rank, and the list builders stack those into TreeNodeProperty lists.
 * getUserTreeAddProperties reads the level and leaf flags from the blob, joins three such lists
 * and sums them by type. A level without a row adds nothing, so a gap does not stop a walk.
 */
#include "templates/QXGlobalFunction.h"
#include "templates/StaticDataIndexes.h"

namespace QXGlobalFunction {
namespace {

void append(std::vector<TreeNodeProperty>& to, std::vector<TreeNodeProperty> from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

std::vector<std::shared_ptr<QXTruthTreeTemplate>> getTruthTreeLeavesByLvl(std::int32_t level) {
  const auto& byLvl = StaticDataIndexes::current().leavesByLvl();
  const auto found = byLvl.find(level);
  return found != byLvl.end() ? found->second : std::vector<std::shared_ptr<QXTruthTreeTemplate>>{};
}

std::shared_ptr<QXTreeRankTemplate> getTreeRankByLvl(std::int32_t level) {
  const auto& byLvl = StaticDataIndexes::current().rankByLvl();
  const auto found = byLvl.find(level);
  return found != byLvl.end() ? found->second : nullptr;
}

std::vector<TreeNodeProperty> getTreeRankPropertyListByLvl(std::int32_t level) {
  std::vector<TreeNodeProperty> properties;
  // Ranks accumulate: the given level and each one below it count. A level of 0 or less gives an
  // empty list.
  for (std::int32_t l = level; l >= 1; --l)
    if (const auto rank = getTreeRankByLvl(l)) append(properties, rank->nodeProperties());
  return properties;
}

std::vector<TreeNodeProperty> getTreeLeavesProperties(std::int32_t level) {
  std::vector<TreeNodeProperty> properties;
  for (const auto& leaf : getTruthTreeLeavesByLvl(level)) {
    // Caps what one level can add; leaves beyond the limit are ignored in the order the index
    // holds them.
    if (properties.size() >= static_cast<std::size_t>(QXGlobaldef::MAX_TRUTH_TREE_LEAVES)) break;
    properties.push_back(leaf->nodeProperty());
  }
  return properties;
}

std::vector<TreeNodeProperty> getLeafListProperties(std::int32_t level) {
  std::vector<TreeNodeProperty> properties;
  for (std::int32_t l = level; l >= 1; --l) append(properties, getTreeLeavesProperties(l));
  return properties;
}

std::vector<TreeNodeProperty> getOpenLeafProperties(std::int32_t level, const std::vector<bool>& flags) {
  std::vector<TreeNodeProperty> properties;
  const auto leaves = getTruthTreeLeavesByLvl(level);
  // Walks the flags, not the leaves, so the result follows leaf index. A flag missing from a short
  // list counts as closed, and the first leaf with a matching index is the one used.
  for (std::int32_t i = 0; i < QXGlobaldef::MAX_TRUTH_TREE_LEAVES; ++i) {
    if (static_cast<std::size_t>(i) >= flags.size() || !flags[static_cast<std::size_t>(i)]) continue;
    for (const auto& leaf : leaves)
      if (leaf->index == i) {
        properties.push_back(leaf->nodeProperty());
        break;
      }
  }
  return properties;
}

QXTreeBonuses getUserTreeAddProperties(QXByteBlob& blob) {
  std::int32_t level = 0;
  std::vector<bool> flags;
  // An empty blob leaves level 0 and no flags, so all bonuses come out as 0.
  if (blob.bytesAvailable() > 0) {
    blob.require(3, "getUserTreeAddProperties");
    level = blob.readByte();
    const std::uint8_t high = blob.readUnsignedByte();
    const std::uint8_t low = blob.readUnsignedByte();
    const unsigned bits = (static_cast<unsigned>(high) << 8) | low;
    // The highest bit becomes flag 0: bytes 0x80 and 0x01 join to 0x8001, which opens leaves 0 and
    // 15.
    for (int k = 15; k >= 0; --k) flags.push_back(((bits >> k) & 1u) != 0);
  }
  blob.setPosition(0);

  std::vector<TreeNodeProperty> properties = getTreeRankPropertyListByLvl(level);
  // Lower levels count in full, while the current level counts only its flagged leaves. At level 3
  // that is ranks 3 to 1, all leaves of levels 2 and 1, and the open leaves of level 3. Passing
  // level here would count those open leaves twice.
  append(properties, getLeafListProperties(level - 1));
  append(properties, getOpenLeafProperties(level, flags));
  QXTreeBonuses bonuses{};
  // The range test keeps the index inside the array and entry 0 at zero. Values of one type add
  // up: 5 and 3 of type 2 give 8.
  for (const TreeNodeProperty& p : properties)
    if (p.type >= 1 && p.type <= 10) bonuses[static_cast<std::size_t>(p.type)] += p.value;
  return bonuses;
}

}  // namespace QXGlobalFunction
