/*
 * Hands out grow awards and builds the festival push from byte fields kept in the login as
 * {"$bytes": [...]}. A claim finds its row in the book, checks the manor level and the taken bit,
 * stores the new bit and then has the awards code grant the gift.
 */
#include "tools/devserver/Activities.h"

#include <vector>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"

namespace amf = runtime::amf;

namespace activities {

ActivityBook ActivityBook::fromContent(const std::filesystem::path& content) {
  ActivityBook book;
  // If an id appears twice in the table, the later row wins.
  for (const auto& row : contenttable::readTable(content / "rsc/settings/base_data/grow_award_info.txt"))
    book.grow[contenttable::number(row, "id")] = {contenttable::number(row, "need_lvl"),
                                                  contenttable::number(row, "gift_id")};
  return book;
}

namespace {

// A field that is absent or not in the $bytes form reads as no bytes, which claimGrow takes as
// nothing claimed yet.
std::vector<std::uint8_t> bytesOf(const nlohmann::json& field) {
  if (field.is_object() && field.contains("$bytes")) return field["$bytes"].get<std::vector<std::uint8_t>>();
  return {};
}

HandlerAnswer claimGrow(AccountState& state, const ActivityBook& book, const awards::AwardBook& gifts,
                        const amf::Value& request) {
  const std::int32_t id = request["id"].toInt();
  const auto row = book.grow.find(id);
  // The id < 1 test protects the unsigned index computed from id - 1 below.
  if (row == book.grow.end() || id < 1) return HandlerAnswer::refusal(NO_GROW_ROW, "no grow award " + std::to_string(id));
  if (state.getInt("manorLvl") < row->second.needLvl)
    return HandlerAnswer::refusal(GROW_LEVEL_SHORT, "the manor has not reached level " + std::to_string(row->second.needLvl));
  std::vector<std::uint8_t> flags = bytesOf(state.get("growAward"));
  const std::size_t index = static_cast<std::size_t>(id - 1);
  // The stored bytes may be shorter than the table needs; added bytes are zero, so their awards
  // count as not taken.
  if (flags.size() <= index / 8) flags.resize(index / 8 + 1, 0);
  // Id 10 has index 9, which is byte 1 with mask 0x40.
  const auto bit = static_cast<std::uint8_t>(0x80 >> (index % 8));
  if ((flags[index / 8] & bit) != 0) return HandlerAnswer::refusal(GROW_TAKEN, "grow award " + std::to_string(id) + " is taken");
  flags[index / 8] = static_cast<std::uint8_t>(flags[index / 8] | bit);
  // All refusals lie above this line, so a refused claim changes neither the flags nor the totals.
  state.set("growAward", nlohmann::json{{"$bytes", flags}});
  amf::Value body = awards::grantGift(state, gifts, row->second.giftId);
  body.set("id", id);
  body.set("growAward", amf::Value::byteArray(flags));
  return HandlerAnswer::answer(std::move(body));
}

}  // namespace

std::optional<amf::Value> festPush(const AccountState& state) {
  const nlohmann::json field = state.get("festInfo");
  // Checked here because bytesOf cannot tell a missing field from an empty one, and only the
  // missing one means no push.
  if (!field.is_object() || !field.contains("$bytes")) return std::nullopt;
  return amf::Value::object({{"result", 888}, {"festInfo", amf::Value::byteArray(bytesOf(field))}});
}

void addHandlers(HandlerTable& table, std::shared_ptr<const ActivityBook> book,
                 std::shared_ptr<const awards::AwardBook> gifts) {
  table[QXUpwardProtocol::GROW_AWARD] = [book, gifts](AccountState& state, const amf::Value& request) {
    return claimGrow(state, *book, *gifts, request);
  };
}

}  // namespace activities
