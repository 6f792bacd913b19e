#pragma once
// The paged list of warriors, princesses and daily tasks (a QXTileList): it
// draws a row by the kind of its entry, the entry's class name
// "QXWarriorInfo", "QXPrincessInfo" or "QXDailyTaskInfo"; an entry of any
// other kind leaves the row as the skin draws it. Warrior entries name
// their record by user warrior id and carry "warriorTempId" for sorting;
// the row reads the record from the warrior manager when it draws.
// Moving the pointer off any part of the list hides the tooltip.
#include <cstdint>

#include "ui/QXTileList.h"

class QXWarriorInfo;
class QXWarriorInfoManager;

class QXCommonTileList : public QXTileList {
 public:
  static constexpr std::string_view WARRIOR = "QXWarriorInfo";
  static constexpr std::string_view PRINCESS = "QXPrincessInfo";
  static constexpr std::string_view DAILY_TASK = "QXDailyTaskInfo";

  QXCommonTileList(std::shared_ptr<runtime::display::Group> listClip, const QXWarriorInfoManager* warriors,
                   ClickFn clickCallBack = {}, PageFn pageCallBack = {});

  // The entry of a warrior record.
  static runtime::amf::Value warriorEntry(const QXWarriorInfo& warrior);
  static std::int32_t userWarriorIdOf(const runtime::amf::Value& entry);
  // The heart's fill: impression over threshold, at most 1; a threshold of 0 is full.
  static double heartFill(std::int32_t impression, std::int32_t threshold);

 protected:
  void createItemContent(const runtime::amf::Value& entry, runtime::display::Clip& item) override;

 private:
  void drawWarrior(const runtime::amf::Value& entry, runtime::display::Clip& item) const;
  static void drawPrincess(const runtime::amf::Value& entry, runtime::display::Clip& item);
  static void drawDailyTask(const runtime::amf::Value& entry, runtime::display::Clip& item);

  const QXWarriorInfoManager* warriors_;
};
