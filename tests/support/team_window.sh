# Sourced by the team window scripts (it sources window.sh): two players, the leader
# (10001) and the member (10002, password team2026), each in its own window
# of one private Xvfb against the dev server, and the road they share: into
# the first channel's hall, a room made and joined, ready, the begin, the
# leader's first tower and start now, and the end of both games.
# pid_of and wid_of hold each role's game and window (as_player reads them);
# the games are ended on exit.
# shellcheck source=window.sh
source "$(dirname "${BASH_SOURCE[0]}")/window.sh"
declare -A pid_of wid_of
trap 'for p in "${pid_of[@]}"; do kill "$p" 2>/dev/null; done; cleanup' EXIT

# Where the controls are (content/bundles: ChannelPanel, CreateRoomPanel, PasswordPanel, TeamAdventurePanel;
# popups centred on the 800 x 480 stage).
CREATE_ROOM="385 430" ROOM_PASSWORD="230 361" CREATE="620 406" READY_OR_BEGIN="400 430"
POPUP_FIELD="400 225" POPUP_OK="340 288"
# The password the rooms are made with; the server never logs it.
ROOM_KEY=abc123

# The stage-script form of into_team_hall, for the headless runs, up to its
# last click: the hall lists its players before it says it is open, so the
# script awaits what it needs next.
INTO_HALL_STEPS='await [ui]bottom menu
wait 500
click 485 160
await [ui]team channels shown
wait 500
click 225 307'

# start_team SCENARIO: the Xvfb with room for both windows side by side,
# the dev server on SCENARIO and both players' password files; exits 77
# (skipped) without xdotool.
start_team() {
  need_xdotool
  start_xvfb 1700x600
  start_server --scenario "$1"
  password_file "$work/password-10001"
  password_file "$work/password-10002" team2026
}

# team_player ROLE USER X [ARG...]: that player's game, logged in, its
# alerts answered yes, in its window at X on the screen; the ARGs go to the
# game (a --timeout-ms among them replaces the 240 s).
team_player() {
  window_game "$1" --user "$2" --password-file "$work/password-$2" --timeout-ms 240000 --answer-alerts yes "${@:4}"
  pid_of[$1]=$game_pid
  window_of_game || return 1
  wid_of[$1]=$wid
  "$XDOTOOL" windowmove --sync "$wid" "$3" 0
}

# both_in_team_hall: the member, then the leader, from the main scene into
# the hall; the leader's game is the current one after.
both_in_team_hall() {
  as_player member && into_team_hall || fail "the member did not reach the team hall"
  as_player leader && into_team_hall || fail "the leader did not reach the team hall"
}

# create_team_room [PASSWORD [SHOT]]: the leader's room 101, made through
# the create-room popup, with PASSWORD typed into it when given (and the
# popup then shot as SHOT).
create_team_room() {
  click $CREATE_ROOM
  await "[ui]create room opened" 15 || fail "no create-room popup"
  sleep 0.5
  if [ -n "${1:-}" ]; then
    click $ROOM_PASSWORD
    typed "$1"
    [ -n "${2:-}" ] && shot "$2"
  fi
  click $CREATE
  await "[ui]team room 101 opened as leader" 15 || fail "the leader's room did not open"
}

# enter_room_password: in the popup that a room with a password opens to a
# player joining it, that password typed and confirmed.
enter_room_password() {
  await "[ui]room password opened to join" 15 || { fail "$name: the room asked for no password"; return 1; }
  sleep 0.5
  click $POPUP_FIELD
  typed "$ROOM_KEY"
  click $POPUP_OK
}

# member_ready: the member's ready button in his room; the leader's room then
# shows both ready, and the leader's game is the current one.
member_ready() {
  sleep 0.5
  click $READY_OR_BEGIN
  as_player leader
  await "ready 2 of 2" 15 || fail "the leader's room did not show the member ready"
  sleep 0.3
}

# begin_team_fight: the leader's begin; fails unless both battles reach their
# first tick, the member's game then the current one.
begin_team_fight() {
  click $READY_OR_BEGIN
  await "[startup]battle tick 1" 30 && as_player member && await "[startup]battle tick 1" 10 ||
    { fail "the team fight did not start on both"; return 1; }
}

# leader_places_and_starts: the leader's tower placed by the ring on the cell
# his battle input's step "1000 locate free-cell" found, then his start now
# where "3000 locate name btn_startImmediate" found it.
leader_places_and_starts() {
  local xy
  as_player leader
  place_by_ring "1000 locate free-cell"
  xy=$(at "3000 locate name btn_startImmediate")
  [ -n "$xy" ] && click $xy
}

# stop_team_games: both games ended; fails for a run that went headless.
stop_team_games() {
  local role
  for role in leader member; do
    as_player "$role"
    stop_game
    grep -q "no window" "$err" && fail "the $role's run went headless"
  done
  pid_of=()
}

# end_of ROLE: "won 1234" of that player's battle.
end_of() { grep -F "[battle]end " "$work/game-$1.out" | head -1 | sed -E 's/.*end (won|lost) at tick ([0-9]+).*/\1 \2/'; }
# ended_alike: fails unless both battles ended, and alike.
ended_alike() {
  [ -n "$(end_of leader)" ] && [ "$(end_of leader)" = "$(end_of member)" ] ||
    fail "the two fields ended apart ($(end_of leader), $(end_of member))"
}

# room_key_not_logged: fails when the server's log holds the room's password.
room_key_not_logged() {
  grep -qF "$ROOM_KEY" "$work/server.log" && fail "the room's password is in the server's log"
  return 0
}

# exit_if_failed: when a case failed, both runs are shown and the script exits 1.
exit_if_failed() {
  if [ "$failures" -ne 0 ]; then show leader; show member; exit 1; fi
}
