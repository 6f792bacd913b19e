#!/usr/bin/env bash
# The awards and the VIP screen in the window under a private Xvfb, driven
# with xdotool, against the dev server on loopback (one server for the road,
# so what is claimed stays claimed). The demo account at manor level 25, on
# its fourth day of the seven-day set, VIP 1, its first recharge paid, an
# online award due six seconds after the login and a battle award pending:
#   1. the login shows the seven-day award screen; today's day (20091) and
#      the VIP award (20109) are claimed, after which the screen closes;
#   2. the recharge options' VIP button opens the VIP screen (VIP1, 350 to
#      go, 150/500); its pages show the introduction, then level 1's
#      privileges; its login-award clip opens the award screen again, whose
#      membership button hands the purchase page to the browser;
#   3. the online-award icon opens its screen; at the count-down's end
#      "btn_award" claims it (20058) and the icon counts the next award;
#   4. the first-recharge button opens the gift; "btn_award" claims it (20183);
#   5. the adventure button shows the pending-award dialog instead of the
#      adventure; a click sends 20016, then 20018, and the award is applied;
#   6. headless, a second login the same day: no award screen opens (all are
#      taken), and the VIP screen's clip opens it still.
# Screenshots at each step, each not one colour, kept in $QX_KEEP_SCREENSHOTS
# when set.
#   window_awards.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb

python3 - "$SCENARIOS/demo.json" "$work/awards.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for part in scenario["login"]:
    if "manorLvl" in part:
        part["manorLvl"] = 25
    if part.get("part") == 4:
        part.update({"succesiveDays": 3, "isSuccessiveAward": False, "isVipDailyAward": False,
                     "isAmbritDailyAward": True, "gameVipLevel": 1, "nextAwardTime": 0.1, "currentOnlineId": 1,
                     "allOnlineAwardGiftIdList": [1501, 1502, 1503, 1504, 1505], "firstRechargeAwardState": 1,
                     "notApplyAward": True})
    if part.get("part") == 5:
        part["isHasMenu"] = False
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY
start_server --scenario "$work/awards.json"
window_game awards --timeout-ms 240000

# Places on the stage (content/bundles/MainScene.json and the centred panels
# ContinuLoginReward.json, RechargeListPanel.json, VIPSystemPanel.json,
# OperatePanel.json, firstRechargeGift.json, TaskNPCDialog.json).
DAY_4="397 266" VIP_AWARD="360 381" BUY_AMBRIT="468 406" LOGIN_CLOSE="690 62"
RECHARGE="36 104" OPTIONS_VIP="215 75" OPTIONS_CLOSE="610 75"
VIP_NEXT="490 386" VIP_LOGIN_AWARD="600 204" VIP_CLOSE="670 52"
ONLINE_ICON="485 20" ONLINE_CLAIM="400 352" FIRST_RECHARGE="97 104" FIRST_CLAIM="320 344"
ADVENTURE="745 33" DIALOG="400 240"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]login award screen componentLoginAward day 3" 60 || fail "the level-25 login showed no award screen"
  sleep 1
  shot login-award
  click $DAY_4
  await "[ui]login award claimed 20091 day 4" 20 || fail "today's award was not claimed"
  sleep 0.5
  shot day-claimed
  click $VIP_AWARD
  await "[ui]login award claimed 20109" 20 || fail "the VIP award was not claimed"
  # Every award taken: the award screen closes and the activities open in its place.
  await "[ui]activities listed" 20 || fail "the last award opened no activity screen"
  sleep 1
  click 682 81
  sleep 0.5
  click $RECHARGE
  await "[ui]recharge options" 20 || fail "no recharge options"
  sleep 0.5
  click $OPTIONS_VIP
  await "[ui]vip screen VIP1 next VIP2 left 350 150/500" 20 || fail "the VIP screen did not show VIP1, 350 left, 150/500"
  sleep 1
  shot vip
  click $VIP_NEXT
  sleep 0.5
  shot vip-level-1
  click $VIP_NEXT
  sleep 0.5
  click $VIP_NEXT
  click $VIP_NEXT
  click $VIP_NEXT
  sleep 0.3
  # Back to page 1, whose introduction holds the login-award clip.
  for _ in 1 2 3 4 5; do click 290 386; done
  sleep 0.5
  click $VIP_LOGIN_AWARD
  await "[ui]login award screen componentLoginAward day 4" 20 || fail "the VIP screen's clip opened no award screen"
  sleep 1
  shot login-award-again
  click $BUY_AMBRIT
  await "[ui]browser https://pay.example.com/vip/ambrit" 10 || fail "the membership page went to no browser"
  click $LOGIN_CLOSE
  sleep 0.5
  click $VIP_CLOSE
  sleep 0.5
  click $OPTIONS_CLOSE
  sleep 0.5
  click $ONLINE_ICON
  await "[ui]online award screen id 1" 20 || fail "the online-award icon opened nothing"
  await "[ui]online award ready" 20 || fail "the online award's count-down did not end"
  sleep 0.5
  shot online-ready
  click $ONLINE_CLAIM
  await "[ui]online award taken, next 2" 20 || fail "the online award was not taken"
  sleep 1
  shot online-taken
  click $FIRST_RECHARGE
  await "[ui]first-recharge gift 1401 state 1" 20 || fail "the first-recharge button opened no gift"
  sleep 1
  shot first-recharge
  click $FIRST_CLAIM
  await "[ui]first-recharge gift taken" 20 || fail "the first-recharge gift was not taken"
  sleep 1
  click $ADVENTURE
  await "[ui]pending award dialog" 20 || fail "the adventure did not show the pending award"
  sleep 1
  shot pending
  click $DIALOG
  await "[award]applied" 20 || fail "the pending award was not applied"
  sleep 1
  shot applied
else
  fail "no window or no login panel"
fi
stop_game
grep -qF "no window" "$err" && fail "the run went headless"
in_order "$work/server.log" "<- 20091 " "-> 20091 " "<- 20109 " "-> 20109 " "<- 20058 " "-> 20058 " \
  "<- 20183 " "-> 20183 " "<- 20016 " "-> 20016 " "<- 20018 " "-> 20018 " ||
  fail "the server did not answer the claims in the order made"
grep -F -- "-> 20058 " "$work/server.log" | grep -qF "nextOnlineId=2" || fail "20058 named no next award"
grep -F -- "-> 20183 " "$work/server.log" | grep -qF "firstRechargeAwardState=2" || fail "20183 did not take the gift"
grep -F -- "!! " "$work/server.log" && fail "the server refused a claim"
look_at login-award day-claimed vip vip-level-1 login-award-again online-ready online-taken first-recharge pending applied
cmp -s "$shots/vip.png" "$shots/vip-level-1.png" && fail "the VIP page did not turn"
if [ "$failures" -ne 0 ]; then show awards; exit 1; fi

# A second login the same day, headless: every award is taken, so none opens
# by itself; the VIP screen's clip still opens the award screen (mode 2).
password_file "$work/password"
cat >"$work/awards.script" <<'SCRIPT'
await [ui]player bar
wait 1500
click name btn_recharge
await [ui]recharge options
click name btn_vip
await [ui]vip screen
wait 300
click name mc_login_award
await [ui]login award screen
wait 500
shoot again
SCRIPT
headless_game "$work/awards.script"
name=headless shots="$work/shots-headless"
if [ "$status" -eq 0 ] && in_order "$work/game-headless.out" "[ui]player bar" "[ui]vip screen" \
  "[ui]login award componentLoginAward" "[ui]login award screen componentLoginAward day 4"; then
  [ "$(grep -c "^\[ui\]login award screen" "$work/game-headless.out")" -eq 1 ] || fail "an award screen opened by itself"
  look_at again
else
  fail "the second login's VIP screen opened no award screen"; show headless
fi
stop_server
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: the login award and the VIP award claimed, the VIP screen and its pages, the online award at its count-down's end, the first-recharge gift, the pending award applied"
