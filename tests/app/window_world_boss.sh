#!/usr/bin/env bash
# The world boss in the window under a private Xvfb, driven with xdotool,
# against the dev server (whose boss windows cover the day). The demo account
# at manor level 40 with 500 gold:
#   1. the title menu's boss button opens the boss screen of the open window
#      (BOSS_BATTLE_INFO 21000: no cool-down, start enabled);
#   2. an inspire is bought after the gold confirmation (21001: 10 gold,
#      "勇士伤害+10%");
#   3. the damage list (21005) shows the bots' rows; the award list the
#      bracket words; both close;
#   4. start (21003) closes the screen and loads the boss battle; a warrior
#      placed and the wave started, the fight ends; the battle module sends
#      21004 and the result popup opens; its quit button leads back to the
#      main scene;
#   5. headless, a second login: the boss screen shows the cool-down the
#      fight started (start disabled).
# Screenshots at each step, each not one colour, kept in $QX_KEEP_SCREENSHOTS
# when set.
#   window_world_boss.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb

python3 - "$SCENARIOS/demo.json" "$work/boss.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for part in scenario["login"]:
    if "manorLvl" in part:
        part["manorLvl"] = 40
    if part.get("part") == 5:
        part["bossAwardState"] = 1
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --scenario "$work/boss.json"
cat >"$work/locate.txt" <<'STEPS'
0 locate free-cell
0 locate name btn_startImmediate
STEPS
window_game boss --timeout-ms 300000 --battle-input "$work/locate.txt" --story skip

# Places on the stage (content/bundles/MainScene.json; the centred panels
# BeatBossPanel.json, DailyHurtListPanel.json, DailyAwardQueryPanel.json,
# DailyBossResultPanel.json; alert.json's yes button).
LOGIN_AWARD_CLOSE="690 62" NOTICE_CLOSE="610 91" BOSS_BUTTON="358 30" COURAGE="335 250" START="400 384" HURT_LIST="180 388" AWARD_QUERY="610 388"
HURT_CONFIRM="400 408" AWARD_CLOSE="582 101" RESULT_QUIT="400 340" ALERT_YES="330 300"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 40" 60 || fail "no main scene at level 40"
  # Level 40 is past the login award's level: its screen opens first, the notice board after it.
  await "[ui]login award screen" 30 && sleep 1 && click $LOGIN_AWARD_CLOSE
  await "[ui]notice board lists" 30 && sleep 1 && click $NOTICE_CLOSE
  sleep 1.5
  shot main
  click $BOSS_BUTTON
  await "[ui]boss screen of activity" 20 || fail "the boss button opened no boss screen"
  await "[ui]boss info cool-down 0 s, inspires 0" 20 || fail "the boss screen's info reply"
  sleep 1
  shot boss-screen
  click $COURAGE
  sleep 0.5
  shot inspire-question
  click $ALERT_YES
  await "[ui]boss inspires 1" 20 || fail "the inspire was not bought"
  await "[ui]player bar shows gold 490" 20 || fail "the inspire did not take 10 gold"
  sleep 0.5
  shot inspired
  click $HURT_LIST
  await "[ui]boss ranking rows 3, mine 0" 20 || fail "the damage list showed no ranking"
  sleep 0.5
  shot hurt-list
  click $HURT_CONFIRM
  sleep 0.5
  click $AWARD_QUERY
  await "[ui]boss award list 金币×500" 20 || fail "the award list showed no bracket words"
  sleep 0.5
  shot award-list
  click $AWARD_CLOSE
  sleep 0.5
  click $START
  await "[ui]boss start: world level 40" 20 || fail "start sent no 21003 or its reply was not applied"
  await "[startup]battle tick 1" 60 || fail "the boss battle did not start"
  place_by_ring "0 locate free-cell"
  tap "0 locate name btn_startImmediate" || fail "no start button in the boss battle"
  sleep 1
  shot battle
  await "[ui]boss result " 200 || fail "the boss fight ended without the result popup"
  sleep 1
  shot result
  mains=$(grep -cF "[startup]module mainscene" "$out")
  click $RESULT_QUIT
  wait_until '[ "$(grep -cF "[startup]module mainscene" "$out")" -gt "$mains" ]' 60 ||
    fail "the result popup's quit did not lead to the main scene"
  sleep 1
  shot back-main
  look_at main boss-screen inspire-question inspired hurt-list award-list battle result back-main
  stop_game
else
  fail "no window or no login panel"
  stop_game
fi
in_order "$work/server.log" "21000" "21001" "21005" "21003" "21004" ||
  fail "the server did not see 21000, 21001, 21005, 21003, 21004 in that order"

# A second login: the cool-down the fight started shows, start disabled.
cat >"$work/again.script" <<'SCRIPT'
await [ui]player bar
await [ui]notice board lists
wait 1500
click name btn_close
wait 500
click name btn_close
wait 500
click name btn_boss
await [ui]boss info cool-down
wait 500
shoot again
SCRIPT
password_file "$work/password"
headless_game "$work/again.script"
name=headless shots="$work/shots-headless"
if [ "$status" -eq 0 ] && grep -qE "\[ui\]boss info cool-down [1-9][0-9]* s, inspires 1" "$work/game-headless.out"; then
  look_at again
else
  fail "the second login's boss screen showed no cool-down"; show headless
fi
stop_server
summary
