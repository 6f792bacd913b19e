#pragma once
// A scene on the fixture map with the local player "10001" and one battle
// warrior (user warrior 501 of warrior 10001), a warrior table (10001 costs
// 50, 10002 and 10003 are other warriors; the map's NPC warrior 3, cost 125,
// only when a case adds its row), and record formulas with plain results: a placement costs
// 100 + 10 x same_warrior_num, a star level L costs 10 x L to leave, and a
// sale refunds base_cost + kiss_num. Scroll messages are kept on a stage.
#include <memory>
#include <string>
#include <vector>

#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXSceneParams.h"
#include "runtime/display/Stage.h"
#include "templates/QXWarriorTemplate.h"
#include "tests/battle/SceneWavesFixture.h"
#include "ui/QXScrollMessage.h"

namespace battletest {

class ScenePlacementFixture : public SceneWavesFixture {
 protected:
  ScenePlacementFixture() {
    QXSession::localUserID() = "10001";
    QXScrollMessage::init(*stage_);
    setWarriorRows("");
    QXRecordFormula::setRunner([](std::string_view name, std::span<const formula::Arg> args) {
      auto arg = [&](std::string_view key) {
        for (const auto& a : args)
          if (a.key == key) return a.value;
        return 0.0;
      };
      if (name == "battle_energy_cost") return 100 + 10 * arg("same_warrior_num");
      if (name == "kiss_cost") return 10 * arg("kiss_num");
      if (name == "recycle_warrior_energy") return arg("base_cost") + arg("kiss_num");
      return 100.0;
    });
    warrior = record("10001", 10001, 501);
    params.battleWarriorInfos = records;
  }
  ~ScenePlacementFixture() override { QXRecordFormula::setRunner({}); }

  // The warrior table, with extra rows (the map's warrior 3 stands on 0_5 once its row is there).
  static void setWarriorRows(const std::string& extra) {
    QXTemplateDataManager::instance()->warriorLoader = std::make_shared<QXTextLoader<QXWarriorTemplate>>(
        tables::TableBytes{"warrior_id\tname\tskill_id\tcost\tquality\n"
                           "10001\tred\t0\t50\t1\n"
                           "10002\tblue\t0\t60\t3\n"
                           "10003\tgold\t0\t70\t5\n" +
                           extra},
        nullptr);
  }
  static constexpr const char* kNpcWarriorRow = "3\tguard\t0\t125\t2\n";

  // A battle warrior of the user, filed in the records.
  std::shared_ptr<QXBattleWarriorInfo> record(const std::string& user, int warriorId, int userWarriorId, int lvl = 1) {
    namespace amf = runtime::amf;
    auto info = QXBattleWarriorInfo::createBattleWarriorInfo(
        amf::Value::object({{"warriorId", amf::Value(warriorId)},
                            {"userWarriorId", amf::Value(userWarriorId)},
                            {"lvl", amf::Value(lvl)}}),
        amf::Value::array({}));
    records->add(user, info);
    return info;
  }

  QXGrid* cell(int row, int col) { return scene->battleMapData()->getGridAt(row, col).get(); }
  std::shared_ptr<QXGrid> sharedCell(int row, int col) { return scene->battleMapData()->getGridAt(row, col); }

  // An offline fight with a lot of energy, started and at tick 5.
  void startFight(int beginFood = 1000) {
    params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, beginFood)};
    build(600000);
    scene->playGame();
    runTo(5);
  }

  // The local warrior placed on the cell and joined (8 ticks later).
  std::shared_ptr<QXTower> place(int row, int col) {
    if (!scene->addTower(cell(row, col), warrior.get())) return nullptr;
    runTo(tick() + QXGlobaldef::OUT_LINE_DELAY_TICK);
    return cell(row, col)->tower;
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < QXScrollMessage::lineCount(); ++i) out.push_back(QXScrollMessage::lineAt(i)->text);
    return out;
  }

  std::shared_ptr<runtime::display::Stage> stage_ = runtime::display::Stage::make();
  std::shared_ptr<QXBattleWarriorInfoManager> records = std::make_shared<QXBattleWarriorInfoManager>();
  std::shared_ptr<QXBattleWarriorInfo> warrior;
};

}  // namespace battletest
