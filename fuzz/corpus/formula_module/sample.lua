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

return Formula
