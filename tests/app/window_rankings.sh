#!/usr/bin/env bash
# The rankings in the window under a private Xvfb, driven with xdotool,
# against the dev server (seven bots beside the scenario's accounts). The demo
# account at manor level 12 is sixth of the level ranking:
#   1. the title menu's ranking button asks for the level list (20213 type 0),
#      whose reply opens the ranking screen on its personal page (rows 1-5,
#      page 1/2, own place 6, the refresh count-down running);
#   2. "查看我的排名" jumps to page 2, where the player's own row is green;
#   3. the adventure tab asks for its list (type 1) and shows the progress
#      column (chapter and tollgate names); the win tab likewise (type 2);
#   4. the screen closes; opening it again asks for the level list again.
# Then the same road headless, through the stage script's clicks by name (half a
# second apart from the first request: a repeat of an id within 300 ms is dropped).
#   window_rankings.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server --scenario "$SCENARIOS/demo.json"
window_game rankings --timeout-ms 200000

# Places on the stage (content/bundles/MainScene.json: btn_ranking at 655 in
# the title row; RankingListPanel.json centred at (70,25), its page
# PersonalRankSubPanel.json at (80,101): type tab i at 150 + 126 i, the list
# at (80,141) with its next-page button, btn_my_ranking).
BTN_RANKING="683 30" MY_RANKING="315 417" NEXT_PAGE="460 368" PANEL_CLOSE="702 46"
type_tab() { click $((150 + 126 * $1)) 122; }
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 12 gold 500" 60 || fail "no main scene"
  sleep 0.5
  click $BTN_RANKING
  await "[ui]ranking type 0 rows 9, mine 6" 30 || fail "btn_ranking got no level ranking"
  await "[ui]ranking page type 0, place 6, rows 9" 30 || fail "the ranking screen did not show the level list"
  sleep 1.5
  shot level
  click $MY_RANKING
  await "[ui]ranking page jumps to page 2" 20 || fail "btn_my_ranking did not jump to the own place's page"
  sleep 0.5
  shot my-page
  type_tab 1
  await "[ui]ranking type 1 rows 9" 20 || fail "the adventure tab asked for no list"
  await "[ui]ranking page redrawn, type 1, rows 9" 20 || fail "the adventure list was not drawn"
  sleep 0.5
  shot adventure
  click $NEXT_PAGE
  sleep 0.5
  shot adventure-page-2
  type_tab 2
  await "[ui]ranking page redrawn, type 2, rows 9" 20 || fail "the win list was not drawn"
  sleep 0.5
  shot wins
  type_tab 0
  await "[ui]ranking page type 0, place 6, rows 9" 20 || fail "the cached level list did not show again"
  click $PANEL_CLOSE
  sleep 0.5
  asked=$(grep -cF -- "<- 20213 " "$work/server.log")
  click $BTN_RANKING
  wait_until '[ "$(grep -cF -- "<- 20213 " "$work/server.log")" -gt "$asked" ]' 20 ||
    fail "the second opening did not ask again"
  await "[ui]ranking page type 0, place 6, rows 9" 30 || fail "the ranking screen did not open again"
  sleep 1
  shot again
else
  fail "no window or no login panel"
fi
stop_game
[ "$(grep -cF -- "<- 20213 " "$work/server.log")" -eq 4 ] ||
  fail "the server did not see four ranking requests (level, adventure, wins, level again)"
grep -q "no window" "$err" && fail "the run went headless"
look_at level my-page adventure adventure-page-2 wins again
if [ "$failures" -ne 0 ]; then show rankings; exit 1; fi

# The same road headless, through the stage script's clicks by name.
cat >"$work/rankings.script" <<'SCRIPT'
await [ui]player bar
click name btn_ranking
await [ui]ranking page type 0, place 6
click name btn_my_ranking
await [ui]ranking page jumps to page 2
wait 500
click name btn_win_rank
await [ui]ranking page redrawn, type 2
shoot wins
SCRIPT
password_file "$work/password"
headless_game "$work/rankings.script"
stop_server
headless_game_passed wins
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: the ranking button opens the level ranking at the own place 6; the jump, the adventure and win lists; closing drops the lists"
