#!/usr/bin/env bash
# The warrior meeting screen in the window under a private Xvfb, driven with
# xdotool, against the dev server on loopback. The demo player, whose 小红帽
# (501, blue, threshold 100) is met at 50 impression with 12 white gift
# cards, presses island 2: the meeting screen shows its three tabs (白雪公主
# is gold); tab 1 lists 小红帽 first. A gold gift, confirmed, sends 20012
# and its answer moves the gauge to 60/100; the silver gift's popup fills in
# its maximum (12) and sends it, and the gauge reads 72/100.
# Then the same road headless, through the stage script's clicks by name.
#   window_warrior_meeting.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb

# Places on the stage: MainScene.json's island 2 (mc_island_1); WarriorPanel.json
# centred at (5,5) with its tab 1 and its page at (10,77): tile 0, the silver
# and the gold gift; alert.json's yes; SendWarriorGiftPanel centred at (220,130).
ISLAND_2="295 168" TAB_1="199 61" TILE_0="100 180" SILVER_GIFT="600 357" GOLD_GIFT="725 357"
ALERT_YES="330 300" GIFT_MAX="450 258" GIFT_SEND="400 314"

# The demo account with 小红帽 not yet won over and gift cards to give.
python3 - "$SCENARIOS/demo.json" "$work/meeting.json" <<'PY'
import json, sys
scenario = json.load(open(sys.argv[1]))
for part in scenario["login"]:
    for w in part.get("warriors", []):
        if w["userWarriorId"] == 501:
            w.update(impression=50, goldCount=0, silverCount=0)
    if "items" in part:
        part["items"].append({"id": 8, "num": 12, "type": 104, "itemId": 11})
json.dump(scenario, open(sys.argv[2], "w"), ensure_ascii=False)
PY

start_server --scenario "$work/meeting.json"
window_game meeting --timeout-ms 200000
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 12 gold 500" 60 || fail "no main scene"
  sleep 0.5
  click $ISLAND_2
  await "[ui]meeting screen shown tab 0, three tabs" 20 || fail "island 2 opened no meeting screen with three tabs"
  await "[ui]meeting tab 0 lists 1, current 10003" 20 || fail "tab 0 did not list 灰姑娘 alone"
  sleep 1
  shot unmet
  click $TAB_1
  await "[ui]meeting tab 1 lists 2, current 10001" 20 || fail "tab 1 did not show 小红帽 first"
  sleep 1
  shot met
  click $GOLD_GIFT
  sleep 1
  click $ALERT_YES
  await "[ui]meeting gift answer 501 impression 60" 20 || fail "the gold gift was not answered"
  sleep 0.8
  shot gold
  click $SILVER_GIFT
  await "[ui]send gift popup held 12, max 12" 20 || fail "the silver gift opened no popup"
  sleep 0.8
  click $GIFT_MAX
  sleep 0.3
  shot popup
  click $GIFT_SEND
  await "[ui]meeting gift answer 501 impression 72" 20 || fail "the silver gift was not answered"
  sleep 0.8
  shot silver
else
  fail "no window or no login panel"
fi
stop_game
in_order "$work/server.log" "<- 20012 protected {userWarriorId=501,isGold=true,toGiftNum=0," \
  "<- 20012 protected {userWarriorId=501,isGold=false,toGiftNum=12," || fail "no gold and silver 20012 in the server log"
grep -q "no window" "$err" && fail "the run went headless"
look_at unmet met gold popup silver
if [ "$failures" -ne 0 ]; then show meeting; exit 1; fi

# The same road headless (the world chat has a btn_send too: the popup's buttons go by place).
cat >"$work/meeting.script" <<SCRIPT
await [ui]player bar
click $ISLAND_2
await [ui]meeting screen shown tab 0, three tabs
click name btn_menu1
await [ui]meeting tab 1 lists 2, current 10001
click name btn_gold_gift
click name btn_yes
await [ui]meeting gift answer 501 impression 60
click name btn_silver_gift
await [ui]send gift popup held 12, max 12
wait 300
click $GIFT_MAX
click $GIFT_SEND
await [ui]meeting gift answer 501 impression 72
wait 300
shoot silver
SCRIPT
start_server --scenario "$work/meeting.json"
password_file "$work/password"
headless_game "$work/meeting.script"
stop_server
headless_game_passed silver
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: island 2's meeting screen, three tabs, a gold and a silver gift answered with the gauge moving"
