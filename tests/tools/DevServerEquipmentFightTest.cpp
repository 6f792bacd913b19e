/*
 * Checks that the equipment list of a fight is filled from what the account's warriors wear at
 * that moment. A scenario is parsed into an account state, the handlers from Items.h change that
 * state, and items::withWornEquipments reads it back into a fight body. The single test runs in
 * sequence on one state: it reads the initial dressing, puts a piece on a warrior through the
 * handler, then reads again, so its later expectations depend on the dressing step.
 */
#include <gtest/gtest.h>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Items.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;

// Piece 1 (1001) free, piece 2 (1002) worn by 502; warriors 501 and 502.
class DevServerEquipmentFight : public ::testing::Test {
 protected:
  // The equipment rows sit in the second login part, which is why the test later looks at index 1
  // of loginParts().
  DevServerEquipmentFight()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw" },
          "login": [ { "result": 888, "part": 1 },
                     { "result": 888, "part": 2,
                       "warriors": [ { "userWarriorId": 501 }, { "userWarriorId": 502 } ],
                       "items": [],
                       "equipments": [
                         { "userEquipmentId": 1, "equipWarriorId": 0, "equipmentId": 1001, "lvl": 3,
                           "souls": { "$bytes": [0,0,7,209, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0] } },
                         { "userEquipmentId": 2, "equipWarriorId": 502, "equipmentId": 1002, "lvl": 0,
                           "souls": { "$bytes": [0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0] } } ] },
                     { "result": 888, "part": 3 }, { "result": 888, "part": 4 }, { "result": 888, "part": 5 } ] })")),
        state(scenario.demoAccount()) {
    // The item book is empty here, so the dressing below has to succeed without any catalogue
    // rows.
    items::addHandlers(handlers, std::make_shared<items::ItemBook>(), [] { return 0.5; });
  }
  // The equipments list starts empty, so any piece found afterwards was added by
  // withWornEquipments.
  static amf::Value fightOf(const char* user, std::initializer_list<int> warriors) {
    amf::Value list = amf::Value::array();
    for (int id : warriors) list.push(amf::Value::object({{"userWarriorId", id}}));
    return amf::Value::object({{"userId", user}, {"warriors", list}, {"equipments", amf::Value::array({})}});
  }
  // Keeps the list order, so the comparisons below also fix the order of the pieces.
  static std::vector<int> pieces(const amf::Value& fight) {
    std::vector<int> ids;
    for (const amf::Value& piece : fight["equipments"].elements()) ids.push_back(piece["userEquipmentId"].toInt());
    return ids;
  }

  // scenario must stay declared before state, because state is initialised from it and members are
  // built in declaration order.
  DevScenario scenario;
  AccountState state;
  HandlerTable handlers;
};

TEST_F(DevServerEquipmentFight, TheFightWearsWhatTheWarriorScreenPutOn) {
  EXPECT_EQ(pieces(items::withWornEquipments(state, fightOf("10001", {501, 502}))), (std::vector<int>{2}));
  EXPECT_TRUE(pieces(items::withWornEquipments(state, fightOf("10001", {501}))).empty()) << "only the fight's warriors";
  // Puts piece 1 in the first of the six slots of warrior 501; 0 leaves a slot empty. The handler
  // changes state itself, so the next call sees the new wearer.
  ASSERT_TRUE(handlers[QXUpwardProtocol::EQUIPMENT_WARRIOR](
                  state, amf::Value::object({{"userWarriorId", 501}, {"equips", amf::Value::array({1, 0, 0, 0, 0, 0})}}))
                  .body);
  const amf::Value fight = items::withWornEquipments(state, fightOf("10001", {501, 502}));
  EXPECT_EQ(pieces(fight), (std::vector<int>{1, 2}));
  EXPECT_EQ(fight["equipments"][std::size_t{0}]["equipWarriorId"].toInt(), 501);
  EXPECT_EQ(fight["equipments"][std::size_t{0}]["souls"].bytes().size(), 24u) << "the souls go as their bytes";
  // Warrior 501 wears piece 1 by now, so the empty list comes from the user id, which differs from
  // the account's 10001.
  EXPECT_TRUE(pieces(items::withWornEquipments(state, fightOf("20002", {501}))).empty()) << "another player's fight";
  // The next login carries the dressing.
  EXPECT_EQ(state.loginParts()[1]["equipments"][0]["equipWarriorId"].get<int>(), 501);
}

}  // namespace
