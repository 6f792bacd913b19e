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
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
# Room for the two windows side by side.
start_xvfb 1700x600
start_server --scenario "$SCENARIOS/team-fight.json"
password_file "$work/password-10001"
password_file "$work/password-10002" team2026

# Two games at once: `as ROLE` points window.sh's helpers (await, at, click,
# shot, look_at) at that player's game.
declare -A pid_of wid_of
trap 'for p in "${pid_of[@]}"; do kill "$p" 2>/dev/null; done; cleanup' EXIT
as() {
  name=$1 out="$work/game-$1.out" err="$work/game-$1.err" shots="$work/shots-$1"
  game_pid=${pid_of[$1]:-} wid=${wid_of[$1]:-}
}
# play ROLE USER [ARG...]: that player's game in its window.
play() {
  window_game "$1" --user "$2" --password-file "$work/password-$2" --timeout-ms 240000 --until-battle end \
    --answer-alerts yes "${@:3}"
  pid_of[$1]=$game_pid
}
# Where the controls are (content/bundles: MainScene, ChannelListPanel, ChannelPanel, CreateRoomPanel,
# PasswordPanel, TeamAdventurePanel, TeamConfirmPanel; popups centred on the 800 x 480 stage).
CREATE_ROOM="385 430" ROOM_PASSWORD="230 361" CREATE="620 406"
FIRST_ROW_JOIN="491 86" PASSWORD_FIELD="400 225" PASSWORD_OK="340 288" SECOND_SEAT_KICK="286 341" KICK_OK="340 283"
READY_OR_BEGIN="400 430" CHANGE_DIFFICULTY="528 134" SECOND_DIFFICULTY="533 197"
# count TEXT: how many lines of the game's output hold TEXT.
count() { grep -cF -- "$1" "$out"; }
# into_hall ROLE: that player from the main scene into the first channel's hall.
into_hall() {
  as "$1"
  into_team_hall
}
# join_by_password: the member joins the first room of the hall with the room's password.
join_by_password() {
  as member
  sleep 0.5
  click $FIRST_ROW_JOIN
  await "[ui]room password opened to join" 15 || return 1
  sleep 0.5
  click $PASSWORD_FIELD
  typed abc123
  click $PASSWORD_OK
}
# placed ROLE X: the window of that player's game, at X on the screen.
placed() {
  as "$1"
  window_of_game || return 1
  wid_of[$1]=$wid
  "$XDOTOOL" windowmove --sync "$wid" "$2" 0
}

# A second in: an online fight's loading screen goes once its clock has started.
# The leader starts now once the placement has come back from the server (its step counts the towers).
# Later the leader presses the partner's row of the player list, which opens his card.
printf '1000 locate free-cell\n3000 locate name btn_startImmediate\n6000 locate name mc_player_1\n' >"$work/leader.steps"
# The member counts the towers on its field once the leader's has had time to come.
printf '1000 locate name btn_startImmediate\n5000 locate free-cell\n' >"$work/member.steps"
play member 10002 --battle-input "$work/member.steps"
play leader 10001 --battle-input "$work/leader.steps"
placed leader 0 && placed member 850 || fail "the two windows did not come"
into_hall member || fail "the member did not reach the team hall"
into_hall leader || fail "the leader did not reach the team hall"
as leader
sleep 0.5
click $CREATE_ROOM
await "[ui]create room opened" 15 || fail "no create-room popup"
sleep 0.5
click $ROOM_PASSWORD
typed abc123
shot create
click $CREATE
await "[ui]team room 101 opened as leader" 15 || fail "the leader's room did not open"
as member
await "[ui]team hall lists 2 players, 1 rooms" 15 || fail "the member's hall did not list the room"
shot hall
join_by_password
await "[ui]team room 101 opened" 15 || fail "the member did not get into the room"
as leader
await "[ui]team room members 2" 15 || fail "the leader's room did not show the member"
sleep 0.5
shot room
click $SECOND_SEAT_KICK
await "[ui]kick confirmation for 10002" 15 || fail "no kick confirmation"
sleep 0.5
click $KICK_OK
as member
await "[ui]warn 你被请出了房间" 15 || fail "the member was not told he was removed"
# The main scene anew, the hall over it.
wait_until '[ "$(count "[startup]module mainscene")" -ge 2 ]' 60 || fail "the removed member did not go back"
sleep 2
join_by_password
wait_until '[ "$(count "[ui]team room 101 opened")" -ge 2 ]' 60 || fail "the member did not get into the room again"
sleep 0.5
click $READY_OR_BEGIN
as leader
await "ready 2 of 2" 15 || fail "the leader's room did not show the member ready"
sleep 0.3
click $CHANGE_DIFFICULTY
sleep 0.3
click $SECOND_DIFFICULTY
await "[ui]team room difficulty 2" 15 || fail "the difficulty did not change"
shot ready
click $READY_OR_BEGIN
if as leader && await "[startup]battle tick 1" 30 && as member && await "[startup]battle tick 1" 10; then
  # The member's start now is the leader's alone: a click on it does nothing.
  as member
  xy=$(at "1000 locate name btn_startImmediate") && [ -n "$xy" ] && click $xy
  as leader
  # The placement counts once the server's broadcast is back: place_by_ring
  # returns when the tower stands (it fails after its wait), so the start
  # clicked next finds it, however late the loaded machine drew the ring.
  place_by_ring "1000 locate free-cell"
  xy=$(at "3000 locate name btn_startImmediate")
  [ -n "$xy" ] && click $xy
  as member
  await "[battle]input 5000 locate free-cell at" 10 || fail "the member's later step did not come"
  shot placed
  as leader
  shot placed
  xy=$(at "6000 locate name mc_player_1") && [ -n "$xy" ] && click $xy
  if await "[ui]player card 10002 " 15; then sleep 0.5; shot card; else fail "the partner's row opened no card"; fi
  await "[startup]battle end " 50 || fail "the leader's battle did not end"
  as member
  await "[startup]battle end " 15 || fail "the member's battle did not end"
else
  fail "the team fight did not start on both"
fi
for role in leader member; do
  as "$role"
  stop_game
  for step in "[ui]team match: entering the battle" "[battle]tollgate 3001 type 3" "[startup]battle tick 1" \
              "[startup]battle end won"; do
    grep -qsF -- "$step" "$out" "$err" || fail "$role: missing $step"
  done
  grep -q "no window" "$err" && fail "the $role's run went headless"
done
pid_of=()
grep -qF "fight: match pushed to 2 of 2 players" "$work/server.log" || fail "the match was not pushed to both players"
in_order "$work/server.log" "team: 10001 creates room 101 of tollgate 3001 with a password" "team: 10002 joins room 101" \
  "team: 10001 removes 10002" "team: 10002 joins room 101" "team: room 101 setting 25010 changed" \
  "fight: match pushed" || fail "the server did not see the room's road in order"
grep -qF "abc123" "$work/server.log" && fail "the room's password is in the server's log"
client_of() { grep -F "takes the seat of $1" "$work/server.log" | sed -E 's/.*client ([0-9]+) .*/\1/'; }
grep -qE "client $(client_of 10001) <- 11001 " "$work/server.log" || fail "the leader's placement never reached the server"
grep -qE "client $(client_of 10001) <- 10004 " "$work/server.log" || fail "the leader's start now never reached the server"
grep -qE "client $(client_of 10002) <- 10004 " "$work/server.log" && fail "the member's start-now button sent a request"
grep -qE "client $(client_of 10001) <- 25006 " "$work/server.log" || fail "the partner's card was not asked for (25006)"
grep -F "[battle]input 5000 locate free-cell at" "$work/game-member.out" | grep -qF "(towers 1)" ||
  fail "the leader's tower is not on the member's field"
end_of() { grep -F "[battle]end won at tick" "$work/game-$1.out" | sed -E 's/.*tick ([0-9]+).*/\1/'; }
[ -n "$(end_of leader)" ] && [ "$(end_of leader)" = "$(end_of member)" ] ||
  fail "the two fields ended apart ($(end_of leader), $(end_of member))"
as leader
look_at create room ready battle ring placed card
as member
look_at hall battle placed
if [ "$failures" -ne 0 ]; then show leader; show member; exit 1; fi
echo "ok: by clicks a room with a password, a join through its popup, a kick, a join again, ready, a new difficulty and the begin; the leader began, both entered tollgate 3001 together, the leader's tower placed by clicks stood on both fields, both won at tick $(end_of leader)"
