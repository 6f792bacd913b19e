#pragma once
// The gold-spend prompt settings: one row per listed spend kind with a check
// mark, toggled one by one or all at once; nothing is stored until
// "btn_confirm", which writes every listed kind's choice to the local cache
// and closes the screen. "btn_close" closes without storing.
#include <array>
#include <memory>
#include <string_view>

#include "enum/GoldConsumptionType.h"
#include "ui/ConsumTipList.h"
#include "ui/QXBaseComponent.h"

class ConsumTipComponent : public QXBaseComponent {
 public:
  using G = GoldConsumptionType;
  // The listed kinds, in the order of the rows.
  static constexpr std::array<std::string_view, 40> KINDS = {
      G::IMPOSE_COOLTIME,     G::ENFORCE_IMPOSE,       G::FIGHT_COOLTIME,     G::ENERGY_COST,
      G::ACCE_COOLTIME,       G::MERGE_LOOT,           G::PRINCESS_DOWN_LVL,  G::REFRESH_RANDOM_TOLLGATE,
      G::REFRESH_FEST_TOLLGATE, G::TREASURE_GET,       G::BUY_TEAM_NUM,       G::BUY_VOW_GOLD,
      G::BUY_BLESS_MAGIC,     G::ADD_EXP_POOL_LMT,     G::MAKEUP_EXP_FULL,    G::BUY_TRIAL_COUNT,
      G::OPEN_TALENT_RACK,    G::REFRESH_TALENT_SKILL, G::BUG_CLOTHES,        G::AD_LOOT_CLEANUP,
      G::SEND_WORLD_MSG,      G::BUY_OLYMPIC_GOODS,    G::WORLD_SHARE_REPLAY, G::SENT_FLOWER_PRESENT,
      G::GOLD_TRAIN_WARRIOR,  G::PRINCESS_SKILL_CD,    G::ADD_DEFIER_COUNT,   G::CLEAR_COOL_TIME,
      G::BUY_WARRIOR_SOLT,    G::BUY_DOUBLE_ITEM,      G::REFRESH_POTENTIAL,  G::ADD_TRAIN_SLOT_COUNT,
      G::SUMMON_WARRIOR,      G::WARRIOR_RENAME,       G::ADD_RANDOM_COUNT,   G::WARRIOR_GOLD_GIFT,
      G::CREATE_SOCIATY,      G::ATTORN_LEADER,        G::KICK_MEMBER,        G::ACCEPT_SOCIATY};

  ConsumTipComponent();

  // The rows as shown (copies of the kinds' prompt objects).
  const std::shared_ptr<QXTileList::Entries>& workingList() const { return working_; }
  ConsumTipList* list() const { return list_.get(); }

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void setAll(bool notPrompt);
  void toggle(const runtime::amf::Value& row);
  void store();

  std::shared_ptr<QXTileList::Entries> working_ = std::make_shared<QXTileList::Entries>();
  std::unique_ptr<ConsumTipList> list_;
};
