#!/usr/bin/env bash
# The practice tollgate 8105, where most kinds meet, in the window under a
# private Xvfb against the dev server as game and chapter server, reached as
# a player does: the title menu's btn_risk opens chapter 1's map, its
# btn_back_to_world the world map, whose chapter 3 (the practice chapter, open
# to the demo account) shows its five customs; customs 10's popup begins
# 8105. Its own fight data brings warriors of the summoning kinds and three
# princesses. Four towers are placed through the ring (the summoner, the fire
# nova, the fan thrower and the rider: icons 1, 3, 4 and 6 of its eight),
# start now, and, once the monsters are on the field, the first princess's
# active skill from her bar button (the meteor shower).
# Screenshots: the world map, the practice chapter, the popup, the towers,
# summons on the field, the princess's skill and the monsters' skills as the
# waves go on; none may be one colour. Where to click in the battle is read
# from the game's own "locate" lines (qxgame --battle-input).
#   window_practice_kinds.sh DEVSERVER QXGAME APPDIR UPDATESERVER SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 UPDATES=$4 SCENARIOS=$5 PNG_VARIES=$6
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server --updates "$UPDATES"

# Places on the stage (content/bundles/MainScene.json, AdventureMainPanel.json, adventure.json).
BTN_RISK="746 33" BACK_TO_WORLD="240 403" WORLD_CHAPTER_3="490 175" CUSTOMS_10="675 160" BEGIN_BATTLE="575 382"

# Tower cells of map 822 beside the road's bend (row 13), in sight at the start.
cat >"$work/locate.txt" <<'STEPS'
0 locate cell 13 5
0 locate cell 13 7
0 locate cell 13 9
0 locate cell 13 11
0 locate name btn_startImmediate
14000 locate name btn_princess_skill0
STEPS
window_game kinds --timeout-ms 240000 --story skip --battle-input "$work/locate.txt" --answer-alerts yes

if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家" 60 || fail "no main scene"
  sleep 0.5
  click $BTN_RISK
  await "[ui]chapter 1 medals" 30 || fail "btn_risk did not open the chapter map"
  sleep 0.5
  click $BACK_TO_WORLD
  await "[ui]world map page 1" 10 || fail "btn_back_to_world did not show the world map"
  sleep 0.3
  shot world
  click $WORLD_CHAPTER_3
  await "[ui]chapter 3 medals 0/15" 10 || fail "the world map's chapter 3 did not open the practice chapter"
  await "[ui]chapter page 3/3" 10 || fail "the practice chapter's page is not the highest"
  sleep 0.5
  shot chapter
  click $CUSTOMS_10
  await "[ui]tollgate info 8105 passed 0/1" 30 || fail "customs 10 opened no popup of 8105"
  sleep 0.5
  shot popup
  click $BEGIN_BATTLE
  await "[qxgame]screenshot $shots/battle.png" 90 || fail "no battle screenshot"
  place_by_ring "0 locate cell 13 5" 1
  place_by_ring "0 locate cell 13 7" 3
  place_by_ring "0 locate cell 13 9" 4
  place_by_ring "0 locate cell 13 11" 6
  shot towers
  tap "0 locate name btn_startImmediate"
  sleep 8
  shot summons
  tap "14000 locate name btn_princess_skill0"
  sleep 1.5
  shot princess
  sleep 10
  shot monster_skills
  sleep 10
  shot later
else
  fail "no window or no login panel"
fi
stop_game
for step in "[startup]module battle" "[battle]tollgate 8105 type 1" "[startup]battle tick 1"; do
  grep -qF -- "$step" "$out" "$err" || fail "missing: $step"
done
in_order "$work/server.log" "<- 20020 protected {custom_Id=10," "<- 20010 protected {tollgateId=8105," ||
  fail "the server's log has no details of customs 10 then a fight of 8105"
towers=$(grep -c "^\[battle\]tower stands: " "$out")
[ "$towers" -ge 4 ] || fail "$towers towers stood, not 4"
grep -q "no window" "$err" && fail "the run went headless"
look_at world chapter popup towers summons princess monster_skills later
if [ "$failures" -ne 0 ]; then show kinds; exit 1; fi
echo "ok: tollgate 8105 from the world map's practice chapter: four towers of the summoning kinds, a princess's active skill, the monsters' skills"
