/*
 * Keeps honour points in its own class record and the truth tree on the account record, and
 * derives ranks, leaves and bonus sums from them. Login and the answer to an opened leaf both pass
 * the tree through takeTree, which decodes it, stores it and drops the cached sums, so readers
 * afterwards compute from the new level and flags. The login must come first, because it registers
 * the answer handler. Member blocks are decoded and searched here too, apart from the tree.
 */
#include "features/adventure/QXClassInfoManager.h"

#include <algorithm>
#include <array>

#include "battle/module/BattlePanelRequests.h"
#include "battle/objects/RecordRevision.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/adventure/KnightBlobs.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTreeRankTemplate.h"
#include "templates/QXTruthTreeTemplate.h"

using runtime::amf::Value;

namespace {
// Its address, paired with this, identifies the handler on the bus; the value is not read.
const char kAddTreePoint = 0;

// Kinds in the order they are shown.
constexpr std::array<std::int32_t, 10> kShownOrder = {8, 2, 3, 7, 4, 1, 5, 6, 9, 10};

// Borrows the bytes without copying, so the view must not outlive the Value that holds them.
std::string_view asText(const runtime::amf::Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

void QXClassInfoManager::onRecvLoginInfo(const Value& response) {
  classInfo.today = response["today"].toInt();
  classInfo.honourPoint = response["honourPoint"].toInt();
  if (account_) account_->truthTreeLvl = 0;  // a login's tree is taken silently
  takeTree(response["truthOfTree"]);
  runtime::trace(runtime::LogLevel::Info, "[QXClassInfoManager.onRecvLoginInfo]honour " +
                                              std::to_string(classInfo.honourPoint) + " tree level " +
                                              std::to_string(treeLevel()));
  // A repeated login refreshes the data above but must not register the handler a second time.
  if (answering_) return;
  answering_ = true;
  bus_.registerFunction(std::to_string(QXDownwardProtocol::ADD_TREE_POINT), QXFunctionId{this, &kAddTreePoint},
                        [this](const QXFunctionArgs& args) { onAddTreePoint(args.get<Value>(0)); });
}

void QXClassInfoManager::truthTreeOpenLeaf(std::int32_t index) const {
  runtime::trace(runtime::LogLevel::Info, "[QXClassInfoManager.truthTreeOpenLeaf]" + std::to_string(index));
  BattlePanelRequests::send(QXUpwardProtocol::ADD_TREE_POINT, Value::object({{"index", index}}));
}

void QXClassInfoManager::onAddTreePoint(const Value& answer) {
  // With another result code, honour and tree stay as they were and ADD_TREE_POINT_COMPLETE is not
  // executed.
  if (answer["result"].toInt() != 888) return;
  classInfo.honourPoint = answer["honourPoint"].toInt();
  const bool rose = takeTree(answer["truthOfTree"]);
  runtime::trace(runtime::LogLevel::Info, "[QXClassInfoManager.onAddTreePoint]honour " +
                                              std::to_string(classInfo.honourPoint) + " tree level " +
                                              std::to_string(treeLevel()) + (rose ? " rank up" : ""));
  // Honour and tree are already stored here, so the popup, the power display and the listeners run
  // after the new state is in place.
  if (rose) openRankUp();
  QXForceValuationSystem::showDeltaForceValue();
  QXFunctionManager::instance().executeFunction(ADD_TREE_POINT_COMPLETE);
}

bool QXClassInfoManager::takeTree(const Value& bytes) {
  if (account_ == nullptr) return false;
  const auto tree = KnightBlobs::readTree(bytes.isByteArray() ? asText(bytes.bytes()) : std::string_view());
  // Checked before the first write, so a refused value can't leave level and flags from different
  // trees.
  if (!tree) {
    runtime::trace(runtime::LogLevel::Warn, "[QXClassInfoManager]tree value refused: not whole records");
    return false;
  }
  const std::int32_t before = account_->truthTreeLvl;
  account_->truthTreeLeaves = tree->flags;
  account_->truthTreeLvl = tree->level;
  cached_.reset();
  RecordRevision::touchCurrent();
  // From 4 to 5 is a rise; from 0 to 5 is not, since 0 means no earlier level was known; 5 to 5
  // with one more leaf open isn't either.
  return before != 0 && tree->level > before;
}

void QXClassInfoManager::openRankUp() {
  HudMenu::openScreen(ComponentType::COMPONENT_TRUTH_TREE_LVLUP, "QXTruthTreeLvlUpComponent");
}

std::int32_t QXClassInfoManager::treeLevel() const { return account_ ? account_->truthTreeLvl : 0; }

bool QXClassInfoManager::leafOpened(std::int32_t i) const {
  if (account_ == nullptr || i < 0) return false;
  const auto& flags = account_->truthTreeLeaves;
  // Flags may be fewer than the leaves asked about; a leaf beyond them counts as closed.
  return static_cast<std::size_t>(i) < flags.size() && flags[static_cast<std::size_t>(i)];
}

std::shared_ptr<QXTruthTreeTemplate> QXClassInfoManager::leaf(std::int32_t i) const {
  const auto leaves = QXGlobalFunction::getTruthTreeLeavesByLvl(treeLevel());
  // An index past the leaves of this level gives null, so callers must test the result.
  return i >= 0 && static_cast<std::size_t>(i) < leaves.size() ? leaves[static_cast<std::size_t>(i)] : nullptr;
}

std::shared_ptr<QXTreeRankTemplate> QXClassInfoManager::currentRank() const {
  const std::int32_t level = treeLevel();
  if (level <= 0) return nullptr;
  if (auto row = QXGlobalFunction::getTreeRankByLvl(level)) return row;
  // Above the table's top: shown as the top rank.
  const auto* registry = QXTemplateDataManager::instance();
  // Picks the highest row below the level, whatever order the loader returns. If the rows ended at
  // 10, level 12 would show row 10.
  std::shared_ptr<QXTreeRankTemplate> top;
  if (registry && registry->truthTreeRankLoader)
    for (const auto& row : registry->truthTreeRankLoader->getValues())
      if (row->lvl < level && (!top || row->lvl > top->lvl)) top = row;
  return top;
}

std::shared_ptr<QXTreeRankTemplate> QXClassInfoManager::nextRank() const {
  return QXGlobalFunction::getTreeRankByLvl(std::max(treeLevel(), 0) + 1);
}

// The reference points into the cache: it holds until a tree is taken or a call finds level or
// flags changed, so copy the sums to keep them longer.
const QXTreeBonuses& QXClassInfoManager::getTruthTreeProperties() const {
  const std::int32_t level = treeLevel();
  static const std::vector<bool> kNone;
  const std::vector<bool>& flags = account_ ? account_->truthTreeLeaves : kNone;
  // Comparing the flags as well as the level also catches a change made directly on the account
  // record, which does not pass through takeTree.
  if (cached_ && cached_->level == level && cached_->flags == flags) return cached_->sums;
  std::vector<TreeNodeProperty> all = QXGlobalFunction::getTreeRankPropertyListByLvl(level);
  const auto lower = QXGlobalFunction::getLeafListProperties(level - 1);
  const auto opened = QXGlobalFunction::getOpenLeafProperties(level, flags);
  all.insert(all.end(), lower.begin(), lower.end());
  all.insert(all.end(), opened.begin(), opened.end());
  // The bonus type is the index into the sums, so slot 0 stays unused and types outside 1 to 10
  // are dropped. Rank, lower-level and opened-leaf values of one type add up in one slot.
  Cached fresh{level, flags, {}};
  for (const TreeNodeProperty& p : all)
    if (p.type >= 1 && p.type <= 10) fresh.sums[static_cast<std::size_t>(p.type)] += p.value;
  cached_ = std::move(fresh);
  return cached_->sums;
}

std::vector<TruthTreeLeafData> QXClassInfoManager::getLeavesData() const {
  const QXTreeBonuses& sums = getTruthTreeProperties();
  const auto names = QXTruthTreeTemplate::nodeProperties();
  std::vector<TruthTreeLeafData> list;
  // Sums are indexed from 1 but names from 0. The list stays in type order and the display place
  // travels in the entry: type 8 gets 0, type 1 gets 5.
  for (std::int32_t type = 1; type <= 10; ++type) {
    const auto& name = names[static_cast<std::size_t>(type - 1)].propertyName;
    list.push_back({sums[static_cast<std::size_t>(type)], type, name.value_or(""), displayPosition(type)});
  }
  return list;
}

bool QXClassInfoManager::canActiveTruthTree() const {
  for (std::int32_t i = 0; i < QXGlobaldef::MAX_TRUTH_TREE_LEAVES; ++i) {
    const auto row = leaf(i);
    // Honour equal to the price is enough. An index without a leaf row is skipped, so a level with
    // no leaves gives false.
    if (row && !leafOpened(i) && row->honour_point <= classInfo.honourPoint) return true;
  }
  return false;
}

std::optional<QXClassMemberInfo> QXClassInfoManager::getClassPlayerInfo(std::string_view id) const {
  std::optional<QXClassMemberInfo> found;
  for (const auto& block : classInfo.blockList)
    for (const auto& member : block->blockData)
      if (KnightBlobs::sameId(member.id, id)) {
        // The break leaves just this block. Within a block the first match counts, while a match
        // in a later block replaces it.
        found = member;
        break;
      }
  return found;
}

bool QXClassInfoManager::parseByteArray(std::string_view zlibBytes, QXClassBlockInfo& block) const {
  const auto members = KnightBlobs::readMemberBlock(zlibBytes);
  // The whole blob is decoded before the block is touched, so a refusal adds no members. Success
  // appends, so decoding the same blob twice into one block would double them.
  if (!members) {
    runtime::trace(runtime::LogLevel::Warn, "[QXClassInfoManager.parseByteArray]member block refused");
    return false;
  }
  for (const auto& m : *members) {
    QXClassMemberInfo member;
    member.id = KnightBlobs::platformId(m.hexId);
    member.rank = m.rank;
    member.lvl = m.lvl;
    member.score = m.score;
    member.fightCapacity = m.fightCapacity;
    block.blockData.push_back(std::move(member));
  }
  return true;
}

std::string QXClassInfoManager::valueText(std::int32_t type, std::int32_t value) {
  // Types 2, 3 and 8 are plain amounts: 500 reads "0.5" for type 2 and "0.5%" for type 4.
  const bool percent = type == 1 || type == 4 || type == 5 || type == 6 || type == 7 || type == 9 || type == 10;
  return runtime::numberToText(static_cast<double>(value) / 1000.0) + (percent ? "%" : "");
}

std::string_view QXClassInfoManager::signOf(std::int32_t type) { return type == 6 ? "-" : "+"; }

std::int32_t QXClassInfoManager::displayPosition(std::int32_t type) {
  const auto at = std::find(kShownOrder.begin(), kShownOrder.end(), type);
  return at == kShownOrder.end() ? -1 : static_cast<std::int32_t>(at - kShownOrder.begin());
}
