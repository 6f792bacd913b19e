#pragma once
// The summon screen ("componentSummonWarrior", skin "warriorSummon"): the
// drawable warriors' showcase, the player's summon tickets and the three
// summon levels with their ticket prices (formula "call_reel_num" {type}).
// Made, it asks for the ticket count (20211 {}); a level whose price is
// above the tickets held warns "giftCardCount" and sends nothing; otherwise
// it sends SUMMON_WARRIOR {type}. Every answer sets the count; a summon's
// answer hands its changed items to the warehouse and opens the reward popup
// with the cards drawn. Refusals leave everything as it was.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "ui/QXBaseComponent.h"

class QXItemInfoManager;
class QXSummonWarriorList;

class QXSummonWarriorComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view ID = "componentSummonWarrior";
  static constexpr std::string_view SKIN = "warriorSummon";

  explicit QXSummonWarriorComponent(QXItemInfoManager* items);
  ~QXSummonWarriorComponent() override;

  // The ticket price of a summon level (1 low, 2 middle, 3 high).
  static std::int32_t priceOf(std::int32_t level);
  std::int32_t ticketCount() const { return ticketCount_; }
  // A summon button: false when the tickets do not cover the price (warned, nothing sent).
  bool summon(std::int32_t level);
  const QXSummonWarriorList* showcase() const { return list_.get(); }

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void closeComponent() override;

 private:
  void onPanel(const runtime::amf::Value& answer);
  void onSummoned(const runtime::amf::Value& answer);
  void showCount();

  QXItemInfoManager* items_;
  std::int32_t ticketCount_ = 0;
  std::unique_ptr<QXSummonWarriorList> list_;
  QXFunctionScope keys_;
};
