#!/usr/bin/env bash
# A team fight of two players, each in its own window under one private Xvfb,
# against the dev server's team-fight scenario on loopback. The member (10002)
# waits in the main scene; the leader (10001) begins the fight (qxgame
# --team-fight, where the team room's button will); the server's match push
# takes both into tollgate 3001, and the server starts them together. With
# the mouse the leader taps a free tower cell and the ring's first icon (the
# placement goes to the server, whose broadcast places the tower on both
# fields) and starts the fight at once; the member's field then shows the
# leader's tower, and the member's start-now button takes no click. Both play
# to the same end. Screenshots of both windows, each not one colour, kept in
# $QX_KEEP_SCREENSHOTS when set.
#   window_team_fight.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
XVFB=$(command -v Xvfb) || { echo "Xvfb is not installed"; exit 77; }
XDOTOOL=$(command -v xdotool) || { echo "xdotool is not installed"; exit 77; }
work=$(mktemp -d)
xvfb_pid= server_pid= leader_pid= member_pid=
cleanup() {
  for pid in "$leader_pid" "$member_pid" "$server_pid" "$xvfb_pid"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null; done
  if [ -n "${KEEP_WORK:-}" ]; then echo "work kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=../support/devserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/devserver.sh"
# shellcheck source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
# Room for the two windows side by side.
start_xvfb 1700x600
start_server --scenario "$SCENARIOS/team-fight.json"
(umask 077; printf 'demo2026\n' >"$work/password-10001"; printf 'team2026\n' >"$work/password-10002")

# play ROLE USER ROAD [ARG...]: one player's qxgame in a window, in the background.
play() {
  local role=$1 user=$2 road=$3
  shift 3
  cp -r "$APPDIR" "$work/app-$role"
  sed -i -e "s:<port>18001</port>:<port>$port</port>:g" -e "s#127.0.0.1:18001/#127.0.0.1:$port/#g" \
    "$work/app-$role/config/config.xml" "$work/app-$role/config/serviceList.xml"
  mkdir -p "$work/shots-$role"
  # X11's libraries, loaded and unloaded by SDL, leave allocations that the
  # leak checker cannot attribute; the headless end-to-end test checks qxgame's own.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 \
    "$QXGAME" --window --app-dir "$work/app-$role" --storage "$work/storage-$role" --user "$user" \
    --password-file "$work/password-$user" --timeout-ms 240000 --until-battle end --team-fight "$road" \
    --answer-alerts yes --screenshot-dir "$work/shots-$role" "$@" >"$work/$role.out" 2>"$work/$role.err" &
}
# await ROLE TEXT [CAP]: the text in that player's output (false once it has exited).
await() {
  local out="$work/$1.out" text=$2 pid
  pid=$([ "$1" = leader ] && echo "$leader_pid" || echo "$member_pid")
  wait_until 'grep -qsF -- "$text" "$out" || ! kill -0 "$pid" 2>/dev/null' "${3:-30}"
  grep -qsF -- "$text" "$out"
}
# Both conditions (xdotool's search takes any one by default).
window_of() { "$XDOTOOL" search --sync --all --onlyvisible --pid "$1" --name '^qxgame$' | head -1; }
click() { "$XDOTOOL" mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }
# shot ROLE LABEL: that player's window as it is now.
shot() {
  local out="$work/$1.out" pid before path
  pid=$([ "$1" = leader ] && echo "$leader_pid" || echo "$member_pid")
  before=$(grep -c "^\[qxgame\]screenshot .*shot-" "$out")
  kill -USR1 "$pid"
  wait_until '[ "$(grep -c "^\[qxgame\]screenshot .*shot-" "$out")" -gt "$before" ]'
  path=$(grep "^\[qxgame\]screenshot .*shot-" "$out" | tail -1 | cut -d' ' -f2)
  cp "$path" "$work/shots-$1/$2.png" 2>/dev/null
}
# at ROLE STEP: the stage point that player's game located for the step, as "X Y".
at() {
  await "$1" "[battle]input $2 " 30 || return 1
  grep -F -- "[battle]input $2 at " "$work/$1.out" | tail -1 | sed -E 's/.* at ([0-9-]+),([0-9-]+) .*/\1 \2/'
}
show() {
  for role in leader member; do echo "--- $role"; grep -v '^\[loading\]' "$work/$role.out"; tail -20 "$work/$role.err"; done
  echo "--- server"; grep -F "fight:" "$work/server.log" | tail -20
}

# A second in: an online fight's loading screen goes once its clock has started.
# Start now once the placement has come back from the server (its step counts the towers).
printf '1000 locate free-cell\n3000 locate name btn_startImmediate\n' >"$work/leader.steps"
# The member counts the towers on its field once the leader's has had time to come.
printf '1000 locate name btn_startImmediate\n5000 locate free-cell\n' >"$work/member.steps"
play member 10002 wait --battle-input "$work/member.steps"
member_pid=$!
await member "[startup]module mainscene" 90 || fail "the member never reached the main scene"
play leader 10001 begin --battle-input "$work/leader.steps"
leader_pid=$!
if await leader "[startup]battle tick 1" 120 && await member "[startup]battle tick 1" 30; then
  leader_wid=$(window_of "$leader_pid") member_wid=$(window_of "$member_pid")
  # Side by side: a click lands in the window it is meant for.
  "$XDOTOOL" windowmove --sync "$leader_wid" 0 0 windowmove --sync "$member_wid" 850 0
  # The member's start now is the leader's alone: a click on it does nothing.
  xy=$(at member "1000 locate name btn_startImmediate")
  [ -n "$xy" ] && click "$member_wid" $xy
  # A free tower cell opens the ring; its first icon stands 70 pixels above the tapped point.
  xy=$(at leader "1000 locate free-cell")
  if [ -n "$xy" ]; then
    set -- $xy
    click "$leader_wid" "$1" "$2"
    shot leader ring
    click "$leader_wid" "$1" $(($2 - 70))
  else
    fail "no free tower cell on the leader's screen"
  fi
  xy=$(at leader "3000 locate name btn_startImmediate")
  grep -F "[battle]input 3000 locate name btn_startImmediate at" "$work/leader.out" | grep -qF "(towers 0)" &&
    fail "the leader's placement did not come back from the server in two seconds"
  [ -n "$xy" ] && click "$leader_wid" $xy
  await member "[battle]input 5000 locate free-cell at" 30 || fail "the member's later step did not come"
  shot leader placed
  shot member placed
  await leader "[startup]battle end " 200 || fail "the leader's battle did not end"
  await member "[startup]battle end " 60 || fail "the member's battle did not end"
else
  fail "the team fight did not start on both"
fi
for pid in "$leader_pid" "$member_pid"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
leader_pid= member_pid=
for role in leader member; do
  for step in "[qxgame]team fight matched: entering the battle" "[battle]tollgate 3001 type 3" "[startup]battle tick 1" \
              "[startup]battle end won"; do
    grep -qsF -- "$step" "$work/$role.out" "$work/$role.err" || fail "$role: missing $step"
  done
  grep -q "no window" "$work/$role.err" && fail "the $role's run went headless"
done
grep -qF "fight: match pushed to 2 of 2 players" "$work/server.log" || fail "the match was not pushed to both players"
leader_client=$(grep -F "takes the seat of 10001" "$work/server.log" | sed -E 's/.*client ([0-9]+) .*/\1/')
grep -qE "client $leader_client <- 11001 " "$work/server.log" || fail "the leader's placement never reached the server"
grep -qE "client $leader_client <- 10004 " "$work/server.log" || fail "the leader's start now never reached the server"
member_client=$(grep -F "takes the seat of 10002" "$work/server.log" | sed -E 's/.*client ([0-9]+) .*/\1/')
grep -qE "client $member_client <- 10004 " "$work/server.log" && fail "the member's start-now button sent a request"
grep -qF "[battle]input 5000 locate free-cell at" "$work/member.out" &&
  ! grep -F "[battle]input 5000 locate free-cell at" "$work/member.out" | grep -qF "(towers 0)" ||
  fail "the leader's tower is not on the member's field"
end_leader=$(grep -F "[battle]end won at tick" "$work/leader.out" | sed -E 's/.*tick ([0-9]+).*/\1/')
end_member=$(grep -F "[battle]end won at tick" "$work/member.out" | sed -E 's/.*tick ([0-9]+).*/\1/')
[ -n "$end_leader" ] && [ "$end_leader" = "$end_member" ] || fail "the two fields ended apart ($end_leader, $end_member)"
for f in leader/ring leader/placed member/placed leader/battle member/battle; do
  png="$work/shots-${f%/*}/${f#*/}.png"
  [ -s "$png" ] || { fail "no $f.png"; continue; }
  python3 "$PNG_VARIES" "$png" || fail "$f.png is one colour"
  [ -n "${QX_KEEP_SCREENSHOTS:-}" ] && cp "$png" "$QX_KEEP_SCREENSHOTS/team-${f%/*}-${f#*/}.png"
done
if [ "$failures" -ne 0 ]; then show; exit 1; fi
echo "ok: the leader began, both entered tollgate 3001 together, the leader's tower placed by clicks stood on both fields, both won at tick $end_leader"
