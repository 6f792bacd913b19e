#!/usr/bin/env bash
# The main scene's screens in the window under a private Xvfb, driven with
# xdotool, against the dev server on loopback: the demo account's two ready
# warriors stand on the manor; the friends button, pressed twice, asks once
# for the friend list (20218) and shows, then hides the panel; a friend
# chosen and deleted (yes in the dialog) goes to the server (20220) and
# leaves the list; btn_clear slides the menus away and the chat preview
# shows a world line the server pushed (32601); the player bar opens the own
# info card; btn_notice lists the current notices, and a go-to asks for its
# screen while the board stays open. Then the same road headless, through
# the stage script's clicks by name. Screenshots at each step, each not one
# colour, kept in $QX_KEEP_SCREENSHOTS when set.
#   window_main_screens.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server --scenario "$SCENARIOS/demo.json"
window_game main --timeout-ms 180000

# Places on the stage (content/bundles/MainScene.json, alert.json, NoticePanel.json, PersionInfo.json).
BTN_FRIENDS="760 310" FRIEND_ROW_0="690 168" BTN_DEL_FRIEND="556 375" ALERT_YES="330 300"
BTN_CLEAR="776 450" PLAYER_BAR="110 16" OWN_INFO_CLOSE="610 95" BTN_NOTICE="89 450" NOTICE_GOTO_3="570 252"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家" 60 || fail "no main scene"
  await "[ui]figures 2 warriors" 30 || fail "the ready warriors were not put on the manor"
  sleep 1
  shot figures
  click $BTN_FRIENDS
  await "[ui]friend panel lists 5 friends" 20 || fail "the friend panel did not fill"
  sleep 0.5
  shot friends
  click $FRIEND_ROW_0
  await "[ui]friend selected 20001" 10 || fail "the first row chose no friend"
  click $BTN_DEL_FRIEND
  sleep 0.5
  shot delete-question
  click $ALERT_YES
  await "[ui]friend panel lists 4 friends" 20 || fail "the deleted friend stayed in the list"
  sleep 0.3
  shot deleted
  click $BTN_FRIENDS
  await "[ui]friend panel hidden" 10 || fail "the second press did not hide the panel"
  await "[ui]world line of 20001" 30 || fail "no world line reached the preview"
  click $BTN_CLEAR
  await "[ui]menus out of view" 10 || fail "btn_clear did not slide the menus"
  sleep 1.5
  shot chat
  click $BTN_CLEAR
  await "[ui]menus in view" 10 || fail "btn_clear did not bring the menus back"
  sleep 1
  click $PLAYER_BAR
  await "[ui]own info 演示玩家 level 12 warriors 2" 20 || fail "the player bar opened no own info"
  sleep 0.5
  shot own-info
  click $OWN_INFO_CLOSE
  sleep 0.5
  click $BTN_NOTICE
  await "[ui]notice board lists 5 notices" 20 || fail "the notice board listed no notices"
  sleep 0.5
  shot notices
  click $NOTICE_GOTO_3
  await "[ui]notice 3 goes to 3" 10 || fail "the go-to of notice 3 did nothing"
  sleep 0.3
  shot goto
else
  fail "no window or no login panel"
fi
stop_game
in_order "$out" "[ui]friend panel shown" "[ui]friend panel lists 5 friends" "[ui]friend panel lists 4 friends" \
  "[ui]friend panel hidden" "[ui]menus out of view" "[ui]own info" "[ui]notice board lists" \
  "[ui]summon screen shown" || fail "the steps came out of order"
[ "$(grep -c "<- 20218 " "$work/server.log")" -eq 1 ] || fail "the friend list was not asked for exactly once"
in_order "$work/server.log" "<- 20218 " "-> 20218 " "<- 20220 " "-> 20220 " || fail "the server did not log 20218, then 20220"
grep -qF -- "-> 32601 " "$work/server.log" || fail "the server pushed no world line"
grep -q "no window" "$err" && fail "the run went headless"
look_at figures friends delete-question deleted chat own-info notices goto
cmp -s "$shots/friends.png" "$shots/deleted.png" && fail "the delete changed nothing on screen"
if [ "$failures" -ne 0 ]; then show main; exit 1; fi

# The same road headless, through the stage script's clicks by name.
cat >"$work/main-screens.script" <<'SCRIPT'
await [ui]figures 2 warriors
click name btn_show_friends
await [ui]friend panel lists 5 friends
click name btn_frined_info
await [ui]friend selected
click name btn_del_friend
await [ui]alert mc_systemDialog|删除好友|
wait 200
click name btn_yes
await [ui]friend panel lists 4 friends
shoot deleted
click name btn_hide
await [ui]friend panel hidden
await [ui]world line of 20001
click name btn_clear
await [ui]menus out of view
wait 700
shoot chat
click name btn_clear
await [ui]menus in view
wait 700
click name mc_player_info_bar
await [ui]own info
click name btn_close
click name btn_notice
await [ui]notice board lists 5 notices
shoot notices
SCRIPT
start_server --scenario "$SCENARIOS/demo.json"
password_file "$work/password"
headless_game "$work/main-screens.script"
stop_server
headless_log_agrees() {
  in_order "$work/game-headless.out" "[ui]friend panel lists 4 friends" "[ui]friend panel hidden" \
    "[ui]menus out of view" "[ui]own info" "[ui]notice board lists 5 notices" &&
  in_order "$work/server.log" "<- 20218 " "<- 20220 "
}
headless_game_passed deleted chat notices -- headless_log_agrees
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: figures, the friend panel (one 20218, show, delete 20220, hide), the world line after btn_clear, own info, the notice board and a go-to"
