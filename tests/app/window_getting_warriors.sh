#!/usr/bin/env bash
# Getting warriors in the window under a private Xvfb, driven with xdotool,
# against the dev server on loopback:
#   1. a new player whose login says "isPopChooseWarrior" (first-warrior.json)
#      sees the opening story and skips it; the warrior panel preselects one
#      of the three first warriors; the player picks 灰姑娘 (slot 2), types a
#      name another account carries ("rover"; the server refuses it, 37, and confirm
#      works again), then a free one; the choice (20177) is accepted and
#      tollgate 1 is fought with that warrior (its fight data names it);
#   2. the demo player opens the notice board, whose notice 3 goes to the
#      summon screen (20211: 10 tickets); a middle summon (20212) shows three
#      cards in the reward popup and leaves 7 tickets; a high summon twice
#      leaves 2, and a third is refused on the client (too few tickets).
# Then the same roads headless, through the stage script's clicks by name.
#   window_getting_warriors.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb

# Places on the stage: openingDialog.json (btn_skip); WarriorChoosePanel.json
# centred at (100,40): warrior i at 215 + 185 i, the name field, random and
# confirm; NoticePanel.json's go-to of its third row; warriorSummon.json
# centred at (80,30) with its summon buttons; warriorsAward.json at (100,90).
SKIP="740 448" NAME_FIELD="310 354" CONFIRM="400 405"
BTN_NOTICE="89 450" NOTICE_GOTO_3="570 252"
MIDDLE_SUMMON="400 352" HIGH_SUMMON="600 352" AWARD_CLOSE="670 113"
shape() { click $((215 + 185 * $1)) 185; }

start_server --scenario "$SCENARIOS/first-warrior.json"
window_game opening --timeout-ms 200000
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]opening story shown" 60 || fail "no opening story for a new player"
  sleep 1.5
  shot story
  click $SKIP
  await "[ui]warrior panel shown, slot " 30 || fail "the skip showed no warrior panel"
  sleep 0.5
  shot panel
  shape 2
  await "[ui]first warrior slot 2 warrior 10003, description frame_2" 10 || fail "a click on 灰姑娘 did not choose her"
  click $NAME_FIELD
  typed "rover"
  click $CONFIRM
  await "[ui]first warrior refused, confirm sensitive again" 20 || fail "a taken name was not refused"
  sleep 0.3
  shot taken
  click $NAME_FIELD
  typed "Alice"
  click $CONFIRM
  await "[ui]first warrior accepted 10003 Alice" 20 || fail "the choice was not accepted"
  await "[startup]module battle" 60 || fail "no first battle after the choice"
  await "[battle]dialog shown 1001" 60 || fail "no start dialog of tollgate 1"
  sleep 0.5
  shot battle
else
  fail "no window or no login panel"
fi
stop_game
in_order "$work/server.log" "<- 20177 protected {warriorId=10003,userName=\"rover\"" "-> 20177 {result=37}" \
  "<- 20177 protected {warriorId=10003,userName=\"Alice\"" || fail "no refused and accepted 20177 in the server log"
# Tollgate 1 is fought with the chosen warrior under the chosen name.
grep -F -- "-> 20005 " "$work/server.log" | grep -F "warriorId=10003" | grep -qF 'userName="Alice"' ||
  fail "the first fight's data lacks the chosen warrior or name"
[ "$(grep -cF -- "<- 20177 " "$work/server.log")" -eq 2 ] || fail "not two choices sent"
grep -qF -- "<- 20010 " "$work/server.log" || fail "no fight request of tollgate 1"
grep -qF "[startup]module mainscene" "$out" && fail "the new player went to the main scene instead of the battle"
look_at story panel taken battle

# The summon screen from the notice board.
start_server --scenario "$SCENARIOS/demo.json"
window_game summon --timeout-ms 200000
if window_of_game && await "[ui]login servers" 60; then
  type_login 10001 demo2026
  await "[ui]player bar 演示玩家 level 12 gold 500" 60 || fail "no main scene"
  sleep 0.5
  click $BTN_NOTICE
  await "[ui]notice board lists 5 notices" 20 || fail "the notice board listed no notices"
  sleep 0.5
  click $NOTICE_GOTO_3
  await "[ui]summon screen shown, showcase 4" 20 || fail "the go-to of notice 3 opened no summon screen"
  await "[ui]summon tickets 10" 20 || fail "no ticket count from the server"
  sleep 1
  shot summon
  click $MIDDLE_SUMMON
  await "[ui]summon drew 3 cards, tickets 7" 20 || fail "the middle summon drew nothing"
  await "[ui]warrior cards shown 0:" 20 || fail "the reward popup showed no card"
  sleep 0.8
  shot cards
  click $AWARD_CLOSE
  sleep 0.5
  click $HIGH_SUMMON
  await "[ui]summon drew 5 cards, tickets 2" 20 || fail "the high summon drew nothing"
  sleep 0.8
  click $AWARD_CLOSE
  sleep 0.5
  click $HIGH_SUMMON
  await "[ui]summon level 3 refused: price 5, tickets 2" 10 || fail "a summon above the tickets was not refused"
  sleep 0.3
  shot refused
else
  fail "no window or no login panel"
fi
stop_game
[ "$(grep -cF -- "<- 20212 " "$work/server.log")" -eq 2 ] || fail "not two summons sent"
in_order "$out" "[ui]summon cards 3" "[ui]summon card taken 3002" "[ui]summon conjured, cards 3" ||
  fail "the three summon-card answers did not arrive after 20211"
grep -q "no window" "$err" && fail "the run went headless"
look_at summon cards refused
if [ "$failures" -ne 0 ]; then show summon; show opening; exit 1; fi

# The same roads headless.
cat >"$work/opening.script" <<'SCRIPT'
await [ui]opening story shown
click name btn_skip
await [ui]warrior panel shown
click name mc_shape_1
await [ui]first warrior slot 1 warrior 10002
click name txt_userName
type 新勇士
click name btn_confirm
await [ui]first warrior accepted 10002 新勇士
await [battle]dialog shown 1001
shoot battle
SCRIPT
start_server --scenario "$SCENARIOS/first-warrior.json"
password_file "$work/password"
headless_game "$work/opening.script"
headless_chose_a_warrior() { grep -qF -- "<- 20177 " "$work/server.log"; }
headless_game_passed battle -- headless_chose_a_warrior
cat >"$work/summon.script" <<'SCRIPT'
await [ui]player bar
click name btn_notice
await [ui]notice board lists 5 notices
wait 300
SCRIPT
start_server --scenario "$SCENARIOS/demo.json"
rm -rf "$work/app-headless" "$work/storage-headless" "$work/shots-headless"
# The notice board's third go-to: the script clicks its row's button by place.
printf 'click 570 252\nawait [ui]summon tickets 10\nclick name btn_low_summon\nawait [ui]summon drew 1 cards, tickets 9\nwait 500\nshoot cards\n' >>"$work/summon.script"
headless_game "$work/summon.script"
stop_server
headless_game_passed cards
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: the opening story, the first warrior chosen and named (a taken name refused), tollgate 1; the summon screen from the notice board, draws and a refusal"
