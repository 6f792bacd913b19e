/*
 * Requests, caches and announces the server rankings by type. sendShowRankInfo asks only while
 * listOf has nothing for the type; onShowRankPanel turns the reply into rows, stores them with the
 * player's place, executes the update key where due and opens the screen if it is not marked open.
 * clearPersionRankData drops both the lists and that mark, which lets the next request go out
 * again. The live instance is found through a slot of the current context.
 */
#include "features/adventure/QXRankingListManager.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/IGameUi.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXTemplateDataManager.h"

using runtime::amf::Value;

namespace {

// Points to the context's manager without owning it.
struct ManagerSlot {
  QXRankingListManager* manager = nullptr;
};

const char kShowRankPanel = 0;
// listOf returns a reference, so its empty answer needs an object that outlives the call.
const std::optional<QXRankingListManager::List> kNone;

// The two type-specific fields keep their defaults in rows of other types: an empty progress text
// and 0 wins.
QXRankingListInfo rowOf(const Value& e, std::int32_t type) {
  QXRankingListInfo row;
  row.ranking = e["rank"].toInt();
  row.userName = e["userName"].toText();
  row.userId = e["userId"].toText();
  row.userLvl = e["manorLvl"].toInt();
  row.fightcapacity = e["fightingCapacity"].toInt();
  if (type == QXGlobaldef::RANK_TYPE_TOLLGATE)
    row.tollgateProgress = QXRankingListManager::progressText(e["tollgateProgress"].toInt());
  if (type == QXGlobaldef::RANK_TYPE_CONTINUE_WIN) row.continueWin = e["continuousWin"].toInt();
  return row;
}

}  // namespace

QXRankingListManager::QXRankingListManager() {
  QXContext::current().slot<ManagerSlot>().manager = this;
  bus_.registerFunction(std::to_string(QXDownwardProtocol::SHOW_RANK_PANEL), QXFunctionId{this, &kShowRankPanel},
                        [this](const QXFunctionArgs& args) { onShowRankPanel(args.get<Value>(0)); });
}

QXRankingListManager::~QXRankingListManager() {
  // Clears the slot only if it still points here, since a manager built later in the same context
  // takes it over.
  if (ManagerSlot* slot = QXContext::current().findSlot<ManagerSlot>(); slot != nullptr && slot->manager == this)
    slot->manager = nullptr;
}

QXRankingListManager* QXRankingListManager::current() {
  ManagerSlot* slot = QXContext::current().findSlot<ManagerSlot>();
  return slot ? slot->manager : nullptr;
}

const std::optional<QXRankingListManager::List>& QXRankingListManager::listOf(std::int32_t type) const {
  switch (type) {
    case QXGlobaldef::RANK_TYPE_LEVLE: return levelRankingList;
    case QXGlobaldef::RANK_TYPE_TOLLGATE: return adventrueRankingList;
    case QXGlobaldef::RANK_TYPE_CONTINUE_WIN: return winRankingList;
    default: return kNone;
  }
}

std::int32_t QXRankingListManager::myRankOf(std::int32_t type) const {
  switch (type) {
    case QXGlobaldef::RANK_TYPE_LEVLE: return myLevelRank;
    case QXGlobaldef::RANK_TYPE_TOLLGATE: return myAdventureRank;
    case QXGlobaldef::RANK_TYPE_CONTINUE_WIN: return myContinueWinRank;
    default: return 0;
  }
}

void QXRankingListManager::sendShowRankInfo(std::int32_t type) {
  // An empty list still counts as cached: the test is whether a reply stored a list, not whether
  // that list has rows.
  if (listOf(type)) return;
  BattlePanelRequests::send(QXUpwardProtocol::SHOW_RANK_PANEL, Value::object({{"type", Value(type)}}));
}

void QXRankingListManager::onShowRankPanel(const Value& reply) {
  const std::int32_t type = reply["type"].toInt();
  const std::int32_t myRank = reply["myRank"].toInt();
  const Value& rows = reply["rankArr"];
  // A reply without rows changes neither the lists nor the places, yet it can still open the
  // screen below.
  if (!rows.isNullish()) {
    List list;
    for (std::size_t i = 0; i < rows.size(); ++i) list.push_back(rowOf(rows.at(i), type));
    runtime::trace(runtime::LogLevel::Info, "[ui]ranking type " + std::to_string(type) + " rows " +
                                                std::to_string(list.size()) + ", mine " + std::to_string(myRank));
    switch (type) {
      case QXGlobaldef::RANK_TYPE_LEVLE:
        myLevelRank = myRank;
        levelRankingList = std::move(list);
        break;
      case QXGlobaldef::RANK_TYPE_TOLLGATE:
        myAdventureRank = myRank;
        adventrueRankingList = std::move(list);
        break;
      case QXGlobaldef::RANK_TYPE_CONTINUE_WIN:
        myContinueWinRank = myRank;
        winRankingList = std::move(list);
        break;
      // Rows of an unknown type are dropped here, though the update key is still executed for
      // them.
      default: break;
    }
    if (type != QXGlobaldef::RANK_TYPE_LEVLE) QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_RANK_INFO);
  }
  if (!isOpenRankPanel) {
    // The mark stays set until clearPersionRankData, so later replies do not open the panel again.
    isOpenRankPanel = true;
    QXCoreServices::ui().openComponent(ComponentType::COMPONENT_RANKING_LIST, "QXRankingListPanel",
                                       Value::array({Value(0)}), true, "popup");
  }
}

// The player's places are not reset; each keeps its old value until a reply with rows arrives for
// its type.
void QXRankingListManager::clearPersionRankData() {
  levelRankingList.reset();
  adventrueRankingList.reset();
  winRankingList.reset();
  isOpenRankPanel = false;
}

std::string QXRankingListManager::progressText(std::int32_t tollgateId) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto tollgate = registry && registry->tollgateLoader ? registry->tollgateLoader->getValue(tollgateId) : nullptr;
  if (!tollgate) return "0";
  // A missing chapter or chapter name only leaves the front part empty; the tollgate's own name is
  // still shown.
  const auto chapter = registry->chapterLoader ? registry->chapterLoader->getValue(tollgate->chapter_id) : nullptr;
  std::string text = chapter && chapter->name ? *chapter->name : std::string();
  const std::string name = tollgate->name.value_or("");
  static constexpr std::string_view kChapterMark = "章";
  const auto mark = name.find(kChapterMark);
  // find gives a byte offset, so the cut skips the mark's full length in bytes rather than one
  // char. A tollgate "第1章森林" in a chapter "冒险" reads "冒险森林"; a name without the mark is appended
  // whole.
  text += mark == std::string::npos ? name : name.substr(mark + kChapterMark.size());
  return text;
}
