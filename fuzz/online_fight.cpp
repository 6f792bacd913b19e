// A running headless online fight fed what a lying server may send: each
// record of the input is a message kind, the frames to run after it, and an
// AMF3 body (operations, holds, server ticks, leaves, starts and match
// pushes). Bodies that do not decode are skipped, as the link drops them.
// Whatever comes, the fight must stay bounded: no more queued operations or
// towers than its caps, no energy below zero, and no crash or overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "battle/module/BattleSession.h"
#include "battle/module/OnlineFightStart.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneParams.h"
#include "battle/scene/UserOperation.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "data/QXTextLoader.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "runtime/amf/Amf3.h"
#include "runtime/assets/ClassSpace.h"
#include "security/QXRandomSeed.h"
#include "templates/QXGridTemplate.h"
#include "templates/QXMonsterTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXWarriorTemplate.h"

namespace {

namespace amf = runtime::amf;
using Down = QXDownwardProtocol;

// 6 x 6: two roads (starts 101 at 5_0 and 102 at 0_4, end at 3_5) and tower cells.
constexpr const char* kGrid =
    "row_col\tbaseType\tfunType\tnpcType\tnpcValue\n"
    "0_0\t100\t251\t\t\n0_1\t110\t4\t\t\n0_3\t120\t4\t\t\n0_4\t110\t102\t\t\n1_1\t110\t4\t\t\n1_4\t110\t1\t\t\n"
    "2_0\t311\t\t\t\n2_1\t110\t4\t\t\n2_2\t120\t4\t\t\n2_4\t110\t1\t\t\n3_3\t110\t1\t\t\n3_4\t110\t1\t\t\n"
    "3_5\t110\t3\t\t\n4_1\t120\t5\t\t\n4_2\t110\t256\t\t\n4_3\t110\t1\t\t\n5_0\t110\t101\t\t\n5_1\t110\t1\t\t\n"
    "5_2\t110\t1\t\t\n5_3\t110\t1\t\t\n";

// A record's first byte modulo the 15 entries picks the kind: byte 16 gives index 1,
// REMOVE_TOWER_SUCCEED. Adding, dropping or moving an entry changes what saved inputs mean, so an
// old input may no longer reach its case.
constexpr std::int32_t kKinds[] = {
    Down::CREATE_WARRIOR_SUCCEED, Down::REMOVE_TOWER_SUCCEED,   Down::TOWER_LVL_UP_SUCCEED,
    Down::USE_PRINCESS_SKILL_SUCCEED, Down::PLAYER_FIGHT_FOCUS, Down::IMMEDIATE_FIGHT_SUCCEED,
    Down::NEXT_BATCH,             Down::CREATE_OBSTACLE_SUCCESS, Down::REMOVE_OBSTACLE_SUCCEED,
    Down::TICK_TOO_QUICKLY,       Down::SYNCHRONIZED_TICK,       Down::USER_LEAVE_BATTLE,
    Down::MATCH_SUCCEED,          Down::START_FIGHT,             Down::CREATE_WARRIOR_FAILED,
};

// The warrior ids passed here, 10001 and 10002, are rows of the warriorLoader table filled below;
// keep the two in step when adding a fighter.
std::shared_ptr<QXBattleWarriorInfo> warrior(int warriorId, int userWarriorId) {
  return QXBattleWarriorInfo::createBattleWarriorInfo(
      amf::Value::object({{"warriorId", warriorId}, {"userWarriorId", userWarriorId}, {"lvl", 1}}),
      amf::Value::array({}));
}

// Unlike assert, this still aborts when NDEBUG is defined, so the caps are tested in every build.
void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

// Builds one whole fight, feeds it the input record by record, then takes it down. The fuzzer
// calls this many times in one process, so global state touched here, such as the session fields,
// the formula runner and the clip manager, has to be set anew or cleared in each call, or one
// input would change the outcome of the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
  runtime::assets::ClassSpace space;
  QXProxyTimerManager::init(loop);
  BitmapClipManager::init();
  QXCoreServices::installLoop(&loop);
  QXSession::fightLoaderContext() = &space;
  QXSession::localUserID() = "10001";
  QXSession::isInBattleModule() = true;
  loop.advance(40);

  QXTemplateDataManager::init();
  auto& tables = *QXTemplateDataManager::instance();
  tables.monsterLoader = std::make_shared<QXTextLoader<QXMonsterTemplate>>(
      tables::TableBytes{"monster_id\tname\tspeed\tbase_hp\tarmor_value\tassets_id\tlife_damage\n"
                         "13001\tslime\t0.5\t100\t0\t13001\t1\n"},
      nullptr);
  tables.warriorLoader = std::make_shared<QXTextLoader<QXWarriorTemplate>>(
      tables::TableBytes{"warrior_id\tname\tskill_id\tcost\tquality\n10001\tred\t0\t50\t1\n10002\tblue\t0\t60\t3\n"},
      nullptr);
  const auto grid = std::make_shared<QXTextLoader<QXGridTemplate>>(tables::TableBytes{kGrid}, nullptr);
  QXRecordFormula::setRunner([](std::string_view, std::span<const formula::Arg>) { return 10.0; });

  auto warriors = std::make_shared<QXBattleWarriorInfoManager>();
  warriors->add("10001", warrior(10001, 501));
  warriors->add("10002", warrior(10002, 601));
  QXFightPrincessInfoManager princesses;
  auto fightData = std::make_unique<QXFightDataManager>();
  fightData->listen(*warriors, princesses);
  // The fight's own match push came before the fight: later ones must leave it alone.
  QXFunctionManager::instance().executeFunction(
      std::to_string(Down::MATCH_SUCCEED),
      amf::Value::object({{"result", 888},
                          {"tollgateId", 3001},
                          {"leaderUserId", "10001"},
                          {"usersInfo", amf::Value::array({amf::Value::object({{"userId", "10001"}}),
                                                           amf::Value::object({{"userId", "10002"}})})}}));
  // The match push above ran after fightData was given this manager, so both users' warriors are
  // put in again after it and before the scene takes the manager.
  warriors->add("10001", warrior(10001, 501));
  warriors->add("10002", warrior(10002, 601));

  auto tollgate = std::make_shared<QXTollgateTemplate>();
  tollgate->type = BattleSession::FIGHT_TYPE_ONLINE;
  tollgate->life = 5;
  tollgate->obstacle_num = 3;
  tollgate->row_num = 6;
  tollgate->col_num = 6;
  // This is cell 2_2 of kGrid. The 6 by 6 size has to fit that table too, whose rows and columns
  // run from 0 to 5.
  tollgate->centre_point = "2,2";
  BattleSession::setTollgateTemplate(tollgate);
  auto born = std::make_shared<QXTollgateMonsterTemplate>();
  born->id = "row1";
  born->batch_num = 1;
  // The batch starts from the cell whose funType is 101, which is 5_0. Its monster ids must be
  // rows of the monsterLoader table above.
  born->key_point_id = 101;
  born->monster_ids = "13001,13001,";
  born->interval_time = 1000;
  born->begin_food = 1000;
  QXScene::Params params;
  params.tollgateTemplate = tollgate;
  params.monsterBornTemplates = {born};
  params.gridTeplateMap = std::make_shared<MapData::GridFileRows>(grid->getValueMap());
  params.mapWidth = 600;
  params.battleBeginDelay = 2000;
  params.fightLeaderUserID = "10001";
  params.battleWarriorInfos = warriors;
  // Hit points and speed are handed through from the arguments; every other formula gives 1.
  params.formulas = [](std::string_view name, const FormulaArgs& args) {
    if (name == "monster_hp") return args.at("m_base_hp");
    if (name == "monster_speed") return args.at("basic_speed");
    return 1.0;
  };
  // The fixed seed and the manual clock make a run repeatable: the same bytes give the same fight.
  auto scene = QXScene::create(std::make_shared<QXRandomSeed>(12345));
  scene->init(params);
  auto start = std::make_unique<OnlineFightStart>(scene);
  scene->playGame();

  std::size_t at = 0;
  // The header is kind, frames and a two-byte body length, high byte first: 03 05 00 02 means kind
  // index 3, five frames and a two-byte body. Each turn uses at least four bytes, so the loop
  // ends; one to three bytes left over are ignored.
  while (at + 4 <= size) {
    const std::size_t kind = data[at] % std::size(kKinds);
    const int frames = data[at + 1] % 64;
    const std::size_t length = std::size_t{data[at + 2]} << 8 | data[at + 3];
    at += 4;
    // A length beyond the input is cut to what is left: 00 FF with 10 bytes remaining gives a
    // 10-byte body.
    const std::string_view bytes(reinterpret_cast<const char*>(data + at), std::min(length, size - at));
    at += bytes.size();
    try {
      amf::Value body = amf::decode(bytes);
      QXFunctionManager::instance().executeFunction(std::to_string(kKinds[kind]), std::move(body));
    } catch (const amf::DecodeError&) {
      // The frames and checks of this record are skipped as well. Only DecodeError is caught, so
      // another exception leaves the function and shows up as a finding.
      continue;
    }
    // A record moves the clock by at most 63 x 40 = 2520 ms. A push can end the fight, so the
    // frames stop once the scene is disposed.
    for (int i = 0; i < frames && !scene->disposed(); ++i) loop.advance(40);
    check(scene->userOperations().size() <= QXScene::MAX_QUEUED_OPERATIONS);
    check(scene->warriorCountOf("10002", true) <= 2 * BattleData::WARRIOR_MAX_COUNT);
    check(scene->fightPower() >= 0);
    // The two entries are the users of the match push sent before the fight; a later push must
    // neither add nor remove one.
    check(fightData->getFightDataList().size() == 2);
  }

  start.reset();
  scene->dispose();
  // The empty event gives the loop something to finish, so work that dispose left for later runs
  // while the context and the loop still exist.
  loop.post([] {});
  loop.runPending();
  BattleContext::close();
  QXRecordFormula::setRunner({});
  BitmapClipManager::instance()->dispose();
  return 0;
}
