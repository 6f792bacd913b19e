-- Sample formula module: the balance formulas of the sample content.
-- tools/formula-pack signs and scrambles this file into
-- rsc/res/formula/Formula_<version> for whatever version the server names.
--
-- The module returns the table Formula. The client calls
--   Formula.name()                for a formula used without arguments,
--   Formula.nameByObject(args)    for one used with an argument table
--                                 (keys as below, every value a float),
-- and Formula.setRandomSeed(generator) once per run before the first formula.
-- The generator has rand(), isHit(chance), betweenNumber(a, b) and
-- betweenInt(a, b); math.random does not exist here. Every function returns
-- a number; callers cut it to an integer where they need one.

local Formula = {}

local generator = nil

function Formula.setRandomSeed(seed)
  generator = seed
end

-- Hour of the day (local time) at which the world ranking is counted.
function Formula.word_ranking_time()
  return 22
end

-- Manor level from which preference trading is open.
function Formula.trave_open_level()
  return 20
end

-- Silver a gift shows and gives when its silver grows with the manor:
-- the gift's own silver, plus a tenth of it for every manor level.
-- args: manor_lv (player's manor level), silver_num (the gift's silver).
function Formula.prize_silverByObject(args)
  return math.floor(args.silver_num * (1 + args.manor_lv / 10))
end

-- Gift id of a daily-task box: the boxes 1 to 5 of a band of ten manor
-- levels give the gifts 9000 + 10 * band + box (level 1 to 9: 9001 to 9005,
-- 10 to 19: 9011 to 9015, ...). The same every day.
-- args: manor_lv, prize_num (box number), to_now_date (the player's day).
function Formula.princess_task_prizeByObject(args)
  local band = math.floor(args.manor_lv / 10)
  return 9000 + 10 * band + args.prize_num
end

-- Warrior records -----------------------------------------------------------
-- A warrior's base figure grows by its potential at every level above 1;
-- the "_add" formulas give what equipment, souls and bonuses put on top,
-- the "_total" formulas base and bonus together. Soul, talent and halo
-- effects are percentages.

local function grown(base, lv, potential)
  return base + (lv - 1) * potential
end

-- args: equipment_hit_point_value, warrior_hit_point_vaule, warrior_lv,
-- warrior_hit_point_potential, soul_hit_point_effect.
function Formula.warrior_hit_point_vaule_addByObject(args)
  local base = grown(args.warrior_hit_point_vaule, args.warrior_lv, args.warrior_hit_point_potential)
  return args.equipment_hit_point_value + base * args.soul_hit_point_effect / 100
end

function Formula.warrior_hit_point_vaule_totalByObject(args)
  local base = grown(args.warrior_hit_point_vaule, args.warrior_lv, args.warrior_hit_point_potential)
  return base + Formula.warrior_hit_point_vaule_addByObject(args)
end

-- args: equipment_defence_value, warrior_defence_vaule, warrior_lv,
-- warrior_defence_potential, soul_defence_effect.
function Formula.warrior_defence_value_addByObject(args)
  local base = grown(args.warrior_defence_vaule, args.warrior_lv, args.warrior_defence_potential)
  return args.equipment_defence_value + base * args.soul_defence_effect / 100
end

function Formula.warrior_defence_value_totalByObject(args)
  local base = grown(args.warrior_defence_vaule, args.warrior_lv, args.warrior_defence_potential)
  return base + Formula.warrior_defence_value_addByObject(args)
end

-- Skill: the flat bonuses (equipment, loot, title, truth tree, tower) and the
-- soul percentage, the whole scaled by the skill's fix_value.
-- args: equip_skill_intensity, equipment_skill_value, appellation_skill,
-- soul_skill_effect, tree_skill, tower_effect, fix_value, base_attack_speed,
-- range_factor, soul_warrior_skill_effect, warrior_skill_value, warrior_lv,
-- warrior_skill_potential.
function Formula.warrior_skill_value_addByObject(args)
  local base = grown(args.warrior_skill_value, args.warrior_lv, args.warrior_skill_potential)
  local flat = args.equipment_skill_value + args.equip_skill_intensity + args.appellation_skill
      + args.tree_skill + args.tower_effect
  return (flat + base * args.soul_skill_effect / 100) * args.fix_value
end

function Formula.warrior_skill_value_totalByObject(args)
  local base = grown(args.warrior_skill_value, args.warrior_lv, args.warrior_skill_potential)
  return base * args.fix_value + Formula.warrior_skill_value_addByObject(args)
end

-- Attack shown on the warrior screens.
-- args: warrior_attack_value, warrior_lv, warrior_attack_potential,
-- equip_intensity, equipment_attack_value, warrior_handbook_attack,
-- warrior_base_skill, base_attack_speed, range_factor, soul_attack_effect,
-- tree_attack, talent_effect.
function Formula.warrior_attack_value_addByObject(args)
  local base = grown(args.warrior_attack_value, args.warrior_lv, args.warrior_attack_potential)
  local flat = args.equipment_attack_value + args.equip_intensity + args.warrior_handbook_attack + args.tree_attack
  return flat + base * (args.soul_attack_effect + args.talent_effect) / 100
end

function Formula.warrior_attack_value_totalByObject(args)
  local base = grown(args.warrior_attack_value, args.warrior_lv, args.warrior_attack_potential)
  return base + Formula.warrior_attack_value_addByObject(args)
end

-- Shots per second shown on the warrior screens: speed points shorten the
-- base interval (base_attack_speed seconds), percentages speed it up further.
-- args: warrior_speed_intensity, equip_speed_intensity, base_attack_speed,
-- soul_speed_effect, tree_speed, equipment_attack_speed, talent_effect, speed_add.
local function shotsPerSecond(points, percent, baseSeconds)
  return (100 + points) / (100 * baseSeconds) * (1 + percent / 100)
end

function Formula.warrior_base_speed_totalByObject(args)
  local points = args.warrior_speed_intensity + args.equip_speed_intensity + args.equipment_attack_speed
  local percent = args.soul_speed_effect + args.tree_speed + args.talent_effect + args.speed_add
  return shotsPerSecond(points, percent, args.base_attack_speed)
end

function Formula.warrior_attack_speed_addByObject(args)
  return Formula.warrior_base_speed_totalByObject(args)
      - shotsPerSecond(args.warrior_speed_intensity, 0, args.base_attack_speed)
end

-- Range in pixels, shown and used in battle alike.
-- args: warrior_base_range, equipment_attack_range, soul_warrior_range_effect,
-- tree_range, range_add.
function Formula.warrior_attack_rangeByObject(args)
  local flat = args.warrior_base_range + args.equipment_attack_range + args.tree_range + args.range_add
  return flat * (1 + args.soul_warrior_range_effect / 100)
end

function Formula.warrior_attack_range_addByObject(args)
  return Formula.warrior_attack_rangeByObject(args) - args.warrior_base_range
end

-- Battle warrior records ----------------------------------------------------

-- A tower's attack at its star level (kiss_num 1 to 6): each star above the
-- first adds a quarter; skill_add is the princess halo, popular_star_effect
-- the privilege of an online fight (10 %).
-- args: warrior_lv, warrior_attack_lv, warrior_quality, fruit_intensity,
-- equip_intensity, object_add, kiss_num, attack_factor, base_attack_speed,
-- warrior_base_skill, range_factor, attack_add, skill_add, soul_attack_effect,
-- warrior_handbook_attack, tree_attack, talent_effect, popular_star_effect,
-- appellation_add_attack, warrior_attack_value, warrior_attack_potential,
-- equipment_attack_value.
function Formula.warrior_battle_attackByObject(args)
  local base = grown(args.warrior_attack_value, args.warrior_lv, args.warrior_attack_potential)
  local flat = args.equipment_attack_value + args.equip_intensity + args.fruit_intensity + args.object_add
      + args.warrior_handbook_attack + args.tree_attack + args.appellation_add_attack + args.attack_add
  local percent = args.soul_attack_effect + args.talent_effect + args.skill_add + 10 * args.popular_star_effect
  local star = 1 + (args.kiss_num - 1) * 0.25
  return (base + flat) * star * args.attack_factor * (1 + percent / 100)
end

-- Milliseconds between two shots (the client never goes below 100).
-- args: warrior_speed_intensity, fruit_speed_intensity, equip_speed_intensity,
-- object_speed_add, base_attack_speed, speed_add, princess_halo_speed_effect,
-- soul_speed_effect, tree_speed, talent_effect, equipment_attack_speed.
function Formula.warrior_battle_speedByObject(args)
  local points = args.warrior_speed_intensity + args.fruit_speed_intensity + args.equip_speed_intensity
      + args.object_speed_add + args.equipment_attack_speed
  local percent = args.speed_add + args.princess_halo_speed_effect + args.soul_speed_effect + args.tree_speed
      + args.talent_effect
  return 1000 / shotsPerSecond(points, percent, args.base_attack_speed)
end

-- Energy savings of equipment, souls, truth tree and talents, in percent,
-- never more than 80.
local function savings(args)
  local percent = args.equip_energy_intensity + args.fruit_intensity + args.princess_energy_intensity
      + args.soul_cost_effect + args.tree_energy_save + args.talent_effect
  return math.min(percent, 80)
end

-- Energy to place one more tower of a warrior: half the base cost more for
-- every tower of the same warrior already standing.
-- args: base_cost, equip_energy_intensity, fruit_intensity,
-- princess_energy_intensity, soul_cost_effect, same_warrior_num,
-- tree_energy_save, talent_effect.
function Formula.battle_energy_costByObject(args)
  local cost = args.base_cost * (1 + 0.5 * args.same_warrior_num) * (1 - savings(args) / 100)
  return math.max(1, math.floor(cost))
end

-- The same in the endless trials, where every same tower doubles the price.
function Formula.trials_energy_costByObject(args)
  local cost = args.base_cost * 2 ^ args.same_warrior_num * (1 - savings(args) / 100)
  return math.max(1, math.floor(cost))
end

-- Energy to raise a tower from star kiss_num to the next.
-- args: warrior_cost, kiss_num, equip_energy_intensity, fruit_intensity,
-- princess_energy_intensity, soul_cost_effect, tree_energy_save, talent_effect.
function Formula.kiss_costByObject(args)
  local cost = args.warrior_cost * 0.8 * args.kiss_num * (1 - savings(args) / 100)
  return math.max(1, math.floor(cost))
end

-- Energy given back for a sold tower: half of what its stars cost.
-- args: base_cost, kiss_num, equip_energy_intensity, fruit_intensity,
-- princess_energy_intensity, soul_cost_effect, tree_energy_save, talent_effect.
function Formula.recycle_warrior_energyByObject(args)
  local paid = args.base_cost * (1 + 0.4 * (args.kiss_num - 1) * args.kiss_num) * (1 - savings(args) / 100)
  return math.floor(paid / 2)
end

-- The same in the endless trials: a quarter back.
function Formula.trials_recycle_warrior_energyByObject(args)
  local paid = args.base_cost * (1 + 0.4 * (args.kiss_num - 1) * args.kiss_num) * (1 - savings(args) / 100)
  return math.floor(paid / 4)
end

-- Chance (0 to 1) that a tower's hit is critical: 5 % and the soul and
-- truth-tree bonuses in percent. args: warrior_critical_strike_trigger_effect, tree_crit.
function Formula.warrior_critical_strike_triggerByObject(args)
  return math.min(1, (5 + args.warrior_critical_strike_trigger_effect + args.tree_crit) / 100)
end

-- How much a critical hit multiplies the damage (no arguments).
function Formula.warrior_critical_strike_multipleByObject(args)
  return 2
end

-- Monsters on the battle scene --------------------------------------------

-- Hit points of a story monster: the base grown by the tollgate's and the
-- row's additions, the tollgate level, the waves already started and the
-- stars. args: m_base_hp, t_hp_add, m_batch_hp_add, t_lv, b_num,
-- toll_star_lv, random_toll.
function Formula.monster_hpByObject(args)
  local grow = 1 + args.t_hp_add + args.m_batch_hp_add + 0.02 * args.t_lv + 0.03 * args.b_num
      + 0.05 * args.toll_star_lv + 0.1 * args.random_toll
  return math.floor(args.m_base_hp * grow)
end

-- Online fights: harder matches give stronger monsters.
-- args: m_base_hp, t_hp_add, m_batch_hp_add, battle_difficult.
function Formula.team_battle_monster_hpByObject(args)
  return math.floor(args.m_base_hp * (1 + args.t_hp_add + args.m_batch_hp_add) * (1 + 0.25 * args.battle_difficult))
end

-- The endless trials: every wave adds its own share.
-- args: m_base_hp, m_batch_hp_add, monster_trials_wave_hp_add.
function Formula.monster_trials_monster_hpByObject(args)
  return math.floor(args.m_base_hp * (1 + args.m_batch_hp_add + args.monster_trials_wave_hp_add))
end

-- Festival stages grow with the player and the stage.
-- args: m_base_hp, m_batch_hp_add, manor_lv, fest_stage_num.
function Formula.fest_stage_monster_hpByObject(args)
  return math.floor(args.m_base_hp * (1 + args.m_batch_hp_add + 0.02 * args.manor_lv + 0.1 * args.fest_stage_num))
end

-- The boss fight count term: one tenth more per fight, at most twice.
-- args: win_num.
function Formula.fight_num_hpaddByObject(args)
  return math.min(2, 1 + 0.1 * args.win_num)
end

-- Multiplier of a boss-fight monster's base hit points.
-- Gold of the next world-boss inspire: 10 for the first, 10 more for each
-- one bought before. args: num (inspires bought).
function Formula.inspire_costByObject(args)
  return 10 * (args.num + 1)
end

-- Gold to clear the world-boss fight cool-down.
function Formula.boss_battle_cooldown_gold()
  return 20
end

-- args: boss_monster_hpadd, sever_average_hpadd, fight_num_hpadd.
function Formula.boss_battle_hpaddByObject(args)
  return (1 + args.boss_monster_hpadd + args.sever_average_hpadd) * args.fight_num_hpadd
end

-- Energy of a kill by a tower: the drop raised by the warrior's souls and the
-- truth tree, both in percent. args: base_energy, soul_energy_gain_effect,
-- tree_energy_get.
function Formula.battle_energy_gainByObject(args)
  return math.floor(args.base_energy * (100 + args.soul_energy_gain_effect + args.tree_energy_get) / 100)
end

-- Grid cells per second: slowing effects and the princess halo in percent,
-- never below a tenth of the base. args: basic_speed, monster_speed_add,
-- princess_halo_speed_down.
function Formula.monster_speedByObject(args)
  local percent = math.max(10, 100 + args.monster_speed_add - args.princess_halo_speed_down)
  return args.basic_speed * percent / 100
end

-- Armour: the base and its effects. args: basic_armor, monster_armor_add.
function Formula.monster_armorByObject(args)
  return args.basic_armor + args.monster_armor_add
end

-- Share of a hit a monster takes: armour (less what the hit ignores, the
-- halo's percent taken off, plus the trials armour) takes 1 % per point up to
-- 75 %; damage effects add in percent. args: monster_defence, armor_ignore,
-- monster_damage_effect, monster_armor_percent_effect, trials_defence.
function Formula.monster_damage_percentByObject(args)
  local armor = math.max(0, args.monster_defence - args.armor_ignore) * (100 - args.monster_armor_percent_effect) / 100
      + args.trials_defence
  local taken = 1 - math.min(75, math.max(0, armor)) / 100
  return math.max(0, taken * (100 + args.monster_damage_effect) / 100)
end

-- Level of the map's own towers: the mean of the player's first four warriors.
-- args: warrior1_lv, warrior2_lv, warrior3_lv, warrior4_lv.
function Formula.npc_warrior_lvByObject(args)
  local sum = args.warrior1_lv + args.warrior2_lv + args.warrior3_lv + args.warrior4_lv
  return math.max(1, math.floor(sum / 4))
end

-- Princess records ----------------------------------------------------------

-- Skill points a princess has at her level: one per level.
-- args: princess_lv.
function Formula.princess_skill_pointByObject(args)
  return args.princess_lv
end

-- 1 when another passive slot may open: one slot at level 1, one more every
-- ten levels, four at most. args: princess_lv, princess_skill_num.
function Formula.princess_skill_addByObject(args)
  local slots = math.min(4, 1 + math.floor(args.princess_lv / 10))
  if args.princess_skill_num < slots then return 1 end
  return 0
end

-- The most points one passive slot of a princess can hold.
function Formula.princess_skill_level_max()
  return 10
end

-- Gold to take one skill point back. args: none.
function Formula.princess_skill_down_castByObject(args)
  return 20
end

-- Buffs ---------------------------------------------------------------------

-- Milliseconds a buff or debuff lasts: the creator's base time lengthened
-- (or shortened) by the user's princess halo and the owner's own duration
-- bonus, both in percent of the base. args: base_time,
-- princess_halo_skill_effect, scene_object_effect.
function Formula.debuff_time_addByObject(args)
  return args.base_time * (100 + args.princess_halo_skill_effect + args.scene_object_effect) / 100
end

-- Skills --------------------------------------------------------------------

-- A warrior skill value named in the skill row's effect_value: the row's
-- value grows with the warrior's skill strength (its skill value, equipment,
-- titles and truth tree, weighted by the row's fix_value in hundredths of a
-- percent), a tenth for every star above the first, and the percentages of
-- souls, the princess halo and the effects on the tower and on the target.
-- args: warrior_skill_base_multiple, warrior_skill_base_trigger,
-- equip_skill_intensity, princess_skill_intensity, fruit_intensity, fix_value,
-- base_attack_speed, kiss_num, skill_factor, range_factor, warrior_lv,
-- warrior_quality, soul_warrior_skill_effect, tree_skill, tower_effect,
-- tower_buff_effect, tower_debuff_effect, appellation_skill,
-- warrior_skill_value, warrior_skill_potential, equipment_skill_value.
function Formula.warrior_skill_multipleByObject(args)
  local strength = args.warrior_skill_value + args.equipment_skill_value + args.equip_skill_intensity
      + args.appellation_skill + args.tree_skill + args.fruit_intensity
  local percent = args.soul_warrior_skill_effect + args.princess_skill_intensity + args.tower_effect
      + args.tower_buff_effect + args.tower_debuff_effect
  local star = 1 + (args.kiss_num - 1) * 0.1
  return args.warrior_skill_base_multiple * (1 + strength * args.fix_value / 10000) * star * (1 + percent / 100)
end

-- A princess skill value named in the skill row's effect_value: the row's
-- value grows by fix_value percent per skill point, by the equipment, title
-- and truth-tree strength in percent, by the soul of the warrior that rolled
-- it, and by half a percent per manor level.
-- args: princess_skill_base_multiple, equip_princess_intensity,
-- soul_princess_skill_effect, princess_princess_intensity, fruit_intensity,
-- fix_value, skill_point, appellation_princess, tree_princess_skill, user_lvl.
function Formula.princess_skill_multipleByObject(args)
  local strength = args.skill_point * args.fix_value + args.equip_princess_intensity + args.appellation_princess
      + args.tree_princess_skill + args.princess_princess_intensity + args.fruit_intensity
  return args.princess_skill_base_multiple * (1 + strength / 100) * (1 + args.soul_princess_skill_effect / 100)
      * (1 + args.user_lvl / 200)
end

-- The chance (0 to 1) that a princess passive slot fires on a shot: the
-- row's base chance in percent, raised by the probability halo, the shooting
-- tower's soul, talent and buff effects and the truth tree; warrior_count and
-- user_lvl are offered but weigh nothing here.
function Formula.princess_skill_triggerByObject(args)
  local percent = args.princess_skill_base_trigger + args.princess_skill_trigger_add
      + args.soul_princess_skill_trigger_effect + args.tree_princess_trigger + args.talent_effect + args.tower_effect
  return percent / 100
end

-- A princess active skill's cool-down in ms: the row's cool_down shortened by
-- the warriors' souls and the truth tree, in percent (the client keeps the floor).
function Formula.princess_active_skill_cool_downByObject(args)
  local percent = args.soul_princess_skill_cool_down_effect + args.tree_princess_cool_down
  return args.base_princess_skill_cool_down * (1 - percent / 100)
end

-- The same in a trials fight, where the souls count half.
function Formula.trials_princess_active_skill_cool_downByObject(args)
  local percent = args.soul_princess_skill_cool_down_effect / 2 + args.tree_princess_cool_down
  return args.base_princess_skill_cool_down * (1 - percent / 100)
end

-- The gold of a paid princess skill use: 20 for the first of a battle, then
-- 20 more for each paid use before it, a little dearer at higher manor levels.
function Formula.princess_active_skill_goldByObject(args)
  return math.floor((20 + 20 * args.num) * (1 + args.user_lv / 100))
end

-- How many paid princess skill uses one battle allows, by VIP level.
function Formula.princess_active_skill_numByObject(args)
  return 3 + math.floor(args.vip_lv / 2)
end

-- Combat power --------------------------------------------------------------

-- The player's combat power from up to eight battle-list warriors (keys
-- warrior_<k>_attack_value_total, warrior_<k>_base_speed_total and
-- warrior_<k>_skill_value_total, k = 1 to 8; 0 for an empty place):
-- attack times shots per second, plus skill.
function Formula.battle_effectivenessByObject(args)
  local power = 0
  for k = 1, 8 do
    local prefix = "warrior_" .. k .. "_"
    power = power + args[prefix .. "attack_value_total"] * args[prefix .. "base_speed_total"]
        + args[prefix .. "skill_value_total"]
  end
  return math.floor(power)
end

-- Gold for one more trials run today: 20 for the first bought run, 20 more
-- for each run bought before. args: buy_count (runs bought today).
function Formula.trials_count_goldByObject(args)
  return 20 * (args.buy_count + 1)
end

-- Princess skills -----------------------------------------------------------

-- How many paid clearings of a princess skill's cool-down one battle allows:
-- 3, and one more for each VIP level.
function Formula.princess_active_skill_numByObject(args)
  return 3 + args.vip_lv
end

-- Account and manor -----------------------------------------------------------
-- Decoration slots the manor level opens: the count at a level, which grows
-- by one every few levels. args: manor_lv.
function Formula.inn_decoration_numByObject(args)
  return math.floor(args.manor_lv / 5)
end

function Formula.tree_decoration_numByObject(args)
  return math.floor((args.manor_lv + 2) / 6)
end

function Formula.weapon_numByObject(args)
  return math.min(4, math.floor(args.manor_lv / 10) + 1)
end

function Formula.castle_decoration_numByObject(args)
  return math.floor(args.manor_lv / 8)
end

-- Seconds of levy cool-down after which no more levies can be made at once.
function Formula.max_collect_cooltimeByObject(args)
  return 3600
end

-- Seconds of fight cool-down up to which fights can still start.
function Formula.max_fight_cooltime()
  return 600
end

-- Seconds until the next energy point comes back.
function Formula.energy_recovery()
  return 300
end

-- Levies a day, and the seconds until a used levy comes back.
function Formula.collect_countByObject(args)
  return 5
end

function Formula.collect_count_recovery_time()
  return 1800
end

-- Gold price of the next levy made with gold: the first of the day is free.
-- args: collect_gold_num (levies made with gold today).
function Formula.collect_goldByObject(args)
  return args.collect_gold_num * 2
end

-- Silver of one levy: 200, raised by the VIP row's levy bonus and the worn
-- title's, both in percent. args: manor_lv (not used here), vip_level,
-- appellation_collect.
function Formula.collect_silver_exByObject(args)
  return math.floor(200 * (100 + args.vip_level + args.appellation_collect) / 100)
end

-- Gold price of clearing the levy cool-down.
function Formula.collect_cool_down()
  return 10
end

-- Main-line step from which the game hints show.
function Formula.hint_show_step()
  return 5
end

-- Main-line step from which the daily tasks show on the main scene.
function Formula.daily_task_show_step()
  return 2
end

-- Seats of the levy's seat contest.
function Formula.max_castle_num()
  return 500
end

-- Factor of the arena rewards by stage. args: type (the stage number).
function Formula.arena_award_typeByObject(args)
  return 1 + (args.type - 1) * 0.5
end

-- Factor of the guild salary. args: manor_lv, guild_lv, guild_position (1 is the leader).
function Formula.guild_salaryByObject(args)
  return 0.5 + args.guild_lv * 0.1 + (args.guild_position == 1 and 0.05 or 0)
end

-- The picture of a loot pack by the lowest star of its five loots: 1 for
-- stars 1 and 2, 2 for 3 and 4, 3 from 5 on; -1 (no pack) below 1.
function Formula.loot_package_assets_typeByObject(args)
  local star = args.loot_lowest_star
  if star < 1 then return -1 end
  if star < 3 then return 1 end
  if star < 5 then return 2 end
  return 3
end

-- Battle slots the manor level gives: 3, one more at level 30 and at 50.
function Formula.warrior_battle_numByObject(args)
  local n = 3
  if args.manor_lv >= 30 then n = n + 1 end
  if args.manor_lv >= 50 then n = n + 1 end
  return n
end

-- Gold of the next bought battle slot, by the slots bought (args.num): 50, then 100.
function Formula.warrior_battle_gold_numByObject(args)
  return 50 * (args.num + 1)
end

-- Gold of a warrior's new name.
function Formula.rename_gold()
  return 20
end

-- Getting warriors ------------------------------------------------------------
-- Summon tickets a summon of level type costs (1 low, 2 middle, 3 high).
function Formula.call_reel_numByObject(args)
  local prices = {1, 3, 5}
  return prices[args.type] or 5
end

-- Manor level from which a cleared tollgate can be fought again as a quick battle.
function Formula.limit_quickly_adventure()
  return 10
end

-- Energy purchases a day at a VIP level.
function Formula.buy_energy_numByObject(args)
  return 2 + args.vip_lv
end

-- Gold that clears the fight cool-down.
function Formula.fight_cool_down()
  return 10
end

-- Tollgates to finish before the random adventure opens.
function Formula.limit_random_open_tollgate()
  return 10
end

-- Login awards: the daily VIP gift of a VIP level (none below VIP 1).
function Formula.vip_login_awardByObject(args)
  if args.vip_lv < 1 then
    return 0
  end
  return 1300 + args.vip_lv
end

-- The first-recharge gift.
function Formula.vip_first_award()
  return 1401
end

-- Training (the dev server's WarriorPages.h repeats these values).
-- Silver of a silver training: train_type, manor_lv, warrior_lv.
function Formula.train_warrior_silverByObject(args)
  return 100 + 20 * args.warrior_lv
end

-- Gold of a gold training: train_type (4 or 5), user_lv.
function Formula.train_warrior_goldByObject(args)
  if args.train_type == 5 then return 20 end
  return 10
end

-- Experience a training grants: train_type, manor_lv, train_exp, appellation_train.
function Formula.train_warrior_addexpByObject(args)
  local per = 30
  if args.train_type == 4 then per = 60 elseif args.train_type == 5 then per = 150 end
  return per * args.manor_lv + args.train_exp + args.appellation_train
end

-- Gold of ending a training at once: cool_time (seconds left), speed_num, user_lv.
function Formula.speed_training_goldByObject(args)
  return math.ceil(args.cool_time / 3600) * 5 + args.speed_num
end

-- Gold of a potential refresh.
function Formula.potential_refresh_gold()
  return 10
end

-- Gold of the extra training slot of VIP 7.
function Formula.warrior_train_gold()
  return 100
end

-- Cap of a warrior's potential: base_potential (the warrior row's), warrior_lv.
function Formula.warrior_potential_maxByObject(args)
  return args.base_potential * 2
end

-- Most honour points a player can hold.
function Formula.max_honour()
  return 10000
end

-- Award id of a knight-class weekly rank subsection.
function Formula.knights_rank_subsection_awardByObject(args)
  return 9000 + args.rank_subsection
end

-- The crystal ball of experience: what the next ceiling raise adds and
-- costs (exp_ball_add_count: raises bought so far), the most raises, and the
-- gold of a fill (fill_exp_ball_count: fills bought so far, vip_level).
function Formula.exp_ball_add_sizeByObject(args)
  return 500 * (args.exp_ball_add_count + 1)
end

function Formula.exp_ball_add_size_costByObject(args)
  return 20 + 10 * args.exp_ball_add_count
end

function Formula.exp_ball_add_size_max_count()
  return 5
end

function Formula.fill_exp_ball_costByObject(args)
  return math.max(5, 10 + 5 * args.fill_exp_ball_count - args.vip_level)
end

-- Talent racks a warrior may use by the quality of its kind (warrior_quality).
function Formula.warrior_talent_slotByObject(args)
  local q = args.warrior_quality
  if q < 1 then return 0 end
  if q == 1 then return 1 end
  if q <= 3 then return 2 end
  if q == 4 then return 3 end
  return 4
end

-- Gold of a re-roll of the talents while the cool-down runs.
function Formula.talent_reflash_gold()
  return 20
end

-- Gold of opening a talent rack (talent_open_count: usable racks already open).
function Formula.talent_open_goldByObject(args)
  return 50 * args.talent_open_count
end

-- Manor level that founds a guild (the dev server repeats it).
function Formula.guild_open_level()
  return 10
end

-- Gold of founding a guild (the dev server repeats it).
function Formula.guild_establish_gold()
  return 100
end

-- Arena: gold to clear the challenge cool-down. args: get_time (seconds left).
function Formula.arena_cooldown_goldByObject(args)
  return math.ceil(args.get_time / 60) * 2
end

-- Arena: challenges a day before any purchase.
function Formula.arena_original_num()
  return 10
end

-- Arena: gold for the next bought challenge. args: num (challenges bought so far).
function Formula.arena_num_goldByObject(args)
  return 2 + args.num * 2
end

-- Arena: most challenges a player may buy a day. args: vip_lv.
function Formula.arena_max_add_numByObject(args)
  return 1 + args.vip_lv * 2
end

-- Arena: the gift shown after a replay. args: type (1 won, 0 lost, 2 won and took a warrior), manor_lv.
function Formula.arena_battle_awardByObject(args)
  if args.type == 2 then return 7103 end
  if args.type == 1 then return 7101 end
  return 7102
end

-- Loot strengths, one formula per loot type (the name ends in the type digit
-- 0 to 4). args: open_lvl (manor level that opens the loot), loot_lvl,
-- loot_star, loot_quality. Each grows with level and stars; a loot's main
-- strength is the one of its type, the others give a little.
local function lootStrength(args, base, perLevel, perStar)
  return base * args.loot_quality + perLevel * args.loot_lvl + perStar * args.loot_star + args.open_lvl / 10
end
function Formula.loot_attack_strength_value0ByObject(args)
  return lootStrength(args, 12, 2.5, 6.3)
end
function Formula.loot_attack_strength_value1ByObject(args)
  return args.loot_star
end
function Formula.loot_attack_strength_value2ByObject(args)
  return args.loot_star
end
function Formula.loot_attack_strength_value3ByObject(args)
  return args.loot_star
end
function Formula.loot_attack_strength_value4ByObject(args)
  return args.loot_star
end
function Formula.loot_speed_strength0ByObject(args)
  return args.loot_star
end
function Formula.loot_speed_strength1ByObject(args)
  return lootStrength(args, 4, 1.2, 2.1)
end
function Formula.loot_speed_strength2ByObject(args)
  return args.loot_star
end
function Formula.loot_speed_strength3ByObject(args)
  return args.loot_star
end
function Formula.loot_speed_strength4ByObject(args)
  return args.loot_star
end
function Formula.loot_skill_trigger0ByObject(args)
  return args.loot_star
end
function Formula.loot_skill_trigger1ByObject(args)
  return args.loot_star
end
function Formula.loot_skill_trigger2ByObject(args)
  return lootStrength(args, 3, 0.8, 1.7)
end
function Formula.loot_skill_trigger3ByObject(args)
  return args.loot_star
end
function Formula.loot_skill_trigger4ByObject(args)
  return args.loot_star
end
function Formula.loot_princess_trigger0ByObject(args)
  return args.loot_star
end
function Formula.loot_princess_trigger1ByObject(args)
  return args.loot_star
end
function Formula.loot_princess_trigger2ByObject(args)
  return args.loot_star
end
function Formula.loot_princess_trigger3ByObject(args)
  return lootStrength(args, 2, 0.5, 1.3)
end
function Formula.loot_princess_trigger4ByObject(args)
  return args.loot_star
end
function Formula.loot_energy_gain0ByObject(args)
  return args.loot_star
end
function Formula.loot_energy_gain1ByObject(args)
  return args.loot_star
end
function Formula.loot_energy_gain2ByObject(args)
  return args.loot_star
end
function Formula.loot_energy_gain3ByObject(args)
  return args.loot_star
end
function Formula.loot_energy_gain4ByObject(args)
  return lootStrength(args, 1, 0.3, 0.9)
end

-- Which of a loot's three pictures its stars show: 1 below 3 stars, 2 below 5, 3 from 5.
function Formula.loot_assets_typeByObject(args)
  if args.loot_star >= 5 then return 3 end
  if args.loot_star >= 3 then return 2 end
  return 1
end

-- Team rooms: the drop factor and the monsters' extra hit points (per cent)
-- of a difficulty, the most team battles a day, the gold of the next one bought.
function Formula.team_battle_drop_addByObject(args)
  return 1 + 0.25 * (args.battle_difficult - 1)
end

-- Gold for one more box of a team card draw: the fewer boxes left closed,
-- the dearer. args: card_left (boxes neither opened nor opening).
function Formula.team_drop_goldByObject(args)
  return 10 + 2 * (16 - args.card_left)
end

-- Gold for the double drop of a team card draw.
function Formula.team_drop_double_gold()
  return 20
end

function Formula.siege_battle_monster_hp_addByObject(args)
  return 12.5 * (args.siege_difficulty - 1)
end

function Formula.max_team_count()
  return 10
end

function Formula.team_battle_count_add_coinByObject(args)
  return 10 * (args.add_count + 1)
end

-- The endless trials: how many waves below the best wave a new run starts.
function Formula.trials_lose_punish_stage()
  return 5
end

-- The gift row of the trials' ten-wave gift number award_num.
function Formula.trials_wave_awardByObject(args)
  return 8100 + args.award_num
end

-- Random adventure ---------------------------------------------------------

-- Gold of a refresh of the random offer, by its best star. args: star.
function Formula.random_goldByObject(args)
  return 10 * args.star
end

-- Gold of the next random fight bought, by its purchase number. args: num.
function Formula.random_state_add_goldByObject(args)
  return 10 * args.num
end

-- Random fights that may be bought a day.
function Formula.random_state_max_add()
  return 5
end

-- Experience of a won random fight. args: manor_lv, toll_star_lv.
function Formula.random_state_player_expByObject(args)
  return 20 + 5 * args.manor_lv + 10 * args.toll_star_lv
end

-- Silver of a won random fight of 1 star. args: t_lv (manor level).
function Formula.fight_award_silver_star_1ByObject(args)
  return 100 + 10 * args.t_lv
end

-- Silver of a won random fight of 2 stars. args: t_lv (manor level).
function Formula.fight_award_silver_star_2ByObject(args)
  return 200 + 10 * args.t_lv
end

-- Silver of a won random fight of 3 stars. args: t_lv (manor level).
function Formula.fight_award_silver_star_3ByObject(args)
  return 300 + 10 * args.t_lv
end

-- Silver of a won random fight of 4 stars. args: t_lv (manor level).
function Formula.fight_award_silver_star_4ByObject(args)
  return 400 + 10 * args.t_lv
end

-- Silver of a won random fight of 5 stars. args: t_lv (manor level).
function Formula.fight_award_silver_star_5ByObject(args)
  return 500 + 10 * args.t_lv
end

-- Silver of a won random fight of 6 stars. args: t_lv (manor level).
function Formula.fight_award_silver_star_6ByObject(args)
  return 600 + 10 * args.t_lv
end

-- Silver of a won random fight of 7 stars. args: t_lv (manor level).
function Formula.fight_award_silver_star_7ByObject(args)
  return 700 + 10 * args.t_lv
end

-- Silver of a won random fight of 8 stars. args: t_lv (manor level).
function Formula.fight_award_silver_star_8ByObject(args)
  return 800 + 10 * args.t_lv
end

-- Silver of a won random fight of 9 stars. args: t_lv (manor level).
function Formula.fight_award_silver_star_9ByObject(args)
  return 900 + 10 * args.t_lv
end

-- Silver of a won random fight of 10 stars. args: t_lv (manor level).
function Formula.fight_award_silver_star_10ByObject(args)
  return 1000 + 10 * args.t_lv
end

-- Enhancement. Strengthening a piece: the chance by the row's quality (the
-- argument's key is spelt "qualiy") and the gold price of a sure success.
function Formula.equipment_strengthen_success_rateByObject(args)
  return math.max(0.3, (105 - 15 * args.qualiy) / 100)
end
function Formula.equipment_strengthen_success_gold()
  return 10
end
-- A loot's upgrade: the price row's base for its type, dearer by quality; the
-- highest level; the gold price of the advanced clean-up.
function Formula.enhance_loot_costByObject(args)
  return args.base_cost * (1 + args.loot_quality) / 2
end
function Formula.max_loot_lvByObject(args)
  return 10
end
function Formula.loot_level_clean_costByObject(args)
  return 20 * args.loot_quality
end
-- Refining a loot: the chance falls with the stars and rises with each
-- failure; below 0 at five stars (nothing left to refine). The gold price is
-- not a whole number: the client charges and shows it cut.
function Formula.merge_loot_success_rateByObject(args)
  if args.loot_star >= 5 then return -1 end
  return math.min(1, 0.6 - 0.1 * args.loot_star - 0.05 * args.loot_quality + 0.1 * args.num_failure)
end
function Formula.merge_loot_goldByObject(args)
  return 10 * (args.loot_star + 1) * args.loot_quality + 0.5
end

-- The wish pool: the silver a silver wish costs without a silver vow coin,
-- and the gold vow coins one bless magic takes (each worth 10 gold).
function Formula.wish_silver_coin_cost()
  return 1000
end
function Formula.wish_gold_coin_cost()
  return 10
end
-- Item cards: the experience one card adds grows with the manor; a merge of
-- four gift cards costs silver by their quality; a warrior card resolves into
-- five pieces a quality.
function Formula.magic_card_expByObject(args)
  return args.effect_value * args.manor_lv
end
function Formula.present_compost_silverByObject(args)
  return 1000 * args.type * args.num
end
function Formula.warrior_splitByObject(args)
  return 5 * args.quality
end

-- Warrior gifts: the gold a gold gift costs grows with the warrior's quality
-- and the gold gifts it has had (the same with or without a type); the
-- impression a gift adds: type 2 a gold gift, otherwise one silver card.
function Formula.warrior_gift_moneyByObject(args)
  return 10 * args.quality + 5 * args.num
end
function Formula.warrior_impression_addByObject(args)
  if args.type == 2 then return 10 end
  return 1
end

return Formula
