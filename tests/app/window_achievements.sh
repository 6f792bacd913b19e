#!/usr/bin/env bash
# Achievements in the window under a private Xvfb, driven with xdotool,
# against the dev server on loopback. At the login the server pushes the
# list (30016), which holds 初出茅庐 (one warrior held) and is taken
# silently; tollgate 3, won by the towers of tollgate3-win.json, finishes
# 旗开得胜 and the next push shows its notice. Back on the main scene the
# own info's btn_achievement opens the achievement window on its first page
# (2 of 6); its title page lists the titles, and wearing 先锋 (20139) shows
# it in the header, while wearing the unfinished 百战 is refused (173, the
# warning "成就领取失败"). Closing the window at level 12 also closes the own
# info. The friend panel's comparison opens the window on its comparison
# page against the chosen friend, whose grow category, without open
# achievements, shows 0 %. Then the same road headless through the stage
# script's clicks by name. Screenshots at each step, each not one colour,
# kept in $QX_KEEP_SCREENSHOTS when set.
#   window_achievements.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
WIN_SCRIPT="$(dirname "${BASH_SOURCE[0]}")/tollgate3-win.json"

# Places on the stage: content/bundles/MainScene.json (the player bar, the friend panel slid in),
# PersionInfo.json (centred at 160,75), AchievementTabPanel.json (centred at 70,25).
PLAYER_BAR="110 16" BTN_ACHIEVEMENT="465 377" TAB_TITLES="251 81" WEAR_ROW_1="615 222" WEAR_ROW_2="615 272"
WINDOW_CLOSE="702 46" BTN_FRIENDS="760 310" FRIEND_ROW_0="690 168" BTN_COMPARISON="690 401"
start_server --scenario "$SCENARIOS/demo.json"
password_file "$work/password"
# The win, in a run of its own: --tollgate asks again whenever the main scene opens.
window_game win --user 10001 --password-file "$work/password" --tollgate 3 \
  --record-battle "$work/tollgate3.json" --battle-script "$WIN_SCRIPT" --story skip --answer-alerts yes \
  --reward-button btn_exit --timeout-ms 240000
if window_of_game && await "[ui]achievement first progress, 1 finished" 60; then
  await "[ui]achievement finished 2 旗开得胜" 180 || fail "winning tollgate 3 announced no achievement"
  sleep 0.6
  shot notice
else
  fail "no window, or no achievement list at the login"
fi
stop_game
look_at notice
window_game achievements --user 10001 --password-file "$work/password" --timeout-ms 200000
if window_of_game && await "[ui]achievement first progress, 2 finished" 60; then
  await "[ui]player bar" 30 || fail "no main scene"
  sleep 2
  click $PLAYER_BAR
  await "[ui]own info" 20 || fail "the player bar opened no own info"
  sleep 0.5
  click $BTN_ACHIEVEMENT
  await "[ui]achievements category 0 2/6" 20 || fail "btn_achievement opened no achievement window"
  sleep 0.8
  shot mine
  click $TAB_TITLES
  await "[ui]achievement titles 5, worn 0" 20 || fail "the title tab listed no titles"
  sleep 0.5
  click $WEAR_ROW_1
  await "[ui]achievement title shown 2" 20 || fail "wearing 先锋 was not shown"
  sleep 0.5
  shot worn
  click $WEAR_ROW_2
  await "[ui]warn 成就领取失败" 20 || fail "wearing the unfinished 百战 was not refused"
  sleep 0.3
  shot refused
  click $WINDOW_CLOSE
  sleep 0.5
  click $BTN_FRIENDS
  await "[ui]friend panel lists 5 friends" 20 || fail "the friend panel did not fill"
  sleep 0.5
  click $FRIEND_ROW_0
  await "[ui]friend selected 20001" 10 || fail "the first row chose no friend"
  click $BTN_COMPARISON
  await "[ui]achievement comparison theirs 0 mine 1" 20 || fail "btn_comparison opened no comparison"
  await "[ui]achievement comparison grow 0/0 0%" 5 || fail "the grow category without open rows did not show 0 %"
  sleep 0.8
  shot compare
else
  fail "no window, or no achievement list at the next login"
fi
stop_game
grep -q "no window" "$err" && fail "the run went headless"
in_order "$out" "[ui]own info" "[ui]achievement window tab 0" "[ui]achievement window tab 2" || fail "the steps came out of order"
in_order "$work/server.log" "-> 30016 " "<- 20018 " "-> 30016 " "<- 20139 " "-> 20139 " "<- 20139 " "!! 20139" ||
  fail "the server did not push 30016 at the login and after the win, answer one 20139 and refuse the next"
grep -F -- "<- 20139 " "$work/server.log" | head -1 | grep -qF "id=2" || fail "the first 20139 did not name 先锋"
look_at mine worn refused compare
cmp -s "$shots/mine.png" "$shots/worn.png" && fail "the title page looked like the first page"
if [ "$failures" -ne 0 ]; then show achievements; exit 1; fi

# The same road headless, against a fresh server: tollgate 3 won in one run, the screens by name in the next.
cat >"$work/win.script" <<'SCRIPT'
await [ui]achievement finished 2 旗开得胜
wait 400
shoot notice
SCRIPT
start_server --scenario "$SCENARIOS/demo.json"
headless_game "$work/win.script" --tollgate 3 --record-battle "$work/tollgate3-headless.json" \
  --battle-script "$WIN_SCRIPT" --reward-button btn_exit --answer-alerts yes --timeout-ms 240000
headless_game_passed notice -- in_order "$work/server.log" "<- 20018 " "-> 30016 "
cat >"$work/achievements.script" <<'SCRIPT'
await [ui]player bar
wait 1500
click name mc_player_info_bar
await [ui]own info
click name btn_achievement
await [ui]achievements category 0 2/6
click name btn_menu1
await [ui]achievement titles 5
# 先锋's button (the second row's, the same place as in the window).
click 615 222
await [ui]achievement title shown 2
shoot worn
click name btn_close
click name btn_show_friends
await [ui]friend panel lists 5 friends
click name btn_frined_info
await [ui]friend selected
click name btn_comparison
await [ui]achievement comparison theirs 0 mine 1
wait 500
shoot compare
SCRIPT
headless_game "$work/achievements.script"
stop_server
headless_game_passed worn compare -- in_order "$work/server.log" "<- 20139 " "-> 20139 "
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: a won tollgate finished 旗开得胜 with its notice, the window from own info and the friend panel, 先锋 worn (20139), 百战 refused"
