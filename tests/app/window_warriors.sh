#!/usr/bin/env bash
# The warrior screen in the window under a private Xvfb, driven with
# xdotool, against the dev server on loopback. The demo account at level 14
# with only 小红帽 (501) ready; 白雪公主 (502) waits in the roster list.
# btn_warrior opens the screen on the battle roster; 502 is put ready (20008:
# the strip and the manor show two warriors), then 501 is stood down after
# the dialog (20009); the first locked slot is bought through the gold
# confirmation (20151, gold 500 -> 450); a banned name warns and sends
# nothing; a name typed and confirmed with Enter is sent (20176) and shows
# on the card. The next battle (btn_risk, customs 2, begin) takes 502, not 501 (the server's
# fight data). First of all the quick battle raises the manor to level 15,
# whose warrior meeting (20182) pushes 森林骑士 (30006): the contract popup
# shows, and closes. Then the
# same road headless, through the stage script's clicks by name.
#   window_warriors.sh DEVSERVER QXGAME APPDIR UPDATE_DIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 UPDATES=$4 SCENARIOS=$5 PNG_VARIES=$6
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
python3 - "$SCENARIOS/demo.json" "$work/warriors.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for part in scenario["login"]:
    if "manorLvl" in part: part["manorLvl"] = 14
    for warrior in part.get("warriors", []):
        if warrior["userWarriorId"] == 502: warrior["isReady"] = False
for answer in scenario["replies"]["20174"]:
    answer.update({"LevelUp": True, "manor_lv": 15, "exp": 10})
# The main line far enough for the warrior button (menu_open_info step 3).
scenario["account"]["taskLines"] = [{"lineId": 1, "nowStep": 3, "taskComplete": -16, "taskId": 1, "value": 0}]
scenario["account"]["meetings"] = [{"level": 15, "warrior": {
    "warriorId": 12001, "userWarriorId": 503, "lvl": 1, "exp": 0, "isReady": False, "impression": 0,
    "trainingCountDown": 0, "currentSkin": 1, "attackPotential": 10, "skillPotential": 10, "hitPointPotential": 10,
    "defencePotential": 10, "talent1": 0, "talent2": 0, "talent3": 0, "talent4": 0}}]
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --updates "$UPDATES" --scenario "$work/warriors.json"
window_game warriors --timeout-ms 300000 --quick-battle 1 --story skip --battle-speed 20 --reward-button btn_confirm

# Places on the stage (content/bundles/MainScene.json, WarriorTabPanel.json at (10,10), its page at (20,86),
# ModifyWarriorName.json at (210,140), alert.json at (220,140); the title menu sits at x -10).
BTN_WARRIOR="565 437" BTN_READY="295 293" BTN_RENAME="490 293" LIST_ROW_0="505 162" SLOT_3="331 412"
PANEL_CLOSE="760 31" NAME_FIELD="400 242" ALERT_YES="330 300" CONTRACT_CLOSE="580 113"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 14 gold 500" 60 || fail "no main scene"
  await "[ui]figures 1 warriors" 30 || fail "the one ready warrior was not on the manor"
  # The quick battle raises the manor to level 15, whose meeting brings a contract popup.
  await "[ui]quick battle shown" 30 || fail "no quick-battle screen"
  sleep 0.5
  click 400 327
  await "[ui]quick reward shown" 30 || fail "no quick reward"
  await "[ui]contract popup 2 for warrior 12001" 30 || fail "the level's meeting showed no contract popup"
  sleep 1
  shot contract
  click $CONTRACT_CLOSE
  await "[ui]contract popup closed" 10 || fail "btn_close left the contract popup open"
  sleep 0.5
  click 400 356
  sleep 0.5
  click $BTN_WARRIOR
  await "[ui]warrior roster ready 1 list 1" 30 || fail "btn_warrior opened no roster"
  await "[ui]warrior card 502" 10 || fail "the card did not show the list's warrior"
  sleep 1
  shot roster
  click $BTN_READY
  await "[ui]warrior ready 502" 20 || fail "the ready answer did not come"
  await "[ui]battle slots 501 502 " 10 || fail "the strip did not take the recruit"
  await "[ui]figures 2 warriors" 10 || fail "the manor did not stand the recruit"
  sleep 0.5
  shot recruited
  click 55 412
  await "[ui]warrior card 501" 10 || fail "the first slot did not show its warrior"
  click $BTN_READY
  sleep 0.5
  shot rest-question
  click $ALERT_YES
  await "[ui]warrior stood down 501" 20 || fail "the stand-down answer did not come"
  await "[ui]battle slots 502 " 10 || fail "the strip kept the warrior stood down"
  click $SLOT_3
  sleep 0.5
  shot buy-question
  click $ALERT_YES
  await "[ui]player bar shows gold 450" 20 || fail "buying the slot did not take 50 gold"
  await "[ui]battle slots 502 alreadyOpen alreadyOpen alreadyOpen buySolt" 10 || fail "the bought slot did not open"
  sleep 0.3
  click 55 412
  await "[ui]warrior card 502 白雪公主 stateFire" 10 || fail "the slot of 502 did not show its card"
  click $BTN_RENAME
  await "[ui]rename popup for warrior 502" 20 || fail "btn_rename opened no popup"
  sleep 0.5
  click $NAME_FIELD
  "$XDOTOOL" type --delay 40 "BadWord"
  "$XDOTOOL" key Return
  await "[ui]rename refused filterChar" 10 || fail "a banned name was not refused"
  sleep 0.3
  shot banned
  "$XDOTOOL" key --repeat 7 BackSpace
  "$XDOTOOL" type --delay 40 "Snow"
  "$XDOTOOL" key Return
  sleep 0.5
  shot rename-question
  click $ALERT_YES
  await "[ui]warrior card name Snow" 20 || fail "the new name did not reach the card"
  await "[ui]player bar shows gold 430" 10 || fail "the rename did not take 20 gold"
  sleep 0.5
  shot renamed
  click $PANEL_CLOSE
  sleep 0.5
  enter_tollgate_2
  await "[battle]scene ready" 60 || fail "the next battle did not start"
  sleep 2
  shot battle
else
  fail "no window or no login panel"
fi
stop_game
in_order "$work/server.log" "<- 20182 " "-> 30006 " "<- 20008 " "-> 20008 " "<- 20009 " "-> 20009 " "<- 20151 " \
  "-> 20151 " "<- 20176 " "-> 20176 " "<- 20005 " || fail "the server did not log the requests in order"
[ "$(grep -c "<- 20176 " "$work/server.log")" -eq 1 ] || fail "the banned name went to the server"
grep -F -- "-> 20005 " "$work/server.log" | grep -qF 'userWarriorId=502' || fail "the battle did not take the recruit"
grep -F -- "-> 20005 " "$work/server.log" | grep -qF 'userWarriorId=501' && fail "the battle took the warrior stood down"
grep -q "no window" "$err" && fail "the run went headless"
look_at contract roster recruited rest-question buy-question banned rename-question renamed battle
if [ "$failures" -ne 0 ]; then show warriors; exit 1; fi

# The same road headless, through the stage script's clicks by name.
cat >"$work/warriors.script" <<'SCRIPT'
await [ui]figures 1 warriors
click name btn_warrior
await [ui]warrior card 502
click name btn_ready
await [ui]battle slots 501 502
click name btn_rename
await [ui]rename popup for warrior 502
click name txt_name
type 坏蛋队长
click name btn_sure
await [ui]rename refused filterChar
shoot banned
SCRIPT
start_server --scenario "$work/warriors.json"
password_file "$work/password"
headless_game "$work/warriors.script"
stop_server
headless_log_agrees() {
  grep -qF -- "-> 20008 " "$work/server.log" &&
  ! grep -qF "<- 20176 " "$work/server.log"
}
headless_game_passed banned -- headless_log_agrees
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: the roster, a recruit on the strip and the manor, a stand-down, a slot bought for gold, a banned name refused, a rename by Enter, the recruit in the next battle and the level's contract popup"
