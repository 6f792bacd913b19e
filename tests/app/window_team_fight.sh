#!/usr/bin/env bash
# A team fight of two players, each in its own window under one private Xvfb,
# against the dev server's team-fight scenario on loopback, entered by clicks
# as players do: both take the team island and the first channel's hall; the
# leader (10001) creates a room with a password; the member (10002) joins
# from the room's row through the password popup; the leader kicks him (the
# confirmation), he lands in the hall and joins again; he is ready, the
# leader changes the difficulty and begins; the server's match push takes
# both into tollgate 3001, and the server starts them together. With the
# mouse the leader taps a free tower cell and the ring's first icon (the
# placement goes to the server, whose broadcast places the tower on both
# fields) and starts the fight at once; the member's field then shows the
# leader's tower, and the member's start-now button takes no click. The
# leader then presses the member's row of the player list, which asks the
# server for his card (25006) and shows it. Both play to the same end.
# Screenshots of both windows, each not one colour, kept in
# $QX_KEEP_SCREENSHOTS when set.
#   window_team_fight.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/team_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/team_window.sh"
start_team "$SCENARIOS/team-fight.json"

# Where the controls are (content/bundles: ChannelPanel, TeamAdventurePanel, TeamConfirmPanel; popups centred
# on the 800 x 480 stage).
FIRST_ROW_JOIN="491 86" SECOND_SEAT_KICK="286 341" KICK_OK="340 283"
CHANGE_DIFFICULTY="528 134" SECOND_DIFFICULTY="533 197"
# join_by_password: the member joins the first room of the hall with the room's password.
join_by_password() {
  as_player member
  sleep 0.5
  click $FIRST_ROW_JOIN
  enter_room_password
}

# A second in: an online fight's loading screen goes once its clock has started.
# The leader starts now once the placement has come back from the server (its step counts the towers).
# Later the leader presses the partner's row of the player list, which opens his card.
printf '1000 locate free-cell\n3000 locate name btn_startImmediate\n6000 locate name mc_player_1\n' >"$work/leader.steps"
# The member counts the towers on its field once the leader's has had time to
# come (20 s: a loaded machine may draw the leader's ring seconds late).
printf '1000 locate name btn_startImmediate\n5000 locate free-cell\n20000 locate free-cell\n' >"$work/member.steps"
team_player member 10002 850 --until-battle end --battle-input "$work/member.steps" &&
  team_player leader 10001 0 --until-battle end --battle-input "$work/leader.steps" || fail "the two windows did not come"
both_in_team_hall
create_team_room "$ROOM_KEY" create
as_player member
await "[ui]team hall lists 2 players, 1 rooms" 15 || fail "the member's hall did not list the room"
shot hall
join_by_password
await "[ui]team room 101 opened" 15 || fail "the member did not get into the room"
as_player leader
await "[ui]team room members 2" 15 || fail "the leader's room did not show the member"
sleep 0.5
shot room
click $SECOND_SEAT_KICK
await "[ui]kick confirmation for 10002" 15 || fail "no kick confirmation"
sleep 0.5
click $KICK_OK
as_player member
await "[ui]warn 你被请出了房间" 15 || fail "the member was not told he was removed"
# The main scene anew, the hall over it.
wait_until '[ "$(count "[startup]module mainscene")" -ge 2 ]' 60 || fail "the removed member did not go back"
sleep 2
join_by_password
wait_until '[ "$(count "[ui]team room 101 opened")" -ge 2 ]' 60 || fail "the member did not get into the room again"
member_ready
click $CHANGE_DIFFICULTY
sleep 0.3
click $SECOND_DIFFICULTY
await "[ui]team room difficulty 2" 15 || fail "the difficulty did not change"
shot ready
if begin_team_fight; then
  # The member's start now is the leader's alone: a click on it does nothing.
  xy=$(at "1000 locate name btn_startImmediate") && [ -n "$xy" ] && click $xy
  # The placement counts once the server's broadcast is back: place_by_ring
  # returns when the tower stands (it fails after its wait), so the start
  # clicked next finds it, however late a loaded machine drew the ring.
  leader_places_and_starts
  as_player member
  await "[battle]input 5000 locate free-cell at" 10 || fail "the member's later step did not come"
  shot placed
  as_player leader
  shot placed
  xy=$(at "6000 locate name mc_player_1") && [ -n "$xy" ] && click $xy
  if await "[ui]player card 10002 " 15; then sleep 0.5; shot card; else fail "the partner's row opened no card"; fi
  await "[startup]battle end " 50 || fail "the leader's battle did not end"
  as_player member
  await "[startup]battle end " 15 || fail "the member's battle did not end"
fi
stop_players leader member
for role in leader member; do
  as_player "$role"
  for step in "[ui]team match: entering the battle" "[battle]tollgate 3001 type 3" "[startup]battle tick 1" \
              "[startup]battle end won"; do
    grep -qsF -- "$step" "$out" "$err" || fail "$role: missing $step"
  done
done
grep -qF "fight: match pushed to 2 of 2 players" "$work/server.log" || fail "the match was not pushed to both players"
in_order "$work/server.log" "team: 10001 creates room 101 of tollgate 3001 with a password" "team: 10002 joins room 101" \
  "team: 10001 removes 10002" "team: 10002 joins room 101" "team: room 101 setting 25010 changed" \
  "fight: match pushed" || fail "the server did not see the room's road in order"
room_key_not_logged
client_of() { grep -F "takes the seat of $1" "$work/server.log" | sed -E 's/.*client ([0-9]+) .*/\1/'; }
grep -qE "client $(client_of 10001) <- 11001 " "$work/server.log" || fail "the leader's placement never reached the server"
grep -qE "client $(client_of 10001) <- 10004 " "$work/server.log" || fail "the leader's start now never reached the server"
grep -qE "client $(client_of 10002) <- 10004 " "$work/server.log" && fail "the member's start-now button sent a request"
grep -qE "client $(client_of 10001) <- 25006 " "$work/server.log" || fail "the partner's card was not asked for (25006)"
grep -F "[battle]input 20000 locate free-cell at" "$work/game-member.out" | grep -qF "(towers 1)" ||
  fail "the leader's tower is not on the member's field"
ended_alike
as_player leader
look_at create room ready battle ring placed card
as_player member
look_at hall battle placed
exit_if_failed leader member
echo "ok: by clicks a room with a password, a join through its popup, a kick, a join again, ready, a new difficulty and the begin; the leader began, both entered tollgate 3001 together, the leader's tower placed by clicks stood on both fields, both ended $(end_of leader)"
