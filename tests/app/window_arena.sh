#!/usr/bin/env bash
# The arena in the window under a private Xvfb, driven with xdotool, against
# the dev server on loopback: island 4 opens the arena (20158) at rank 120; a
# challenge of rank 118 (20159, fought on the server) opens the replay, which
# plays to its reward popup; its button collects the result (20160) and the
# arena comes back refreshed (20158) at rank 118 with the cool-down running.
# A challenge is bought (20161) and the cool-down cleared (20162) for gold
# after the gold question; the elite list (20166) takes one worship (20179).
# Then headless: a new login finds the arena as it was left (rank 118).
# Screenshots at each step, each not one colour, kept in $QX_KEEP_SCREENSHOTS when set.
#   window_arena.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server --scenario "$SCENARIOS/demo.json"
window_game arena --timeout-ms 240000

# Places on the stage (content/bundles/MainScene.json, ArenaPanel.json, pkReward.json, elitePanel.json,
# goldWithTipPanel.json; the panels are centred).
ISLAND_4="625 275" ROW_3_FIGHT="527 248" REWARD_AWARD="350 350" BUY="565 347" CLEAR="260 349" GOLD_YES="330 300"
ELITES="695 433" WORSHIP_0="589 100"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家" 60 || fail "no main scene"
  sleep 1
  click $ISLAND_4
  await "[ui]arena rank 120 left 10 cool 0" 20 || fail "island 4 opened no arena"
  sleep 1
  shot arena
  click $ROW_3_FIGHT
  await "[ui]pk replay" 20 || fail "the challenge opened no replay"
  sleep 2.5
  shot replay
  await "[ui]pk reward" 90 || fail "the replay did not play to its reward"
  sleep 1.5
  shot reward
  click $REWARD_AWARD
  await "[ui]arena rank 118 left 9 cool 300" 20 || fail "the arena did not come back refreshed at rank 118"
  sleep 1
  shot refreshed
  click $BUY
  sleep 1
  shot gold-question
  click $GOLD_YES
  await "[ui]arena rank 118 left 10" 20 || fail "the bought challenge was not counted"
  click $CLEAR
  sleep 1
  click $GOLD_YES
  wait_until 'grep -qF -- "-> 20162 " "$work/server.log"' 30 || fail "the cool-down was not cleared"
  sleep 1
  shot cleared
  click $ELITES
  await "[ui]elite rows 10" 20 || fail "btn_gift opened no elite list"
  sleep 1
  shot elite
  click $WORSHIP_0
  await "[ui]elite rows 10 worshipped" 20 || fail "the worship came back in no answer"
  sleep 1
  shot worshipped
else
  fail "no window or no login panel"
fi
stop_game
grep -qF "no window" "$err" && fail "the run went headless"
in_order "$work/server.log" "-> 20158 " "-> 20159 " "<- 20160 " "-> 20160 " "-> 20158 " "-> 20161 " "-> 20162 " "-> 20166 " \
  "-> 20179 " || fail "the server did not answer show, challenge, result, show, buy, clear, elites, worship in order"
grep -F -- "-> 20159 " "$work/server.log" | grep -qF 'battle_win_uid="10001"' || fail "the challenge was not won on the server"
grep -F -- "-> 20179 " "$work/server.log" | grep -qF "isWorship=true" || fail "the worship was not taken"
look_at arena replay reward refreshed gold-question cleared elite worshipped
cmp -s "$shots/arena.png" "$shots/refreshed.png" && fail "the refreshed arena looks as it did"
if [ "$failures" -ne 0 ]; then show arena; exit 1; fi

# A new login, headless: the arena keeps the rank won.
password_file "$work/password"
cat >"$work/arena.script" <<'SCRIPT'
await [ui]player bar
wait 800
click name mc_island_3
await [ui]arena rank
wait 500
shoot again
SCRIPT
headless_game "$work/arena.script"
name=headless shots="$work/shots-headless"
if [ "$status" -eq 0 ] && grep -qF "[ui]arena rank 118 " "$work/game-headless.out"; then
  look_at again
else
  fail "the next login did not find the arena at rank 118"; show headless
fi
stop_server
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: island 4, the arena, a challenge replayed to its reward, the refreshed arena, a bought challenge, the cleared cool-down, a worship"
