#!/usr/bin/env bash
# The warrior screen's pages in the window under a private Xvfb, driven with
# xdotool, against the dev server on loopback. The demo account at manor
# level 12 with its main task past the training page's opening; 小红帽 (501)
# is level 11 with 600 of 710 experience, 白雪公主 (502) ready and resting.
# Tab 1 (training): 501 is trained with silver (20017: level 12 on the card,
# the count-down running, the count 1/5), then its count-down is ended for
# gold after the confirmation (20035: "00:00:00", the count 0/5, 40 gold
# less). Tab 3 (cultivation): 501's potentials, then a gold roll after the
# confirmation (20167: the roll shown, 10 gold less) kept (20168: the
# potentials the server answered). Then the same road headless, through the
# stage script's clicks by name.
#   window_warrior_pages.sh DEVSERVER QXGAME APPDIR UPDATE_DIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 UPDATES=$4 SCENARIOS=$5 PNG_VARIES=$6
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
python3 - "$SCENARIOS/demo.json" "$work/pages.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for part in scenario["login"]:
    for warrior in part.get("warriors", []):
        if warrior["userWarriorId"] == 501: warrior.update({"lvl": 11, "exp": 600})
        if warrior["userWarriorId"] == 502: warrior["trainingCountDown"] = 0
# The main line past the warrior button (menu_open_info step 3) and the training and cultivation pages
# (function_open 4 and 6).
scenario["account"]["taskLines"] = [{"lineId": 1, "nowStep": 3, "taskComplete": -16, "taskId": 24160, "value": 0}]
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --updates "$UPDATES" --scenario "$work/pages.json"
window_game pages --timeout-ms 240000

# Places on the stage (content/bundles/MainScene.json; WarriorTabPanel.json at (10,10), its page at (20,86):
# WarriorTrainSubPanel.json; alert.json at (220,140)).
BTN_WARRIOR="565 437" TAB_TRAIN="158 66" BTN_NORM_TRAIN="235 413" BTN_ACCELERATE="365 413" ALERT_YES="330 300"
# WarriorCultivateSubPanel.json.
TAB_CULTIVATE="344 66" OPTION_GOLD="370 336" BTN_CULTIVATE="235 403" BTN_SAVE="235 403"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 12 gold 500" 60 || fail "no main scene"
  sleep 0.5
  click $BTN_WARRIOR
  await "[ui]warrior roster ready" 30 || fail "btn_warrior opened no roster"
  await "[ui]warrior screen tab 0 tabs 013" 10 || fail "the training and cultivation tabs are not offered"
  sleep 1
  shot roster
  click $TAB_TRAIN
  await "[ui]warrior training ready 2 type 2" 30 || fail "the training tab did not open on silver"
  await "[ui]warrior training card 501 Lv11 exp 600" 10 || fail "the training card did not show 501"
  await "[ui]warrior training count 0/5" 10 || fail "VIP 1 did not give five training slots"
  sleep 1
  shot training
  click $BTN_NORM_TRAIN
  await "[ui]warrior training card 501 Lv12 exp 250" 20 || fail "the training answer did not raise 501 to level 12"
  await "[ui]warrior training count 1/5" 10 || fail "the count did not take the training"
  sleep 1.2
  shot trained
  click $BTN_ACCELERATE
  sleep 0.5
  shot accelerate-question
  click $ALERT_YES
  await "[ui]player bar shows gold 460" 20 || fail "ending the training did not take 40 gold"
  await "[ui]warrior training count 0/5" 10 || fail "the cleared training kept its slot"
  sleep 0.5
  shot accelerated
  click $TAB_CULTIVATE
  await "[ui]warrior cultivation card 501 no roll" 30 || fail "the cultivation tab did not show 501"
  await "[ui]warrior potentials 501 10(20)0 9(20)0 11(20)0 8(20)0" 10 || fail "501's potentials and caps"
  sleep 0.5
  click $OPTION_GOLD
  click $BTN_CULTIVATE
  sleep 0.5
  shot cultivate-question
  click $ALERT_YES
  await "[ui]player bar shows gold 450" 20 || fail "the gold roll did not take 10 gold"
  sleep 1
  shot rolled
  click $BTN_SAVE
  wait_until 'grep -qF -- "-> 20168 " "$work/server.log"' 60 || fail "the roll was not kept"
  sleep 1
  shot kept
else
  fail "no window or no login panel"
fi
stop_game
in_order "$work/server.log" "<- 20017 " "-> 20017 " "<- 20035 " "-> 20035 " "<- 20167 " "-> 20167 " "<- 20168 " \
  "-> 20168 " || fail "the server did not log the training, its clearing, the roll and its keeping in order"
kept=$(grep -F -- "-> 20168 " "$work/server.log" | tail -1)
potential() { echo "$kept" | grep -oE "$1=-?[0-9]+" | head -1 | cut -d= -f2; }
shown="[ui]warrior potentials 501 $(potential attackPotential)(20)0 $(potential skillPotential)(20)0"
shown="$shown $(potential hitPointPotential)(20)0 $(potential defencePotential)(20)0"
grep -qF -- "$shown" "$out" || fail "the page did not show the potentials the server kept: $shown"
grep -F -- "-> 20017 " "$work/server.log" | grep -qF 'lvl=12' || fail "the training answer did not carry level 12"
grep -q "no window" "$err" && fail "the run went headless"
look_at roster training trained accelerate-question accelerated cultivate-question rolled kept
if [ "$failures" -ne 0 ]; then show pages; exit 1; fi

# The same road headless, through the stage script's clicks by name.
cat >"$work/pages.script" <<'SCRIPT'
await [ui]player bar
click name btn_warrior
await [ui]warrior roster ready
click name btn_menu1
await [ui]warrior training card 501 Lv11
click name btn_norm_train
await [ui]warrior training count 1/5
shoot trained
SCRIPT
start_server --scenario "$work/pages.json"
password_file "$work/password"
headless_game "$work/pages.script"
stop_server
name=headless shots="$work/shots-headless"
if [ "$status" -eq 0 ] && grep -qF "[qxgame]exit 0 stage script done" "$work/game-headless.out" &&
   ! grep -qF " skipped" "$work/game-headless.out" && grep -qF -- "-> 20017 " "$work/server.log"; then
  look_at trained
else
  fail "the headless run of the same road"; show headless
fi
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: tab 1 trains a warrior for silver (level and count-down shown) and ends its count-down for gold; tab 3 rolls for gold and keeps the roll"
