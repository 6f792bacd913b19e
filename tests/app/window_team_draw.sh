#!/usr/bin/env bash
# The team invitation and the card draw after a won team fight, between two
# players, each in its own window under one private Xvfb, against the dev
# server's team-fight scenario on loopback, by clicks as players do. The
# leader (10001) creates a room with a password and invites the member
# (10002) from the room's player list; the invitation toast rises in the
# member's window and its agree button takes him into the room. He is
# ready, the leader begins; the leader places a tower by the ring and starts
# at once. Both win, and the server deals both the draw: the leader opens
# the first box, the member the second, and each sees the other's box open;
# the leader buys the double drop of his card; leaving takes each back into
# the room. The server log shows the draw's road (20056, 11041, 20057,
# 20152) and never the password. Then the same road headless, by the stage
# scripts. Screenshots of both windows, each not one colour, kept in
# $QX_KEEP_SCREENSHOTS when set.
#   window_team_draw.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/team_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/team_window.sh"
start_team "$SCENARIOS/team-fight.json"

# Where the controls are (content/bundles: TeamAdventurePanel with its player list at 530,44 and a row's invite
# button at 730 of it; InvitePanel risen to 622,393.5; TreasureSystemPanel's boxes in rows of eight from 36,100,
# 92 apart, each opened by its strip 76 below its top).
INVITE_FIRST_ROW="758 61" TOAST_AGREE="671 471"
FIRST_BOX="76 186" SECOND_BOX="168 186" DOUBLE="480 417" LEAVE="695 417"

# The leader's steps locate a free cell and the start-now button for the clicks below.
printf '1000 locate free-cell\n3000 locate name btn_startImmediate\n' >"$work/leader.steps"
team_player member 10002 850 --timeout-ms 280000 &&
  team_player leader 10001 0 --timeout-ms 280000 --battle-input "$work/leader.steps" || fail "the two windows did not come"
both_in_team_hall
create_team_room "$ROOM_KEY"
sleep 1
# The room lists the hall's players in the order they came: the member first, with his invite button.
click $INVITE_FIRST_ROW
as_player member
await "[ui]team invitation toast from 10001 to room 101" 15 || fail "the member got no invitation toast"
sleep 1
shot toast
click $TOAST_AGREE
await "[ui]team room 101 opened" 15 || fail "the toast's agree did not take the member into the room"
member_ready
shot room
if begin_team_fight; then
  leader_places_and_starts
  await "[startup]battle end won" 80 || fail "the leader did not win"
  as_player member
  await "[startup]battle end won" 15 || fail "the member did not win"
fi
as_player leader
await "[ui]treasure screen boxes ready" 40 || fail "the leader's draw did not open"
as_player member
await "[ui]treasure screen boxes ready" 20 || fail "the member's draw did not open"
sleep 0.5
shot draw
as_player leader
shot draw
click $FIRST_BOX
await "[ui]treasure screen pick 1 complete" 15 || fail "the leader's box did not open"
as_player member
await "[ui]treasure screen box 0 opens as other" 15 || fail "the member did not see the leader's box open"
sleep 1
shot other-box
click $SECOND_BOX
await "[ui]treasure screen pick 1 complete" 15 || fail "the member's box did not open"
as_player leader
await "[ui]treasure screen box 1 opens as other" 15 || fail "the leader did not see the member's box open"
sleep 1
shot other-box
click $DOUBLE
await "[ui]treasure screen buys the double drop" 15 || fail "the leader's double drop was not bought"
sleep 0.5
shot double
for role in leader member; do
  as_player "$role"
  click $LEAVE
  wait_until '[ "$(count "[ui]team room 101 opened")" -ge 2 ]' 30 || fail "leaving the $role's draw did not reopen the room"
  sleep 0.5
  shot back
done
stop_players leader member
in_order "$work/server.log" "team: 10001 creates room 101 of tollgate 3001 with a password" "team: 10002 joins room 101" \
  "fight: match pushed" "draw: " "<- 20056 " "<- 11041 " "-> 20057 " "<- 20152 " ||
  fail "the server did not see the invitation and the draw in order"
grep -qE -- "-> 20152 " "$work/server.log" || fail "the double drop was not answered (20152)"
room_key_not_logged
as_player leader
look_at room draw other-box double back
as_player member
look_at toast draw other-box back
exit_if_failed leader member
stop_server

# The same road headless: clicks by name and at the places above (the free cell and its ring's first icon
# where the window run found them: tollgate 3001's map is the same each run).
{ echo "$INTO_HALL_STEPS"; cat <<SCRIPT; } >"$work/member.script"
await [ui]team hall opened
await [ui]team invitation toast from 10001 to room 101
wait 1000
click $TOAST_AGREE
await [ui]team room 101 opened
click name btn_ready
await [ui]treasure screen boxes ready
await [ui]treasure screen box 0 opens as other
click $SECOND_BOX
await [ui]treasure screen pick 1 complete
shoot draw
click $LEAVE
await [ui]team room 101 opened
SCRIPT
{ echo "$INTO_HALL_STEPS"; cat <<SCRIPT; } >"$work/leader.script"
await [ui]team hall opened
wait 500
click name btn_create_team_room
await [ui]create room opened
click name btn_create_team
await [ui]team room 101 opened as leader
wait 1000
click $INVITE_FIRST_ROW
await ready 2 of 2
click name btn_begin_adventure
await [startup]battle tick 1
wait 1000
click 398 72
wait 300
click 398 2
wait 2000
click name btn_startImmediate
await [ui]treasure screen boxes ready
click $FIRST_BOX
await [ui]treasure screen pick 1 complete
await [ui]treasure screen box 1 opens as other
shoot draw
click $DOUBLE
await [ui]alert mc_goldConsumption
wait 300
click name btn_yes
await [ui]treasure screen buys the double drop
click $LEAVE
await [ui]team room 101 opened
SCRIPT
start_server --scenario "$SCENARIOS/team-fight.json"
headless_pair member 10002 leader 10001 "[ui]team hall opened"
stop_server
in_order "$work/server.log" "team: 10002 joins room 101" "fight: match pushed" "<- 20056 " "<- 11041 " "-> 20057 " \
  "<- 20152 " || fail "the headless server log lacks the invitation or the draw"
for role in leader member; do
  name=headless-$role shots="$work/shots-headless-$role"
  look_at draw
done
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: an invitation from the room agreed on the toast; after a won team fight both drew, each saw the other's box open, the leader doubled his card, and leaving reopened the room; the same headless"
