#pragma once
// The spawn cursor of one born row of a started wave: the wave it was
// started for, the row, its resolved monster list and the next entry to
// spawn. Plain data of the scene's spawner; a cursor is made only for a row
// with at least one monster.
#include <cstdint>
#include <memory>
#include <utility>

#include "templates/QXMonsterTemplate.h"
#include "templates/QXTollgateMonsterTemplate.h"

class QXBornMonsterPara {
 public:
  QXBornMonsterPara(std::int32_t batch, std::shared_ptr<QXTollgateMonsterTemplate> row)
      : batch_(batch), monsterBornTemplate_(std::move(row)), monsterTemplates_(monsterBornTemplate_->getMonsterTemplates()) {}

  std::int32_t getBatch() const { return batch_; }
  // The entry at the cursor, which then moves on; null once finished.
  std::shared_ptr<QXMonsterTemplate> getMonsterTemplate() {
    if (bronedFinish()) return nullptr;
    return monsterTemplates_[static_cast<std::size_t>(index_++)];
  }
  const std::shared_ptr<QXTollgateMonsterTemplate>& getMonsterBornTemplate() const { return monsterBornTemplate_; }
  std::int32_t getIntervalTime() const { return monsterBornTemplate_->interval_time; }
  std::int32_t monsterCount() const { return static_cast<std::int32_t>(monsterTemplates_.size()); }
  std::int32_t index() const { return index_; }
  bool bronedFinish() const { return index_ >= monsterCount(); }

 private:
  std::int32_t batch_;
  std::int32_t index_ = 0;
  std::shared_ptr<QXTollgateMonsterTemplate> monsterBornTemplate_;
  QXTollgateMonsterTemplate::MonsterList monsterTemplates_;
};
