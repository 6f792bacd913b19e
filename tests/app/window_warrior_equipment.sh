#!/usr/bin/env bash
# The warrior screen's equipment and equip-soul pages and the handbooks in the
# window under a private Xvfb, driven with xdotool, against the dev server on
# loopback. The demo account with every warrior tab open, two more free
# pieces (皮甲, and 皮手套 that needs level 15) and a stack of two 生命之魂.
# Tab 2: 皮手套 is refused for 小红帽 (level 12) and nothing is sent; 木剑 is
# put on (20156: the added attack changes), and after the screen is closed and
# opened again 木剑 is in its slot. Tab 4: 木剑's hole 0 holds 攻击之魂; the
# only 速度之魂 is set into hole 1 (20155: its stack goes), then 攻击之魂 is
# taken out (20155: its stack counts five). btn_handbook opens the sets (both
# 2/4), set 1's popup (two warriors won over, two columns empty), and the
# monster tab (tollgate 1 finished: 13001 met and chosen, the others grey).
# Then the same road headless, through the stage script's clicks by name.
#   window_warrior_equipment.sh DEVSERVER QXGAME APPDIR UPDATE_DIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 UPDATES=$4 SCENARIOS=$5 PNG_VARIES=$6
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
python3 - "$SCENARIOS/demo.json" "$work/equipment.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
holes = {"$bytes": [0] * 24}
for part in scenario["login"]:
    if "equipments" in part:
        part["equipments"] += [
            {"userEquipmentId": 3, "equipWarriorId": 0, "equipmentId": 1003, "lvl": 0, "souls": holes},
            {"userEquipmentId": 4, "equipWarriorId": 0, "equipmentId": 1004, "lvl": 0, "souls": holes}]
    if "items" in part:
        part["items"].append({"id": 8, "num": 2, "type": 2, "itemId": 2201})
# The main line past every warrior tab (function_open 4 to 9).
scenario["account"]["taskLines"] = [{"lineId": 1, "nowStep": 3, "taskComplete": -16, "taskId": 24500, "value": 0}]
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --updates "$UPDATES" --scenario "$work/equipment.json"
window_game equipment --timeout-ms 240000

# Places on the stage (content/bundles/MainScene.json; WarriorTabPanel.json at (10,10), its page at (20,86):
# WarriorEquipSubPanel.json, WarriorEquipSoulSubPanel.json).
BTN_WARRIOR="565 437" BTN_CLOSE="770 31" TAB_EQUIP="251 66" TAB_SOUL="437 66" BTN_HANDBOOK="702 31"
FREE_0="444 381" FREE_3="720 381" STACK_1="536 326" HOLE_0="460 138"
# WarriorHandbookTabPanel.json at (10,10), its pages at (20,86); WarriorHandbookDetailPanel.json at (160,80).
SET_0="128 364" POPUP_CLOSE="612 101" TAB_MONSTERS="204 66"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 12 gold 500" 60 || fail "no main scene"
  sleep 0.5
  click $BTN_WARRIOR
  await "[ui]warrior screen tab 0 tabs 0123456" 30 || fail "btn_warrior did not offer the seven tabs"
  sleep 0.5
  click $TAB_EQUIP
  await "[ui]warrior equipment slots 501 0 0 0 0 0 0" 30 || fail "the equipment tab did not show 501 undressed"
  await "[ui]warrior equipment ready 2" 10 || fail "the equipment tab has not two warriors"
  sleep 1
  shot equipment
  click $FREE_3
  await "[ui]warrior equipment refused 4 needs level 15" 20 || fail "皮手套 was not refused for level 12"
  sleep 0.3
  shot refused
  click $FREE_0
  await "[ui]warrior equipment send 501 1 0 0 0 0 0" 20 || fail "putting 木剑 on sent no six-slot list"
  wait_until 'grep -qF -- "-> 20156 " "$work/server.log"' 60 || fail "the dressing got no answer"
  sleep 1
  shot equipped
  click $BTN_CLOSE
  sleep 0.5
  click $BTN_WARRIOR
  await "[ui]warrior roster ready" 30 || fail "the warrior screen did not open again"
  sleep 0.5
  click $TAB_EQUIP
  await "[ui]warrior equipment slots 501 1 0 0 0 0 0" 30 || fail "reopened, 木剑 is not in its slot"
  sleep 1
  shot reopened
  click $TAB_SOUL
  await "[ui]warrior soul stacks 2201x2 2101x1 2001x4" 30 || fail "the soul tab did not list the three stacks"
  await "[ui]warrior soul holes 1 2001 0 0 0 0 0" 10 || fail "木剑's holes did not show 攻击之魂"
  sleep 1
  shot souls
  click $STACK_1
  await "[ui]warrior soul send 1 2001 2101 0 0 0 0" 20 || fail "setting 速度之魂 sent no hole list"
  await "[ui]warrior soul stacks 2201x2 2001x4" 30 || fail "the used-up stack did not go with the answer"
  sleep 1
  shot soul-set
  click $HOLE_0
  await "[ui]warrior soul send 1 0 2101 0 0 0 0" 20 || fail "taking 攻击之魂 out sent no hole list"
  await "[ui]warrior soul stacks 2201x2 2001x5" 30 || fail "攻击之魂 did not go back to its stack"
  await "[ui]warrior soul holes 1 2101 0 0 0 0 0" 10 || fail "the answer did not close the gap"
  sleep 1
  shot soul-out
  click $BTN_HANDBOOK
  await "[ui]handbooks shown tab 0" 30 || fail "btn_handbook opened no handbooks"
  await "[ui]handbook set 2 2/4" 10 || fail "set 2 did not count two won-over warriors"
  sleep 1
  shot sets
  click $SET_0
  await "[ui]handbook popup 1 2/4 warriors 4 4 0 0" 30 || fail "set 1's popup did not show its warriors"
  sleep 1
  shot set-popup
  click $POPUP_CLOSE
  sleep 0.5
  click $TAB_MONSTERS
  await "[ui]monster handbook 13001+ 13002- 13003- 13004-" 30 || fail "the monster tab did not meet tollgate 1's monster only"
  await "[ui]monster handbook chose 13001" 10 || fail "the first met monster was not chosen"
  sleep 1
  shot monsters
else
  fail "no window or no login panel"
fi
stop_game
in_order "$work/server.log" "<- 20156 " "-> 20156 " "<- 20155 " "-> 20155 " "<- 20155 " "-> 20155 " ||
  fail "the server did not log the dressing and the two inlays in order"
[ "$(grep -cF -- "<- 20156 " "$work/server.log")" -eq 1 ] || fail "the refused 皮手套 reached the server"
before=$(grep -F "[ui]warrior equipment values 501" "$out" | head -1 | grep -oE "attack [0-9]+ \+ [0-9]+")
after=$(sed -n '/warrior equipment send 501 1 /,$p' "$out" | grep -F "[ui]warrior equipment values 501" | head -1 |
  grep -oE "attack [0-9]+ \+ [0-9]+")
[ -n "$after" ] && [ "$before" != "$after" ] || fail "the values did not change with the answer ($before, $after)"
grep -q "no window" "$err" && fail "the run went headless"
look_at equipment refused equipped reopened souls soul-set soul-out sets set-popup monsters
if [ "$failures" -ne 0 ]; then show equipment; exit 1; fi

# The same road headless, through the stage script's clicks (by name, or on the places above where a list
# shows a name more than once: the topmost btn_equip is 皮手套's).
cat >"$work/equipment.script" <<'SCRIPT'
await [ui]player bar
click name btn_warrior
await [ui]warrior roster ready
click name btn_menu2
await [ui]warrior equipment ready
click name btn_equip
await [ui]warrior equipment refused 4 needs level 15
click 444 381
await [ui]warrior equipment send 501 1 0 0 0 0 0
await [ui]warrior equipment values 501
shoot equipped
click name btn_menu4
await [ui]warrior soul stacks
click 444 326
await [ui]warrior soul send 1 2001 2201 0 0 0 0
await [ui]warrior soul stacks 2201x1 2101x1 2001x4
click name btn_handbook
await [ui]handbook set 2
click name btn_menu1
await [ui]monster handbook chose 13001
shoot monsters
SCRIPT
start_server --scenario "$work/equipment.json"
password_file "$work/password"
headless_game "$work/equipment.script"
stop_server
headless_log_agrees() {
  grep -qF -- "-> 20156 " "$work/server.log" &&
  grep -qF -- "-> 20155 " "$work/server.log"
}
headless_game_passed equipped monsters -- headless_log_agrees
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: tab 2 refuses a piece above the level and puts one on (20156; values follow; worn when reopened); tab 4 sets a soul and takes one out (20155 twice; stacks follow); the handbooks show the sets, a set's popup and the monsters met"
