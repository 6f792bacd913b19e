#pragma once
// Awards as the player sees them. A gift row becomes a list of award items in
// a fixed order of fourteen kinds; award bars show such a list in their
// numbered slots; reward cards are parsed, found and announced as fading
// notices; wish-pool award rows are shown in list rows with the wish points.
// Static and stateless: every call works on what it is given and the tables.
//
// Skins: an award bar's children are its slots "mc_award_<i>", each holding
// "loader_award_icon", "txt_award_name" and "txt_award_times"; a wish-pool
// list's children are its rows "mc_list_item_<i>" with "mc_loader",
// "txt_award_name" and "txt_num". A slot or child that is missing is logged
// and skipped. An id that its table lacks gives no item (the others stay).
//
//   auto items = QXAwardUtil::showMCAwardBar(bar, gift);   // bar filled, items returned
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/amf/Value.h"
#include "runtime/display/Group.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXPoolVowAwardTemplate.h"
#include "templates/QXRewardCardInfo.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "ui/QXAwardItem.h"

namespace runtime::display {
class TextBox;
}

class QXAwardUtil {
 public:
  using Group = runtime::display::Group;

  // What an award bar shows of one warehouse stack of preference items: the
  // preference row it holds and how many (the warehouse's own records belong
  // to the item feature, above this layer).
  struct PreferenceStack {
    std::shared_ptr<QXWarriorPreferTemplate> row;
    std::int32_t num = 0;
  };

  // The award items of a gift row in kind order: Gold, Silver, Loot,
  // Preference, Energy, Soul, Sundry, CrystalExp, WishGoldenCount,
  // WishSilveryCount, Honour, Flower, Equip, Piece. Silver of a row whose
  // is_silver_change is 1 comes from the formula "prize_silver".
  static std::vector<QXAwardItem> getAwardContent(const QXGiftTemplate& gift);

  // Fills the bar's slots (a slot without an item is hidden) and returns the
  // whole list; null (the bar untouched) for a null row.
  static std::optional<std::vector<QXAwardItem>> showMCAwardBar(Group* bar, const QXGiftTemplate* gift);
  // Every slot's children stop taking input and its picture holder empties.
  static void removeMCAwardBar(Group* bar);
  // The awards of several gifts (and an optional preference stack) with equal
  // awards merged into one, shown in the bar. Awards of every kind are kept:
  // the trip-event names come first in their order, then the other awards in
  // the order they first appear.
  static std::vector<QXAwardItem> showMCAwardWithGifts(Group* bar, const std::vector<std::int32_t>& giftIds,
                                                       const PreferenceStack* stack = nullptr);

  // Fills a wish-pool award list with the rows and the player's wish points.
  static void showMCAwardWithVow(Group* list, const std::vector<std::shared_ptr<QXPoolVowAwardTemplate>>* rows);
  // The display record of every row, in order; null for null rows.
  static std::optional<std::vector<QXPoolAwardData>> showVowAwardToolTips(
      const std::vector<std::shared_ptr<QXPoolVowAwardTemplate>>* rows);

  static QXRewardCardInfo parseCard(const runtime::amf::Value& object);
  static std::vector<QXRewardCardInfo> parseCards(const runtime::amf::Value& array);
  // The first card of that id, or null.
  static const QXRewardCardInfo* getCardInfoById(std::int32_t id, const std::vector<QXRewardCardInfo>& cards);
  // Announces the card as a picture notice; kinds without a notice (manor
  // experience, inn) and cards whose row is missing announce nothing.
  static void setRewardInfo(const QXRewardCardInfo& card);
  // Fills a name field, a picture holder and a count field from a card.
  static void showCardsInfo(const QXRewardCardInfo& card, runtime::display::TextBox* nameField, Group* holder,
                            runtime::display::TextBox* countField);
  // The tooltip of a card: a text tip that follows the pointer for amounts,
  // the loot's or the preference's tip for those kinds, nothing otherwise.
  static void showCardsTips(const QXRewardCardInfo& card);

  // Key of a slot's data property (the QXAwardItem shown in it).
  static constexpr const char* SLOT_DATA = "data";
};
