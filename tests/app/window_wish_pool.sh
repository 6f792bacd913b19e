#!/usr/bin/env bash
# The wish pool in the window under a private Xvfb, driven with xdotool,
# against the dev server on loopback. The demo account (500 gold, 5000
# silver, one gold and one silver vow coin) opens it from island 5:
#   1. a gold wish paid by the gold coin: one award in the gold pool;
#   2. the silver pool: a wish paid by the silver coin, one paid in silver;
#   3. the gold pool: bless magic through the gold question (100 gold): a
#      princess wish, the die rolls and stops, the draw is announced times
#      its points, the warehouse animation plays and the list empties;
#   4. the silver pool into the warehouse (20098), the list empties;
#   5. the possible awards of the silver pool, then the warehouse's card tab.
# The server log holds the requests in order. Then the same road headless,
# through the stage script's clicks.
#   window_wish_pool.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server --scenario "$SCENARIOS/demo.json"
window_game wish-pool --timeout-ms 240000

# Places on the stage (content/bundles/MainScene.json: island 5 is
# mc_island_4; the centred PoolVowPanle.json at (50,20), its mc_vowbtn_list
# at +(20,76); BlessAwardWarehouse.json at (140,75); the gold question's yes).
ISLAND_5="365 328" GOLD_POOL="126 116" SILVER_POOL="246 116" WISH="390 118" BLESS="540 118" PUT_IN="125 436"
WAREHOUSE="230 436" LOOKUP="330 436" POOL_CLOSE="723 41" GOLD_YES="330 300" LIST_SILVER="336 135" LIST_CLOSE="633 96"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 12 gold 500" 60 || fail "no main scene"
  sleep 0.5
  click $ISLAND_5
  await "[ui]wish pool shown" 30 || fail "island 5 opened no wish pool"
  await "[ui]wish pool amounts coins 1/1 gold 500 silver 5000" 10 || fail "the pool did not show the purse"
  sleep 1
  shot opened
  click $WISH
  await "[ui]wish pool sends gold wish" 10 || fail "the gold wish was not sent"
  await "[ui]wish pool shows gold 1" 20 || fail "the gold pool did not show its award"
  await "[ui]wish pool amounts coins 0/1 gold 500" 10 || fail "the gold coin was not spent"
  sleep 1
  shot gold-wish
  click $SILVER_POOL
  await "[ui]wish pool shows silver 0" 10 || fail "the silver pool was not selected"
  sleep 0.5
  click $WISH
  await "[ui]wish pool shows silver 1" 20 || fail "the silver wish (coin) did not draw"
  sleep 0.5
  click $WISH
  await "[ui]wish pool shows silver 2" 20 || fail "the silver wish (silver) did not draw"
  await "[ui]wish pool amounts coins 0/0 gold 500 silver 4000" 10 || fail "the silver wish did not cost 1000 silver"
  sleep 1
  shot silver-wishes
  click $GOLD_POOL
  await "[ui]wish pool shows gold 1" 10 || fail "the gold pool was not selected again"
  sleep 0.5
  click $BLESS
  sleep 1
  shot bless-question
  click $GOLD_YES
  await "[ui]wish pool sends bless magic" 10 || fail "the gold question did not send bless magic"
  await "[ui]die rolls for" 20 || fail "bless magic rolled no die"
  await "[ui]die shows face_" 10 || fail "the die did not stop on a face"
  sleep 0.4
  shot die
  await "[ui]die done at" 10 || fail "the die did not end"
  await "[ui]wish pool warehouse animation plays" 10 || fail "no warehouse animation after the die"
  shot moving
  await "[ui]wish pool warehouse animation done" 10 || fail "the warehouse animation did not end"
  await "[ui]wish pool shows gold 0" 10 || fail "the gold list did not empty"
  sleep 1
  shot after-bless
  click $SILVER_POOL
  await "[ui]wish pool shows silver 2" 10 || fail "the silver pool lost its awards"
  sleep 0.5
  click $PUT_IN
  await "[ui]wish pool clears silver" 10 || fail "the silver pool was not put in the warehouse"
  await "[ui]wish pool warehouse animation done" 20 || fail "no warehouse animation after the clearing"
  await "[ui]wish pool shows silver 0" 10 || fail "the silver list did not empty"
  sleep 1
  shot cleared
  click $LOOKUP
  await "[ui]possible awards silver lists 4" 10 || fail "the possible awards did not list the silver pool's four"
  sleep 0.5
  shot possible-silver
  click $LIST_CLOSE
  sleep 0.5
  click $WAREHOUSE
  await "[ui]warehouse tab 3 lists" 20 || fail "the warehouse did not open on its card tab"
  sleep 1
  shot warehouse
else
  fail "no window or no login panel"
fi
stop_game
in_order "$work/server.log" "<- 20097 " "<- 20097 " "<- 20097 " "<- 20097 " "<- 20098 " ||
  fail "the server log is not in order"
grep -q "no window" "$err" && fail "the run went headless"
look_at opened gold-wish silver-wishes bless-question die moving after-bless cleared possible-silver warehouse
if [ "$failures" -ne 0 ]; then show wish-pool; exit 1; fi

# The same road headless: a gold wish by the coin, then bless magic through
# the gold question (answered yes) with its die; the second wish waits out
# the network layer's guard against the same request twice within 300 ms.
cat >"$work/pool.script" <<'SCRIPT'
await [ui]player bar
click name mc_island_4
await [ui]wish pool shown
click name btn_gold
await [ui]wish pool shows gold 1
wait 600
click name btn_bless_magic
await [ui]wish pool sends bless magic
await [ui]die done at
await [ui]wish pool warehouse animation done
shoot blessed
SCRIPT
password_file "$work/password"
stop_server
start_server --scenario "$SCENARIOS/demo.json"
headless_game "$work/pool.script" --answer-alerts yes
stop_server
headless_game_passed blessed
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: wish-pool gold and silver wishes, bless magic with its die, the silver pool into the warehouse"
