#pragma once
// The dev server's item answers from the account state (the login's
// "items", "equipments", "princess", "warriors" and the account's counters),
// so that a second login shows what the player did: soul merge (20092),
// three souls of a kind into one of the next quality; item use (20099) by
// the card's kind: experience up to the crystal ceiling, silver, energy,
// impression for every princess, or a held warrior's impression made full
// (answered as meetWarrior); sale (20101) of a whole stack, or of one piece
// (type 105) that nobody wears; warrior-fragment merge (20180), the
// preference's threshold into a warrior card of its quality; gift-card merge
// (20210), four cards and the silver into one card of the next row; card
// decompose (20223), warrior cards into warrior pieces. A count above what
// the state holds, a count below 1 or a row the content lacks is refused.
// The amounts follow the content's formulas ("magic_card_exp",
// "present_compost_silver", "warrior_split").
#include <cstdint>
#include <memory>

#include "tools/devserver/HandlerTable.h"
#include "tools/devserver/Items.h"

namespace itemuse {

std::int32_t cardExp(std::int32_t manorLv, std::int32_t effectValue);
std::int32_t giftMergeSilver(std::int32_t quality, std::int32_t merges);
std::int32_t warriorSplit(std::int32_t quality);

void addHandlers(HandlerTable& table, std::shared_ptr<const items::ItemBook> book);

// Dev server only: shown as the error's number.
constexpr std::int32_t COUNT_NOT_HELD = 2811;
constexpr std::int32_t NOT_USABLE = 2812;
constexpr std::int32_t AT_CEILING = 2813;
constexpr std::int32_t SILVER_SHORT = 2814;
constexpr std::int32_t NO_NEXT = 2815;
constexpr std::int32_t WORN = 2816;

}  // namespace itemuse
