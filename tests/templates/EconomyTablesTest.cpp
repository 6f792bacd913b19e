/*
 * Holds the row classes of the economy and interface tables to the headers of their files.
 * kHeaders pairs each file name with its header line, and loadAs offers a text to the four parts
 * of the base table list until one knows the name. One test loads the bare headers and compares
 * names and order with the row class, a second loads the content files from disk, and a third
 * shows how an unknown column is reported. Row count, errors and column names come back together
 * in a Loaded, so the tests need no registry of their own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "templates/RegistryLookup.h"
#include "tests/templates/EconomyTableLoads.h"

namespace {

// The header of every economy and interface table, exactly as the files carry it.
struct TableHeader {
  // Serves twice: it is compared for equality with the names in the base table lists, and it is
  // the last part of the path that readContent opens.
  std::string_view file;
  // Tab separated and without a line end. Trailing tabs belong to it, as in equipment_make.txt and
  // task_info.txt, because the content file's first line is compared with it in full.
  std::string_view header;
};
// Adjacent literals are joined with nothing between them, and the breaks may fall inside a name:
// "descript" and "ion8" give description8. When editing, keep each \t, since a lost one would
// merge two columns into one name. Upper and lower case count too: Max_star and Lv1 here, but lv0
// in equipment_make.txt.
constexpr TableHeader kHeaders[] = {
    {"gift_info.txt",
     "id\tname\tequipment_id\taward_gift_gold\taward_loot_id\taward_silver\tequipment_fragment\taward_sundry\taward_"
     "preference\tis_silver_change\tenergy\taward_souls\taward_crystal_exp\twish_golden_count\twish_silvery_"
     "count\thonour_point\tflower\tplayer_exp\tdecoration"},
    {"warrior_info.txt",
     "warrior_id\tname\tdescription\tbig_picture_id\tassets_id\tattack_type\trecruit_type\trecruit_value\trecruit_"
     "id\trecruit_describe\tneed_preference_id\timpression_threshold\tis_show\tskill_id\tskill_probability\tskill_"
     "factor\tprofession\tproperty\trange_factor\tcost\tattack_range\trangle_offset\tattack_value\tskill_value\thit_"
     "point\tdefence_value\tattack_cool\tattack_speed_intensity\tbase_attack_speed\tbullet_speed\tskill_"
     "speed\tbasic\tquality\tsummon_tower_id\ttype\tbegin_time\tend_time\tattack_factor\tneed_level\tattack_"
     "potential\tskill_potential\thit_point_potential\tdefence_potential\tpersonal_statement\tstar_effect_tpye"},
    {"warrior_preference.txt", "preference_id\tquality\tname\tsell_price\tassets_id\tis_fest_preference"},
    {"warrior_skin_info.txt",
     "id\tassets_id\tstatue_id\tbig_picture_id\tskin_icon_id\tneed_item_id\tneed_item_count\tneed_gold\ttype_"
     "size\twarrior_id"},
    {"warrior_lv_exp.txt", "lv\texp"},
    {"first_warrior.txt", "id\twarrior_id\tname\tassets_id\tdescription\thead_assets\tdialog_assets"},
    {"princess_info.txt",
     "id\tname\tdescription\tassets_id\tbig_assets_id\thuge_assets_id\tdark_assets_id\tactive_skill_id\tpassive_skill1_"
     "id\tpassive_skill2_id\tpassive_skill3_id\tpassive_skill4_id"},
    {"princess_lv_exp.txt", "princess_lvl\texp"},
    {"warrior_handbook_info.txt",
     "id\tname\tassets_able_id\tassets_disable_id\tdescription\twarrior1\twarrior2\twarrior3\twarrior4\twarrior_"
     "attack"},
    {"user_lv_exp.txt", "lv\texp\ttotal_exp"},
    {"cards_mapping.txt",
     "id\tstar\tloot0\tloot1\tloot2\tloot3\tloot4\tl_gold\tm_gold\ts_gold\tl_silver\tm_silver\ts_silver\tpresent_"
     "1\tpresent_2\tpresent_3\tpresent_4\tpresent_5\tpresent_6\tl_preference\ts_preference\tfest_preference\tbattle_"
     "type\tdescription\tsign"},
    {"equipment_info.txt",
     "equipment_id\tname\tassets_id\tsell_price\tMax_star\tMax_level\tneed_level\ttype\tquality\tgrowth_value\tattack_"
     "value\tskill_value\tdefense_value\thp_value\tattack_speed\tattack_range\tcrit\tcrit_resistance\thit_rate\tmiss"},
    {"equipment_make.txt",
     "equipment_"
     "id\tlv0\tlv1\tlv2\tlv3\tlv4\tlv5\tlv6\tlv7\tlv8\tlv9\tlv10\tlv11\tlv12\tlv13\tlv14\tlv15\tlv16\tlv17\tlv18\tlv19"
     "\t"},
    {"item_soul_info.txt", "id\tname\tdescription\twarrior_description\tassets_id\tquality\ttype\tvalue\tsell_price"},
    {"item_sundry_info.txt",
     "id\tname\tdescription\tassets_id\ttype\teffect_value\tbuy_price\tsell_price\tquality\tsort_id"},
    {"loot_info.txt",
     "loot_id\tname\tdescription\topen_lvl\tassets_id\tsell_price\ttype\tpackage_id\tassets_id2\tassets_"
     "id3\tquality\tmax_star"},
    {"loot_enhance_price.txt", "lvl\ttype_0\ttype_1\ttype_2\ttype_3\ttype_4"},
    {"truth_of_tree.txt", "id\tname\tdescription\tlvl\tindex\thonour_point\ttype\tvalue"},
    {"tree_rank.txt",
     "id\tlvl\tname\tdescription\tattack\tspeed\tskill\tprincess_skill\tprincess_trigger\tcrit\trange\tsave_"
     "energy\tget_energy\tcool_down"},
    {"wish_exchange.txt", "id\tstart_time\tend_time\tgift_id\tcost"},
    {"wish_pool.txt", "id\tdrop_type\tdrop_id\tgolden_odds\tsilvery_odds\tsort_id\tquality"},
    {"task_info.txt",
     "task_id\tname\ttrace_title\tobjective\tdescription\ttype\tassets_id\tcomplete_a\tcomplete_b\tstart_dialog\tend_"
     "dialog\tguide_id\tgift_id\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"},
    {"task_line_info.txt", "task_line_id\tname\tcontext\topen_task_id\topen_task_in_line_id"},
    {"daily_task_info.txt", "id\ttask_id\tactivity_value\tsort"},
    {"daily_activity.txt",
     "id\tname\tdescription\ttype\tbroadcast_firt\tbroadcast_secend\teveryday_start\teveryday_end\tenforce_end_"
     "time\taward_time\tvalue_a\tvalue_b\tvalue_c\ticon\tcontent_assets_id"},
    {"daily_award_info.txt", "id\tname\tdescription\tassets_id\tneed_activity\timpression"},
    {"achievement_info.txt",
     "id\ttype\tsort\tname\tdescription\tis_open\tachievement1_icon\tachievement2_icon\tcondition_a\tcondition_"
     "b\tcondition_c\tappellation_is_open\tappellation_name\tappellation_icon\tappellation_description\tappellation_"
     "reward_a\tappellation_attck\tappellation_skill\tappellation_princess\tappellation_train\tappellation_collect"},
    {"online_award_info.txt", "id\tname\tdescription\tgift_id\tonline_time\tshare_action_info_type"},
    {"grow_award_info.txt", "id\tneed_lvl\tgift_id"},
    {"consecutive_login_award_info.txt", "id\tgift_id\tambrit_diamond_id\tmaloway_diamond_id\tvip_id\tgift2_id"},
    {"vip_info.txt",
     "vip_lvl\tneed_recharge\tcollect_silver\ttrain_exp\tran_star\tmax_energy\teveryday_energy\tmax_"
     "preference\tharvest\tgold_collect_count\ttrials_count\ttalent_lock_"
     "count\tdescription1\tdescription2\tdescription3\tdescription4\tdescription5\tdescription6\tdescription7\tdescript"
     "ion8\tdescription9\tdescription10\tdescription11\tdescription12\tgift_id"},
    {"recharge_info.txt", "id\tmoney\tgold\tadd_gold\tfirst_gold\tdescription"},
    {"shop_info.txt",
     "id\tname\tassets_id\tdescription\ttype\tquality\tis_package\tgift_id\tday_buy_limit\tbuy_min_level\tbuy_max_"
     "level\tcurrency\tcurrency_vip\tlevel\toriginal_price\tcurrent_price\thot_sale\tbegin_time\tend_time\tprice_"
     "min\tprice_max"},
    {"arena_award.txt", "id\tranking\tdescription\tgift_id\tmin\tmax"},
    {"activity_info.txt",
     "id\ttype\tname\tdesc\tassets_id\tcontent_assets_id\tgift_id\tis_show\tstart_begin_time\tend_time"},
    {"update_info.txt", "id\ttype\tname\tstart_time\tend_time\tleave_for"},
    {"menu_open_info.txt", "id\tname\topen_step\ttask_line_id\tposition\tshow_index"},
    {"function_open.txt", "id\ttype\tname\tsummary\topen_lvl\ttaskid\tstart_time0\tend_time0\tstart_time1\tend_time1"},
    {"island_info.txt",
     "id\tname\tsummary\tdescription\topen_lvl\tasset_id\ticon_id\topen_icon_id\tdeco_type\ttaskSteps"},
    {"guide_info.txt", "id\tstep_info"},
    {"game_suggestion.txt", "id\ttype\tassets_id\ttitle\tdescription\tbutton\tis_valid\tstart_lv\tend_lv\ttips_cd"},
    {"scroll.txt", "id\ttype\tdata\trecord\tque\tcondition\ttime"},
    {"guild_info.txt",
     "guild_lev\tguild_exp\tguild_num\tchairman\tvice_chairman\tofficial\tessence\tmember\tdismiss_gold\tassignment_"
     "gold\taccept_gold\tkick_gold\tleave_gold"},
    {"guild_science.txt",
     "id\tname\tvalue\tLv1\tLv2\tLv3\tLv4\tLv5\tLv6\tLv7\tLv8\tLv9\tLv10\tsilver\tsilver_add\tfragment\tfragment_add"},
    {"server_team_channel.txt", "id\tname\tdescription\tmap_min_level\tmap_max_level\ttype"},
};

using economy_tables::Loaded;

// Loads a table's text with the row class the registry gives that file.
Loaded loadAs(std::string_view file, const std::string& text) {
  // Each function answers nullopt for a file outside its part, so a miss simply leads on to the
  // next one. The first part that knows the name decides the row class.
  for (const auto loadFrom : {economy_tables::loadFromBaseTables1, economy_tables::loadFromBaseTables2,
                              economy_tables::loadFromBaseTables3, economy_tables::loadFromBaseTables4}) {
    // Moves the result out of the optional, which spares a copy of its error and column vectors.
    if (auto loaded = loadFrom(file, text)) return *std::move(loaded);
  }
  // ADD_FAILURE marks the test as failed but doesn't leave the function, so a result still has to
  // be returned.
  ADD_FAILURE() << "not in the registry: " << file;
  // This Loaded keeps rows at -1 and has no columns. A real load sets rows to 0 or more, so -1
  // means that nothing was loaded, and the checks in both table loops fail on it as well.
  return {};
}

// A file that can't be opened gives "" and no error, so the caller has to test for that. Without
// QX_SOURCE_DIR the path starts at the working directory, which then has to be the source root.
std::string readContent(std::string_view file) {
  const char* root = std::getenv("QX_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/content/rsc/settings/base_data/" + std::string(file),
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(EconomyTablesTest, EveryHeaderNamesTheRowClassColumnsInFileOrder) {
  for (const auto& table : kHeaders) {
    // Adds the table's name to every failure in this round, including one raised inside loadAs,
    // where the loop variable isn't visible.
    SCOPED_TRACE(std::string(table.file));
    // The line end closes the header and no data follows, so an error here can only come from the
    // header itself.
    const Loaded loaded = loadAs(table.file, std::string(table.header) + "\n");
    // The message after << is evaluated only when the check fails. That is why front() is never
    // called on an empty vector.
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    std::vector<std::string_view> named;
    for (const auto name : tables::splitText(table.header, '\t')) {
      // Empty cells name no column. Skipping them lets a header with trailing tabs, such as
      // task_info.txt, be compared by its names alone.
      if (!name.empty()) named.push_back(name);
    }
    // Has to be an ASSERT: the comparison below steps named.size() places into loaded.columns and
    // would run past its end if the header had more names. For "lv\texp" it compares the first two
    // columns of the row class. A failure ends the whole test, so later tables aren't looked at.
    ASSERT_LE(named.size(), loaded.columns.size());
    // Columns beyond the file's are fields no column fills (handbook members 5 to 8, the preference threshold).
    EXPECT_EQ(named, std::vector<std::string_view>(loaded.columns.begin(), loaded.columns.begin() + named.size()));
  }
}

// Uses the same list as the test above but goes through the files on disk, so a header changed in
// only one of the two places shows up here.
TEST(EconomyTablesTest, SampleContentCarriesTheExactHeaderAndLoads) {
  for (const auto& table : kHeaders) {
    SCOPED_TRACE(std::string(table.file));
    const std::string text = readContent(table.file);
    // Stops the test at the first file that is absent or empty, since nothing after it would mean
    // anything for that table.
    ASSERT_FALSE(text.empty());
    // The cut is made at '\n' only. A file with CRLF line ends would keep its '\r' in the first
    // line and differ from the listed header.
    EXPECT_EQ(text.substr(0, text.find('\n')), table.header);
    const Loaded loaded = loadAs(table.file, text);
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    // A file with a header but no data gives 0 rows and fails, and so does the -1 of a file that
    // no part of the list knows.
    EXPECT_GE(loaded.rows, 1);
  }
}

// id and name are columns of this row class while awards is not, so the third cell of the header
// is the one that triggers the error.
TEST(EconomyTablesTest, AColumnTheRowClassLacksEndsTheLoad) {
  const Loaded loaded = loadAs("gift_info.txt", "id\tname\tawards\n1\tgift\t3\n");
  // Exactly one error: the load reports the column once and adds nothing for the data row. It is
  // an ASSERT because errors[0] is read next.
  ASSERT_EQ(loaded.errors.size(), 1u);
  // Searches for the wording together with the column name, so the message may carry more text
  // before or after it.
  EXPECT_NE(loaded.errors[0].find("找不到属性awards"), std::string::npos);
}

}  // namespace
