#!/usr/bin/env bash
# The truth tree in the window under a private Xvfb, driven with xdotool,
# against the dev server on loopback, for a player at manor level 19 with
# 450 honour at tree level 1: the player bar opens the own info, whose
# btn_promote opens the tree; leaf 0 is opened (20111): the honour falls to
# 350 and the leaf and the bonus rows change; leaf 2, payable but out of
# order, is refused by the server, whose message the player reads; closing
# the tree closes the own info too. Then headless: a new login shows leaf 0
# still open (through the stage script's clicks by name). Screenshots at each
# step, each not one colour, kept in $QX_KEEP_SCREENSHOTS when set.
#   window_truth_tree.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
# The demo account at manor level 19, below the level from which the own info stays open.
sed -e 's/"manorLvl": 12/"manorLvl": 19/g' "$SCENARIOS/demo.json" >"$work/level19.json"
start_server --scenario "$work/level19.json"
window_game tree --timeout-ms 180000

# Places on the stage (content/bundles/MainScene.json, PersionInfo.json, TruthTreePanel.json; the panels are centred).
PLAYER_BAR="110 16" BTN_PROMOTE="335 377" LEAF_0="102 362" LEAF_2="132 302" TREE_CLOSE="760 33"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家" 60 || fail "no main scene"
  sleep 1
  click $PLAYER_BAR
  await "[ui]own info 演示玩家 level 19" 20 || fail "the player bar opened no own info"
  sleep 0.5
  click $BTN_PROMOTE
  await "[ui]truth tree level 1 honour 450" 20 || fail "btn_promote opened no truth tree"
  sleep 1
  shot tree
  click $LEAF_0
  await "[ui]truth tree level 1 honour 350" 20 || fail "the opened leaf came back in no answer"
  sleep 0.5
  shot opened
  click $LEAF_2
  await "[ui]warn 服务器返回错误，错误码：2611" 20 || fail "the refused leaf showed no message"
  sleep 0.3
  shot refused
  click $TREE_CLOSE
  await "[ui]truth tree closed with the own info" 10 || fail "closing the tree at level 19 left the own info open"
  sleep 1
  shot closed
else
  fail "no window or no login panel"
fi
stop_game
grep -qF "no window" "$err" && fail "the run went headless"
in_order "$work/server.log" "<- 20111 " "-> 20111 " "<- 20111 " "!! 20111: leaf 1 is not open yet" ||
  fail "the server did not log 20111 answered, then 20111 refused"
grep -F -- "-> 20111 " "$work/server.log" | grep -qF "honourPoint=350" || fail "20111 did not take 100 honour"
look_at tree opened refused closed
cmp -s "$shots/tree.png" "$shots/opened.png" && fail "opening leaf 0 changed nothing on screen"
if [ "$failures" -ne 0 ]; then show tree; exit 1; fi

# A new login, headless: the opened leaf and the honour stay.
password_file "$work/password"
cat >"$work/tree.script" <<'SCRIPT'
await [ui]player bar
wait 500
click name mc_player_info_bar
await [ui]own info
wait 300
click name btn_promote
await [ui]truth tree level
wait 500
shoot again
SCRIPT
headless_game "$work/tree.script"
name=headless shots="$work/shots-headless"
if [ "$status" -eq 0 ] && grep -qF "[ui]truth tree level 1 honour 350" "$work/game-headless.out"; then
  look_at again
else
  fail "the next login did not keep the opened leaf's honour"; show headless
fi
stop_server
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: own info, the truth tree, leaf 0 opened for 100 honour (20111), leaf 2 refused with the server's message, closed with the own info"
