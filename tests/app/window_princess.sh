#!/usr/bin/env bash
# The princesses in the window under a private Xvfb, driven with xdotool,
# against the dev server on loopback (one server for the whole road, so what
# the player did stays done): btn_princess lists the demo account's three
# princesses and five placeholders; princess 2 is marked ready beside
# princess 1, after which princess 3's row offers no fight button and a
# press there marks nothing; a row opens training, where a point is raised
# (20054) and taken back for gold (20055, the bar's gold falls by 20); the
# training and the list closed, the list sends both ready princesses
# (20064). The next battle (tollgate 3, won by the towers of
# tollgate3-win.json) takes both: FIGHT_INFO carries princesses 1 and 2 and
# the princess bar shows two figures; on its two-lane road an obstacle is
# dragged from the panel onto a road cell (the road marks under the ghost,
# the panel counts one fewer), tapped, and taken back by its own remove
# button (the count comes back). Winning tollgate 3, the last of
# chapter 1, meets princess 4 (30007); the list then holds four of the
# player's own (headless, through the stage script's clicks by name).
# Screenshots at each step, each not one colour, kept in
# $QX_KEEP_SCREENSHOTS when set.
#   window_princess.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb
start_server --scenario "$SCENARIOS/demo.json"
window_game princess --timeout-ms 180000

# Places on the stage (content/bundles/MainScene.json, PrincessListPanel.json,
# PrincessTrainPanel.json, goldWithTipPanel.json; the panels are centred).
BTN_PRINCESS="640 437" ROW_FIGHT_2="328 355" ROW_FIGHT_3="472 355" ROW_TRAIN_1="184 320" LIST_CLOSE="674 61"
BTN_UPGRADE="435 360" BTN_DOWN="555 360" TRAIN_CLOSE="690 61" GOLD_YES="330 300"
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家" 60 || fail "no main scene"
  sleep 1
  click $BTN_PRINCESS
  await "[ui]princess list 3 own of 8" 20 || fail "btn_princess listed no princesses"
  sleep 1
  shot list
  click $ROW_FIGHT_2
  await "[ui]princess 2 marked ready" 10 || fail "the fight button of princess 2 marked nothing"
  sleep 0.5
  shot two-ready
  click $ROW_FIGHT_3
  sleep 1
  grep -qF "[ui]princess 3 marked" "$out" && fail "a third princess was marked ready"
  click $ROW_TRAIN_1
  await "[ui]princess training 1 points left 10" 20 || fail "the row opened no training"
  sleep 1
  shot training
  click $BTN_UPGRADE
  await "[ui]princess training 1 points left 9" 20 || fail "the raised point came back in no answer"
  sleep 0.5
  shot raised
  click $BTN_DOWN
  sleep 1
  shot gold-question
  click $GOLD_YES
  wait_until 'grep -c "princess training 1 points left 10" "$out" | grep -q "^2$"' 30 ||
    fail "the point taken back came back in no answer"
  sleep 0.5
  shot taken-back
  click $TRAIN_CLOSE
  sleep 0.5
  click $LIST_CLOSE
  wait_until 'grep -qF -- "<- 20064 " "$work/server.log"' 30 || fail "closing the list sent no ready set"
  sleep 1
  shot closed
else
  fail "no window or no login panel"
fi
stop_game
grep -qF "no window" "$err" && fail "the run went headless"
in_order "$work/server.log" "<- 20054 " "-> 20054 " "<- 20055 " "-> 20055 " "<- 20064 " "-> 20064 " ||
  fail "the server did not log 20054, 20055, then 20064"
grep -F -- "-> 20055 " "$work/server.log" | grep -qF "gold=480" || fail "taking the point back charged no gold"
grep -F -- "<- 20064 " "$work/server.log" | grep -qF "princessInfo=[1,2]" || fail "20064 did not name princesses 1 and 2"
look_at list two-ready training raised gold-question taken-back closed
cmp -s "$shots/list.png" "$shots/two-ready.png" && fail "marking princess 2 changed nothing on screen"
if [ "$failures" -ne 0 ]; then show princess; exit 1; fi

# The next battle, against the same server: both ready princesses go along.
# First at the pace a player sees it, for the princess bar; then tollgate 3
# won by the towers of tollgate3-win.json (unpaced).
password_file "$work/password"
# Where the obstacle panel and a road cell that takes an obstacle are; the
# obstacles left, logged with a step every second, and the obstacle's remove
# button once the obstacle is selected.
{
  echo "0 locate name mc_obstacle"
  echo "0 locate obstacle-cell"
  for ms in $(seq 1000 1000 60000); do
    echo "$ms locate 0 0"
    echo "$((ms + 500)) locate name mc_removeObstacle"
  done
} >"$work/obstacles.txt"
# obstacles_after LINE COUNT: a step after line LINE of the output logged COUNT obstacles left.
obstacles_after() { wait_until "tail -n +$(($1 + 1)) \"\$out\" | grep -qF \"(obstacles $2)\"" 60; }
window_game bar --user 10001 --password-file "$work/password" --tollgate 3 --story skip --timeout-ms 120000 \
  --answer-alerts yes --battle-input "$work/obstacles.txt"
if window_of_game && await "[battle]clock started" 60; then
  sleep 2
  shot princess-bar
  from=$(at "0 locate name mc_obstacle") road=$(at "0 locate obstacle-cell")
  obstacles_after 0 3 || fail "tollgate 3 did not offer three obstacles"
  if [ -n "$from" ] && [ -n "$road" ]; then
    # In small steps, as a finger drags; with more left the ghost stays on the
    # pointer after the drop, and a release on the now blocked cell ends the drag.
    set -- $from $road
    "$XDOTOOL" mousemove --window "$wid" "$1" "$2" mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
      "$XDOTOOL" mousemove --window "$wid" $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
      sleep 0.1
    done
    sleep 0.5
    shot obstacle-marks
    dropped=$(wc -l <"$out")
    "$XDOTOOL" mouseup 1
    obstacles_after "$dropped" 2 || fail "the dropped obstacle was not counted"
    sleep 0.5
    click "$3" "$4"
    sleep 0.5
    shot obstacle-placed
    # A tap on the obstacle selects it; its own remove button takes it back.
    selected=$(wc -l <"$out")
    click "$3" $(($4 - 8))
    wait_until "tail -n +$((selected + 1)) \"\$out\" | grep -q 'locate name mc_removeObstacle at '" 60 ||
      fail "the obstacle showed no remove button"
    xy=$(tail -n +$((selected + 1)) "$out" | grep -m1 "locate name mc_removeObstacle at " |
      sed -E 's/.* at ([0-9-]+),([0-9-]+) .*/\1 \2/')
    shot obstacle-selected
    removing=$(wc -l <"$out")
    [ -n "$xy" ] && click $xy
    obstacles_after "$removing" 3 || fail "the removed obstacle was not given back"
    sleep 0.5
    shot obstacle-removed
  else
    fail "no obstacle panel or no road cell for an obstacle on screen"
  fi
else
  fail "the battle did not start"
fi
stop_game
look_at princess-bar obstacle-marks obstacle-placed obstacle-selected obstacle-removed
window_game battle --user 10001 --password-file "$work/password" --tollgate 3 \
  --record-battle "$work/tollgate3.json" --battle-script "$(dirname "${BASH_SOURCE[0]}")/tollgate3-win.json" \
  --story skip --timeout-ms 240000 --answer-alerts yes --reward-button btn_exit --until-battle back
if window_of_game && await "[reward]ready" 180; then
  wait_until 'grep -qF -- "-> 30007 " "$work/server.log"' 60 || fail "winning tollgate 3 met no princess"
else
  fail "tollgate 3 was not won"
fi
stop_game
grep -F -- "-> 20005 " "$work/server.log" | tail -1 | grep -qF "princessId=2" || fail "FIGHT_INFO did not carry princess 2"
if [ "$failures" -ne 0 ]; then show battle; exit 1; fi

# A new login, headless through the stage script's clicks by name: the met princess stays the player's own.
cat >"$work/princess.script" <<'SCRIPT'
await [ui]player bar
wait 500
click name btn_princess
await [ui]princess list
wait 500
shoot met
SCRIPT
headless_game "$work/princess.script"
name=headless shots="$work/shots-headless"
if [ "$status" -eq 0 ] && grep -qF "[ui]princess list 4 own of 8" "$work/game-headless.out"; then
  look_at met
else
  fail "the met princess is not in the list"; show headless
fi
stop_server
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: the list, two ready and a third refused, a point raised and taken back for gold, 20064 with both, the battle's princesses, an obstacle placed and removed, princess 4 met"
