#!/usr/bin/env bash
# The warrior screen's pages in the window under a private Xvfb, driven with
# xdotool, against the dev server on loopback. The demo account at manor
# level 12 with its main task past the training page's opening; 小红帽 (501)
# is level 11 with 600 of 710 experience, 白雪公主 (502) ready and resting.
# Tab 1 (training): 501 is trained with silver (20017: level 12 on the card,
# the count-down running, the count 1/5), then its count-down is ended for
# gold after the confirmation (20035: "00:00:00", the count 0/5, 40 gold
# less); the pointer over the preference mark shows 小红帽's gift (苹果)
# with the 3 the warehouse holds. Tab 3 (cultivation): 501's potentials, then a gold roll after the
# confirmation (20167: the roll shown, 10 gold less) kept (20168: the
# potentials the server answered). Tab 5 (talents, VIP 2: one lock point):
# 501's first rack is locked (20127: no lock point left, the second rack's
# button gone), then its talents re-rolled for free (20129: the page shows
# the server's new talent, the cool-down runs, and the card of tab 0 shows
# the attack of the new talents). Tab 6 (crystal experience): the ball's
# 600 points are injected into 501 (20096: the level and experience the
# server answered shown). Then the same road headless, through the stage
# script's clicks by name.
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
# The main line past the warrior button (menu_open_info step 3) and the training, cultivation, talent and
# crystal pages (function_open 4, 6, 8 and 9).
scenario["account"]["taskLines"] = [{"lineId": 1, "nowStep": 3, "taskComplete": -16, "taskId": 24500, "value": 0}]
# VIP 2 (one talent lock a warrior) and 600 points in the crystal ball.
for part in scenario["login"]:
    if "rechargeGold" in part: part["rechargeGold"] = 500
    if "crystalExp" in part: part["crystalExp"] = 600
    # Three of the preference 11 that 小红帽 takes, for the training page's mark.
    if "items" in part: part["items"].append({"id": 47101, "num": 3, "type": 1, "itemId": 11})
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --updates "$UPDATES" --scenario "$work/pages.json"
window_game pages --timeout-ms 240000

# Places on the stage (content/bundles/MainScene.json; WarriorTabPanel.json at (10,10), its page at (20,86):
# WarriorTrainSubPanel.json; alert.json at (220,140)).
BTN_WARRIOR="565 437" TAB_TRAIN="158 66" BTN_NORM_TRAIN="235 413" BTN_ACCELERATE="365 413" ALERT_YES="330 300"
PRE_MASK="660 166"
# WarriorCultivateSubPanel.json.
TAB_CULTIVATE="344 66" OPTION_GOLD="370 336" BTN_CULTIVATE="235 403" BTN_SAVE="235 403"
# WarriorTalentSkillSubPanel.json and WarriorExpSubPanel.json; the roster's tab.
TAB_TALENT="530 66" RACK0_LOCK="395 230" BTN_REFRESH="410 354" TAB_ROSTER="65 66"
TAB_CRYSTAL="623 66" BTN_INJECT="405 393"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 12 gold 500" 60 || fail "no main scene"
  sleep 0.5
  click $BTN_WARRIOR
  await "[ui]warrior roster ready" 30 || fail "btn_warrior opened no roster"
  await "[ui]warrior screen tab 0 tabs 0123456" 10 || fail "the seven tabs are not offered"
  sleep 1
  shot roster
  click $TAB_TRAIN
  await "[ui]warrior training ready 2 type 2" 30 || fail "the training tab did not open on silver"
  await "[ui]warrior training card 501 Lv11 exp 600" 10 || fail "the training card did not show 501"
  await "[ui]warrior training count 0/5" 10 || fail "VIP 1 did not give five training slots"
  sleep 1
  shot training
  "$XDOTOOL" mousemove --window "$wid" $PRE_MASK
  sleep 1
  shot preference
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
  click $TAB_TALENT
  await "[ui]warrior talents 501 n13 n15" 30 || fail "the talent tab did not show 501's two racks"
  sleep 1
  shot talents
  click $RACK0_LOCK
  await "[ui]talent answer lockTalentComplete 501" 20 || fail "locking the first rack got no answer"
  sleep 0.5
  shot locked
  click $BTN_REFRESH
  await "[ui]talent answer randomTalentComplete 501" 20 || fail "the free re-roll got no answer"
  sleep 1.2
  shot rerolled
  click $TAB_ROSTER
  await "[ui]warrior roster ready" 30 || fail "the roster tab did not open again"
  sleep 0.5
  click $TAB_CRYSTAL
  await "[ui]warrior crystal ready 2 ball 600/1000" 30 || fail "the crystal tab did not show the ball"
  sleep 1
  shot crystal
  click $BTN_INJECT
  wait_until 'grep -qF -- "-> 20096 " "$work/server.log"' 60 || fail "the injection got no answer"
  sleep 1.2
  shot injected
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
in_order "$work/server.log" "-> 20168 " "<- 20127 " "-> 20127 " "<- 20129 " "-> 20129 " "<- 20096 " "-> 20096 " ||
  fail "the server did not log the lock, the re-roll and the injection after the cultivation"
# The re-rolled talent on the page, and the attack of the new talents on the card of tab 0.
rolled=$(grep -F -- "-> 20129 " "$work/server.log" | tail -1 | grep -oE "talent2=[0-9]+" | head -1 | cut -d= -f2)
[ -n "$rolled" ] || fail "the re-roll's answer named no second talent"
grep -qF -- "[ui]warrior talents 501 l13 n$rolled attack" "$out" || fail "the page did not show the server's talent $rolled"
attack=$(grep -F "[ui]talent answer randomTalentComplete 501 attack" "$out" | tail -1 | grep -oE "[0-9]+$")
grep -F "[ui]warrior card 501 " "$out" | tail -1 | grep -qE " attack $attack\$" ||
  fail "the roster's card did not show the attack $attack of the new talents"
injected=$(grep -F -- "-> 20096 " "$work/server.log" | tail -1)
level=$(echo "$injected" | grep -oE "[{,]lvl=[0-9]+" | cut -d= -f2) exp=$(echo "$injected" | grep -oE "[{,]exp=[0-9]+" | cut -d= -f2)
grep -qF -- "[ui]warrior crystal card 501 Lv$level exp $exp" "$out" || fail "the page did not show Lv$level exp $exp after the injection"
grep -q "no window" "$err" && fail "the run went headless"
look_at roster training preference trained accelerate-question accelerated cultivate-question rolled kept talents locked rerolled \
  crystal injected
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
click name btn_menu6
await [ui]warrior crystal ready
click name btn_inject
await [ui]warrior crystal card 501 Lv12
shoot injected
SCRIPT
start_server --scenario "$work/pages.json"
password_file "$work/password"
headless_game "$work/pages.script"
stop_server
headless_log_agrees() {
  grep -qF -- "-> 20017 " "$work/server.log" &&
  grep -qF -- "-> 20096 " "$work/server.log"
}
headless_game_passed trained injected -- headless_log_agrees
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: tab 1 trains a warrior for silver (level and count-down shown) and ends its count-down for gold; tab 3 rolls for gold and keeps the roll; tab 5 locks a rack and re-rolls (the card's attack follows); tab 6 injects (level shown)"
