/*
 * Lets code that reads templates and calls battle formulas be tested without the real tables or
 * the real formulas. The constructor fills the registry and then puts its own runner in place of
 * the formulas. A test sets the answers it needs in results, runs the code, and afterwards reads
 * from calls what was passed.
 */
#pragma once
// A registry with a few warrior, skin, talent, skill, equipment, soul and
// princess rows, and a recording formula runner: every call's name and
// argument object is kept, and each formula answers the value set for it
// (100 unless set).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/objects/QXRecordFormula.h"
#include "tests/templates/RegistryFixture.h"

namespace recordtest {

using Args = std::map<std::string, double>;

struct Call {
  std::string name;
  Args args;
};

class RecordFixture : public RegistryFixture {
 protected:
  RecordFixture() {
    // The first row names the columns and the tabs separate them, so a row must have as many
    // fields as the header. Warrior 10003 has skill id 0, which matches none of the skill rows 501
    // to 503.
    fill(registry().warriorLoader,
         "warrior_id\tname\tskill_id\tskill_probability\trange_factor\tcost\tattack_range\tattack_value\tskill_value\t"
         "hit_point\tdefence_value\tattack_speed_intensity\tbase_attack_speed\tquality\ttype\tattack_factor\t"
         "impression_threshold\tbegin_time\tend_time\n"
         "10001\t小红帽\t501\t0.25\t1\t50\t120.5\t35.5\t20\t300\t15\t60\t1.5\t3\t1\t1.1\t100\t0\t0\n"
         "10002\t白雪公主\t502\t0.29\t1.1\t80\t150\t40\t30\t350\t20\t70\t1.4\t5\t2\t1.2\t200\t2013-1-30-0-0\t"
         "2013-2-6-23-59\n"
         "10003\t无技能\t0\t0\t1\t30\t100\t10\t5\t100\t5\t10\t2\t1\t1\t1\t0\t0\t0\n");
    fill(registry().warriorSkinLoader,
         "id\tassets_id\ttype_size\twarrior_id\n1\t10001\t1\t10001\n2\t10011\t2\t10001\n3\t10002\t1\t10002\n");
    fill(registry().talentSkillLoader,
         "id\tname\ttype\tvalue_a\n1\t追击\t1\t1000\n13\t勇气\t13\t5\n14\t狂暴\t14\t7\n15\t智慧\t15\t4\n"
         "16\t爱心\t16\t9\n18\t祝福\t18\t6\n24\t异界\t24\t2\n");
    fill(registry().warriorSkillLoader,
         "warrior_skill_id\tname\tfix_value\n501\t穿心箭\t3.33\n502\t冰雪\t0\n503\t百分\t100\n");
    fill(registry().equipmentInfoLoader,
         "equipment_id\tname\ttype\tquality\tgrowth_value\tattack_value\tskill_value\tdefense_value\thp_value\t"
         "attack_speed\tattack_range\n"
         "1001\t木剑\t1\t1\t5,1,2,3,4,0.5,0,0,0,0\t20\t2\t3\t40\t5\t10\n"
         "3001\t布甲\t3\t2\t0,0,1,10,0,0,0,0,0,0\t0\t0\t30\t100\t0\t0\n");
    fill(registry().itemSoulInfoTemplateLoader,
         "id\tname\ttype\tvalue\n2001\t攻击之魂\t8\t0.5\n2002\t速度之魂\t7\t1.25\n2003\t射程之魂\t5\t3\n"
         "2004\t能量之魂\t4\t2\n2005\t技能之魂\t2\t4\n");
    // Both princesses have the same four passive skills, but the second has 713 and 714 in swapped
    // places, so a mix-up of the slots shows.
    fill(registry().princessLoader,
         "id\tname\tactive_skill_id\tpassive_skill1_id\tpassive_skill2_id\tpassive_skill3_id\tpassive_skill4_id\n"
         "1\t爱丽丝\t701\t711\t712\t713\t714\n2\t灰姑娘\t701\t711\t712\t714\t713\n");
    fill(registry().princessSkillLoader,
         "id\tis_active\ttype\tvalue_a\n701\t1\t1\t12\n711\t2\t2\t2\n712\t2\t3\t3\n713\t2\t10\t1.5\n714\t2\t13\t4\n");
    QXRecordFormula::setRunner([this](std::string_view name, std::span<const formula::Arg> args) {
      // The name and the keys arrive as views, so they are copied into strings that last beyond
      // the call. If a key came twice, the later value would stay.
      Call call{std::string(name), {}};
      for (const auto& a : args) call.args[std::string(a.key)] = a.value;
      calls.push_back(std::move(call));
      const auto found = results.find(std::string(name));
      return found == results.end() ? 100.0 : found->second;
    });
  }

  // The calls of one formula, in order.
  std::vector<Args> callsOf(std::string_view name) const {
    std::vector<Args> found;
    for (const auto& c : calls)
      if (c.name == name) found.push_back(c.args);
    return found;
  }
  // Searches from the newest call backwards. Without a match it marks the test as failed and
  // returns a static empty map, so the reference stays valid and the test can go on. A reference
  // to a real call may dangle once another call is recorded, because the vector can move its
  // elements.
  const Args& lastCallOf(std::string_view name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->name == name) return it->args;
    static const Args none;
    ADD_FAILURE() << "no call of " << name;
    return none;
  }

  std::vector<Call> calls;
  std::map<std::string, double> results;
};

}  // namespace recordtest
