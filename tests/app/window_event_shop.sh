#!/usr/bin/env bash
# The event shop and the gift code in the window under a private Xvfb, driven
# with xdotool, against the dev server on loopback. The demo account (500
# gold, 5000 silver, manor level 12) opens the shop from the title menu's
# btn_olympic on tab 0 (goods 2, a silver bag of 3 a day, and 10, a gold bag):
#   1. goods 2: the count popup's +10 stops at the 3 left ("今日还可购买3次");
#      buying them costs 300 silver, and the tile turns sold out;
#   2. goods 2 again through its package view's buy button: the server
#      refuses it (the daily limit), the player sees the refusal;
#   3. tab 1, goods 1 (gold, 10 each): 2 bought through the gold question,
#      gold 480 on the shop's bar, the tile sold out;
#   4. the VIP screen's btn_cdk: the code "QX WELCOME 2026" (with its spaces)
#      is accepted once (50 gold, 1000 silver) and refused the second time,
#      the popup staying open with the code typed.
# The server log holds the requests in order and never the code. Then the
# shop's road headless, through the stage script's clicks.
#   window_event_shop.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server --scenario "$SCENARIOS/demo.json"
window_game event-shop --timeout-ms 240000

# Places on the stage (content/bundles/MainScene.json; OlympicPanel.json at
# (10,10), its tab i at 70 + 104 i; ShopSubPanel.json's tiles from (28,88),
# 248 apart, buy button at +(190,138), package button at +(40,87); the centred
# BuyItemNum.json at (220,125), ItemViewPanel.json at (190,70),
# giftConversionPackage.json at (210,140); the gold question's yes).
BTN_OLYMPIC="766 108" TILE0_BUY="218 226" TILE0_GOODS="68 175" COUNT_ADD="468 264" COUNT_ADD10="532 264"
COUNT_BUY="400 318" VIEW_BUY="400 383" VIEW_CLOSE="584 84" GOLD_YES="330 300" SHOP_CLOSE="760 31"
RECHARGE="36 104" OPTIONS_VIP="215 75" VIP_CDK="651 111" CDK_FIELD="400 236" CDK_SEND="400 297"
tab() { click $((70 + 104 * $1)) 66; }
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 12 gold 500" 60 || fail "no main scene"
  sleep 0.5
  click $BTN_OLYMPIC
  await "[ui]shop shown tab 0" 30 || fail "btn_olympic opened no shop"
  await "[ui]shop tab 0 lists 2 [2,10]" 20 || fail "tab 0 did not list goods 2 and 10"
  await "[ui]shop means gold 500 pieces 0 silver 5000" 20 || fail "the shop did not show the purse"
  sleep 1
  shot tab0
  click $TILE0_BUY
  await "[ui]buy count shown goods 2" 20 || fail "the buy button opened no count popup"
  sleep 0.5
  click $COUNT_ADD10
  await "[ui]buy count 3" 20 || fail "+10 did not stop at the 3 left"
  await "[ui]warn 今日还可购买3次" 10 || fail "no surplusBuyTimes message"
  sleep 0.3
  shot count-capped
  click $COUNT_BUY
  await "[ui]shop buy goods 2 x3" 20 || fail "the popup did not buy 3"
  await "[ui]shop goods 2 sold out" 20 || fail "the tile of goods 2 did not turn sold out"
  await "[ui]shop means gold 500 pieces 0 silver 7100" 20 || fail "silver was not 5000 - 300 + 3 x 800"
  sleep 1
  shot silver-sold-out
  click $TILE0_GOODS
  await "[ui]package view goods 2 lists 2" 20 || fail "the package view did not list the bag's two awards"
  sleep 0.5
  shot package
  click $VIEW_BUY
  await "[ui]shop buy goods 2 x1" 20 || fail "the package view did not buy"
  await "[ui]warn 服务器返回错误，错误码：2902" 20 || fail "the refused purchase showed the player nothing"
  sleep 0.5
  shot limit-refused
  click $VIEW_CLOSE
  sleep 0.5
  tab 1
  await "[ui]shop tab 1 lists 1 [1]" 20 || fail "tab 1 did not list goods 1"
  sleep 0.5
  click $TILE0_BUY
  await "[ui]buy count shown goods 1" 20 || fail "no count popup for goods 1"
  sleep 0.3
  click $COUNT_ADD
  await "[ui]buy count 2" 20 || fail "+1 did not give 2"
  click $COUNT_BUY
  sleep 0.8
  shot gold-question
  click $GOLD_YES
  await "[ui]shop buy goods 1 x2" 20 || fail "the gold question did not send the purchase"
  await "[ui]shop goods 1 sold out" 20 || fail "the tile of goods 1 did not turn sold out"
  await "[ui]shop means gold 480" 20 || fail "gold was not 500 - 20"
  sleep 1
  shot gold-sold-out
  click $SHOP_CLOSE
  sleep 0.5
  click $RECHARGE
  await "[ui]recharge options" 20 || fail "no recharge options"
  sleep 0.5
  click $OPTIONS_VIP
  await "[ui]vip screen" 20 || fail "no VIP screen"
  sleep 0.5
  click $VIP_CDK
  await "[ui]gift code shown" 20 || fail "btn_cdk opened no gift-code popup"
  sleep 0.5
  click $CDK_FIELD
  "$XDOTOOL" type --delay 40 "QX WELCOME 2026"
  sleep 0.3
  shot code-typed
  click $CDK_SEND
  await "[ui]gift code accepted" 20 || fail "the gift code was not accepted"
  sleep 1
  shot code-accepted
  click $VIP_CDK
  await "[ui]gift code shown" 20 || fail "btn_cdk did not open the popup again"
  sleep 0.5
  click $CDK_FIELD
  "$XDOTOOL" type --delay 40 "QX WELCOME 2026"
  click $CDK_SEND
  wait_until 'grep -cF "[ui]gift code sent" "$out" | grep -qx 2' 20 || fail "the second code was not sent"
  sleep 1
  shot code-refused
else
  fail "no window or no login panel"
fi
stop_game
in_order "$work/server.log" "<- 20135 " "<- 20135 " "!! 20135: goods 2 daily limit reached" "<- 20135 " \
  "<- 20222 " "<- 20222 " "!! 20222: gift code used before" || fail "the server log is not in order"
grep -qF "WELCOME" "$work/server.log" && fail "the server logged the gift code"
grep -qF "WELCOME" "$err" "$out" && fail "the game logged the gift code"
grep -q "no window" "$err" && fail "the run went headless"
look_at tab0 count-capped silver-sold-out package limit-refused gold-question gold-sold-out code-typed code-accepted code-refused
if [ "$failures" -ne 0 ]; then show event-shop; exit 1; fi

# The same shop road headless, through the stage script's clicks (the first
# tile's buy button by its place: both tiles have one).
cat >"$work/shop.script" <<'SCRIPT'
await [ui]player bar
click name btn_olympic
await [ui]shop tab 0 lists 2 [2,10]
wait 1000
click 218 226
await [ui]buy count shown goods 2
wait 500
click name btn_add_more
await [ui]buy count 3
click name btn_buy
await [ui]shop goods 2 sold out
shoot bought
SCRIPT
password_file "$work/password"
stop_server
start_server --scenario "$SCENARIOS/demo.json"
headless_game "$work/shop.script"
stop_server
headless_game_passed bought
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: event-shop goods bought in silver and gold until the daily limit refused; a gift code accepted once, then refused"
