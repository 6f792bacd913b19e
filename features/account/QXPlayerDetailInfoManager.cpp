/*
 * Stores player cards by player id from two sources: the detail answer, which then executes a bus
 * key, and the clearer lists of tollgates. A clearer's card is shared by its list and the id map.
 * A later card with the same id replaces the one in the map, while a stored list keeps the card it
 * was built with.
 */
#include "features/account/QXPlayerDetailInfoManager.h"

#include <algorithm>

#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "launcher/QXLoadConfig.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/Log.h"

using runtime::amf::Value;

namespace {
const char kDetail = 0;

// Dots and slashes are refused, so a part like ".." cannot lead the address to another folder.
bool plainName(std::string_view part) {
  return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}
}  // namespace

QXPlayerDetailInfoManager::QXPlayerDetailInfoManager() {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::PLAYER_DETAIL_INFO), QXFunctionId{this, &kDetail},
                        [this](const QXFunctionArgs& args) { onRecvPlayerDetailInfo(args.get<Value>(0)); });
}

void QXPlayerDetailInfoManager::onRecvPlayerDetailInfo(const Value& body) {
  addPlayerDetailInfo(QXPlayerDetailInfo::create(body));
  // Executed even when the answer held no card, so a listener can still find null or an older
  // card.
  QXFunctionManager::instance().executeFunction(PLAYER_DETAIL_INFO);
}

void QXPlayerDetailInfoManager::addPlayerDetailInfo(std::shared_ptr<QXPlayerDetailInfo> card) {
  if (!card) {
    runtime::trace(runtime::LogLevel::Warn, "[QXPlayerDetailInfoManager.addPlayerDetailInfo]no card");
    return;
  }
  const std::string id = card->playerID;
  cards_[id] = std::move(card);
}

std::shared_ptr<QXPlayerDetailInfo> QXPlayerDetailInfoManager::getPlayerDetailInfo(std::string_view playerId) const {
  const auto it = cards_.find(playerId);
  return it == cards_.end() ? nullptr : it->second;
}

// Turns the colons of a replay name into folders: "a1:b:c" gives the base followed by "a1/b/c".
// One part that is not plain refuses the whole name, and so does an empty part, as in "a::b", in a
// trailing colon or in an empty name. The base is joined as it stands, with no slash added.
std::optional<std::string> QXPlayerDetailInfoManager::replayAddress(std::string_view base, std::string_view replayName) {
  std::string path;
  std::size_t start = 0;
  while (true) {
    const std::size_t colon = replayName.find(':', start);
    const std::string_view part = replayName.substr(start, colon == std::string_view::npos ? colon : colon - start);
    if (!plainName(part)) return std::nullopt;
    path += part;
    if (colon == std::string_view::npos) break;
    path += '/';
    start = colon + 1;
  }
  return std::string(base) + path;
}

void QXPlayerDetailInfoManager::addTollgateClearancePlayerDetailInfoList(std::int32_t tollgateId, const Value& winnerLogs) {
  if (!winnerLogs.isArray() || winnerLogs.elements().empty()) {
    runtime::trace(runtime::LogLevel::Warn, "[QXPlayerDetailInfoManager]no clearers of tollgate " + std::to_string(tollgateId));
    // An empty answer leaves the list stored earlier for this tollgate in place.
    return;
  }
  const auto& config = QXSession::xmlConfig();
  const std::string base = config ? config->getConfigInfoByUrl(REPLAY_SERVER_KEY).text() : std::string();
  const std::string self = QXSession::localUserID().value_or("");
  std::vector<std::shared_ptr<QXPlayerDetailInfo>> list;
  for (const Value& object : winnerLogs.elements()) {
    auto card = QXPlayerDetailInfo::create(object);
    if (!card) {
      runtime::trace(runtime::LogLevel::Warn, "[QXPlayerDetailInfoManager]an absent clearer skipped");
      continue;
    }
    if (object.has("replayName")) card->replayURL = replayAddress(base, object["replayName"].toText());
    // The player's own card goes neither into the list nor into the id map.
    if (card->playerID == self) continue;
    list.push_back(card);
    addPlayerDetailInfo(card);
  }
  // Replaces the whole list. If the player was the only clearer, an empty list is stored, which
  // the getter returns as such and not as null.
  clearances_[tollgateId] = std::move(list);
}

// Null means that no list was stored. Otherwise the pointer leads to the stored list itself, whose
// content the next answer for the same tollgate replaces.
const std::vector<std::shared_ptr<QXPlayerDetailInfo>>* QXPlayerDetailInfoManager::getTollgateClearancePlayerDetailList(
    std::int32_t tollgateId) const {
  const auto it = clearances_.find(tollgateId);
  return it == clearances_.end() ? nullptr : &it->second;
}
