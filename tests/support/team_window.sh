# Sourced by the two-player window scripts (it sources window.sh): two
# players, each in its own window of one private Xvfb against the dev
# server. pid_of and wid_of hold each role's game and window (as_player
# reads them); the games are ended on exit.
# For the team scripts, the leader (10001) and the member (10002, password
# team2026) and the road they share: into the first channel's hall, a room
# made and joined, ready, the begin, the leader's first tower and start now,
# and the end of both games.
# shellcheck source=window.sh
source "$(dirname "${BASH_SOURCE[0]}")/window.sh"
declare -A pid_of wid_of
trap 'for p in "${pid_of[@]}"; do kill "$p" 2>/dev/null; done; cleanup' EXIT

# start_pair SCENARIO: the Xvfb with room for both windows side by side and
# the dev server on SCENARIO; exits 77 (skipped) without xdotool.
start_pair() {
  need_xdotool
  start_xvfb 1700x600
  start_server --scenario "$1"
}

# as_player ROLE: points window.sh's helpers at that player's game, whose
# window takes the keys (a click does not move the focus).
as_player() {
  name=$1 out="$work/game-$1.out" err="$work/game-$1.err" shots="$work/shots-$1"
  game_pid=${pid_of[$1]:-} wid=${wid_of[$1]:-}
  # The game hears of the focus a moment later; a click before that is lost.
  [ -n "$wid" ] && "$XDOTOOL" windowfocus --sync "$wid" 2>/dev/null && sleep 0.5
  return 0
}
# play_player ROLE USER PASSWORD X: that player's game in its window at X,
# logged in, in the main scene.
play_player() {
  window_game "$1" --timeout-ms 240000
  pid_of[$1]=$game_pid
  window_of_game || return 1
  wid_of[$1]=$wid
  "$XDOTOOL" windowmove --sync "$wid" "$4" 0
  await "[ui]login servers" 60 && type_login "$2" "$3" && await "[ui]player bar " 60 && sleep 0.5
}
# headless_player ROLE USER: that player's game headless, driven by the stage
# script $work/ROLE.script with the password in $work/password-USER, over a
# fresh copy of the application directory; prints to game-headless-ROLE.out
# and .err, screenshots in shots-headless-ROLE; its status is the game's.
headless_player() {
  app_copy "$work/app-headless-$1"
  mkdir -p "$work/shots-headless-$1"
  "$QXGAME" --headless --app-dir "$work/app-headless-$1" --storage "$work/storage-headless-$1" --user "$2" \
    --password-file "$work/password-$2" --stage-script "$work/$1.script" --timeout-ms 120000 \
    --screenshot-dir "$work/shots-headless-$1" >"$work/game-headless-$1.out" 2>"$work/game-headless-$1.err"
}
# headless_pair FIRST USER1 SECOND USER2 READY: two headless players side by
# side (see headless_player); the second starts once the first's output shows
# READY. Fails unless both scripts ran to their ends.
headless_pair() {
  local first=$1 first_user=$2 second=$3 second_user=$4 ready=$5 first_pid first_status second_status
  headless_player "$first" "$first_user" &
  first_pid=$!
  wait_until 'grep -qF -- "$ready" "$work/game-headless-$first.out"' 60 || fail "the headless $first never showed: $ready"
  headless_player "$second" "$second_user"
  second_status=$?
  wait "$first_pid"
  first_status=$?
  headless_passed "$first" "$first_status"
  headless_passed "$second" "$second_status"
}
# headless_passed ROLE STATUS: fails (and shows the run) unless the headless
# player's script ran to its end with STATUS 0.
headless_passed() {
  if [ "$2" -ne 0 ] || ! grep -qF "[qxgame]exit 0 stage script done" "$work/game-headless-$1.out"; then
    fail "the headless $1's road"; show "headless-$1"
  fi
}

# stop_players ROLE...: those players' games ended; fails for a run that went headless.
stop_players() {
  local role
  for role in "$@"; do
    as_player "$role"
    stop_game
    grep -q "no window" "$err" && fail "the $role's run went headless"
  done
  pid_of=()
}

# exit_if_failed ROLE...: when a case failed, those players' runs are shown
# and the script exits 1.
exit_if_failed() {
  local role
  if [ "$failures" -ne 0 ]; then
    for role in "$@"; do show "$role"; done
    exit 1
  fi
}

# The team scripts' road.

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

# start_team SCENARIO: start_pair and both players' password files.
start_team() {
  start_pair "$1"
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

# into_team_hall: the current player from the main scene into the first
# channel's hall (content/bundles: MainScene's team island, ChannelListPanel).
into_team_hall() {
  await "[ui]bottom menu" 60 || return 1
  sleep 0.5
  click 485 160
  await "[ui]team channels shown" 15 || return 1
  sleep 0.5
  click 225 307
  await "[ui]team hall opened" 15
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
