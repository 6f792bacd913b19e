// The dev server's fight data by tollgate: a tollgate with "fightInfo" of its
// own fights with its warriors and princesses, every other one with the
// account's; a malformed entry is refused when the scenario is read.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;

// The ids let a test see which source a result came from: 8101, 8102 and 11 occur only here, 501
// and 1 only in accountFight(). "fightInfo" must stay the last key, because the refusal test cuts
// the text from there to its end.
const char* const kTollgateScenario = R"({
  "account": { "userid": "10001", "password": "pw" },
  "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2 }, { "result": 888, "part": 3 },
             { "result": 888, "part": 4 }, { "result": 888, "part": 5 } ],
  "fightInfo": { "8101": { "warriors": [ { "warriorId": 20101, "userWarriorId": 8101, "talent1": 7 },
                                         { "warriorId": 20102, "userWarriorId": 8102, "talent1": 0 } ],
                           "princess": [ { "princessId": 11, "skill1Point": 3 } ] } } })";

amf::Value accountFight() {
  return amf::Value::object({{"userId", "10001"},
                             {"warriors", amf::Value::array({amf::Value::object({{"userWarriorId", 501}})})},
                             {"princess", amf::Value::array({amf::Value::object({{"princessId", 1}})})},
                             {"equipments", amf::Value::array({})}});
}

// Keeps the list's order, so comparing the result checks count and order as well as the ids.
std::vector<int> ids(const amf::Value& list, const char* key) {
  std::vector<int> out;
  for (const amf::Value& e : list.elements()) out.push_back(e[key].toInt());
  return out;
}

TEST(DevServerTollgateFight, ATollgateWithItsOwnFightDataFightsWithItsWarriorsAndPrincesses) {
  const DevScenario scenario = DevScenario::parse(kTollgateScenario);
  struct Case {
    const char* what;
    std::int32_t tollgate;
    std::vector<int> warriors;
    std::vector<int> princesses;
  };
  const Case cases[] = {
      {"the practice tollgate's own", 8101, {8101, 8102}, {11}},
      {"a story tollgate keeps the account's", 1, {501}, {1}},
      {"no fight key granted yet", 0, {501}, {1}},
  };
  for (const Case& c : cases) {
    // Each case gets a freshly built account fight, so lists replaced for 8101 cannot carry over
    // into the next case.
    const amf::Value fight = withTollgateFightInfo(scenario, c.tollgate, accountFight(), 0);
    EXPECT_EQ(ids(fight["warriors"], "userWarriorId"), c.warriors) << c.what;
    EXPECT_EQ(ids(fight["princess"], "princessId"), c.princesses) << c.what;
    EXPECT_EQ(fight["userId"].toText(), "10001") << c.what << ": the other fields stay";
    EXPECT_TRUE(fight["equipments"].isArray()) << c.what;
  }
  // The account's warrior has no talent1, so a 7 can only come from the scenario's first warrior.
  const amf::Value own = withTollgateFightInfo(scenario, 8101, accountFight(), 0);
  EXPECT_EQ(own["warriors"][std::size_t{0}]["talent1"].toInt(), 7) << "talents go as the scenario gives them";
}

TEST(DevServerTollgateFight, AnEntryThatIsNoObjectIsRefused) {
  std::string text = kTollgateScenario;
  // The cut takes the closing braces along, so the replacement text has to close both "fightInfo"
  // and the whole scenario itself.
  const std::string entry = text.substr(text.find("\"fightInfo\""));
  // An empty object is accepted. replace() edits text in place, and the next check needs that: it
  // looks for the "{}" written here and turns it into an array.
  EXPECT_NO_THROW(DevScenario::parse(text.replace(text.find(entry), entry.size(), "\"fightInfo\": { \"8101\": {} } }")));
  EXPECT_THROW(DevScenario::parse(text.replace(text.find("{}"), 2, "[1, 2]")), std::runtime_error);
}

}  // namespace
