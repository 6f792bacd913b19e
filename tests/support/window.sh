# Sourced by the window scripts, with harness.sh and devserver.sh, which it
# sources itself: qxgame in its window under a private Xvfb, driven with
# xdotool, and its screenshots.
# Needs QXGAME, PNG_VARIES and work set. Exits 77 (skipped) at once when Xvfb
# is not installed; need_xdotool does the same for xdotool.
# window_game sets the running game's name, app, out, err, shots and
# game_pid; window_of_game sets its window, wid. The screenshots looked at
# are kept for a person in $QX_KEEP_SCREENSHOTS, when that is set, as
# NAME-LABEL.png (NAME the game's).
# shellcheck source=harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
# shellcheck source=devserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/devserver.sh"
# start_xvfb [WxH]: sets xvfb_pid and DISPLAY, or exits 77.
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
XVFB=$(command -v Xvfb) || { echo "Xvfb is not installed"; exit 77; }
need_xdotool() { XDOTOOL=$(command -v xdotool) || { echo "xdotool is not installed"; exit 77; }; }

# enter_tollgate_2: from the main scene, the road a player takes to a story
# battle: btn_risk opens chapter 1, customs 2 its popup, begin asks for
# tollgate 2. Each step is failed when it does not come; the battle itself
# is the caller's to await. Places from content/bundles/MainScene.json (the
# title menu sits at x -10), AdventureMainPanel.json and adventure.json.
enter_tollgate_2() {
  click 746 33
  await "[ui]chapter 1 medals" 30 || { fail "btn_risk opened no chapter map"; return 1; }
  sleep 0.5
  click 375 160
  await "[ui]tollgate info 2" 30 || { fail "customs 2 opened no popup"; return 1; }
  sleep 0.5
  click 575 382
  await "[ui]tollgate info begin 2" 10 || { fail "the popup asked for no tollgate"; return 1; }
}

# headless_game SCRIPT [ARG...]: the demo player's next login, headless,
# driven by the stage script SCRIPT (with the password in $work/password),
# over a fresh copy of the application directory; prints to
# game-headless.out and .err, screenshots in shots-headless, sets status.
# A later --timeout-ms among the ARGs replaces the 120 s.
headless_game() {
  app_copy "$work/app-headless"
  mkdir -p "$work/shots-headless"
  "$QXGAME" --headless --app-dir "$work/app-headless" --storage "$work/storage-headless" --user 10001 \
    --password-file "$work/password" --stage-script "$1" --timeout-ms 120000 --screenshot-dir "$work/shots-headless" \
    "${@:2}" >"$work/game-headless.out" 2>"$work/game-headless.err"
  status=$?
}

# window_game NAME [ARG...]: qxgame in its window, in the background, over its
# own copy of the application directory (for the running server), with its
# own storage and screenshot directory; prints to game-NAME.out and .err.
window_game() {
  name=$1 app="$work/app-$1" out="$work/game-$1.out" err="$work/game-$1.err" shots="$work/shots-$1"
  app_copy "$app"
  mkdir -p "$shots"
  # X11's libraries, loaded and unloaded by SDL, leave allocations that the
  # leak checker cannot attribute; the headless end-to-end tests check qxgame's own.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 \
    "$QXGAME" --window --app-dir "$app" --storage "$work/storage-$1" --screenshot-dir "$shots" "${@:2}" \
    >"$out" 2>"$err" &
  game_pid=$!
}
# stop_game: ends the running game and waits for it.
stop_game() { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; game_pid=; }

# window_of_game: waits for the game's window and gives it the focus; fails
# when it has none. (Both conditions must hold: xdotool's search takes any one
# by default, which finds another game's window.)
window_of_game() { window_named qxgame; }
# window_named TITLE: the same for the run's window of that title (the
# launcher's is "qxlauncher").
# SDL makes and drops a window of the same title while it starts: a search
# that meets it going away dies of the X error, and one that finds it would
# click into nothing afterwards (on a loaded machine it can stand for a
# while). So a window counts once a second search, a second later, still
# finds it; otherwise it is asked again.
window_named() {
  wid=
  local _ found
  for _ in $(seq 120); do  # a minute at the most while the game runs
    found=$(windows_named "$1" | head -1)
    if [ -n "$found" ]; then
      sleep 1
      windows_named "$1" | grep -qx "$found" && { wid=$found; break; }
    fi
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.5
  done
  [ -n "$wid" ] && "$XDOTOOL" windowfocus --sync "$wid" 2>/dev/null
  [ -n "$wid" ]
}
# windows_named TITLE: the visible windows of the run's game with that title.
windows_named() { "$XDOTOOL" search --all --onlyvisible --pid "$game_pid" --name "^$1\$" 2>/dev/null; }

# await TEXT [SECONDS]: waits for a line of the game's output that holds TEXT,
# or for the run to end. SECONDS is what a sound run needs on a quiet
# machine; the cap is four times that (60 s at least), reached only when broken.
await() {
  local text=$1 cap=$((${2:-30} * 4))
  [ "$cap" -lt 60 ] && cap=60
  wait_until 'grep -qF -- "$text" "$out" || ! kill -0 "$game_pid" 2>/dev/null' "$cap"
  grep -qF -- "$text" "$out"
}

# count TEXT: how many lines of the game's output hold TEXT.
count() { grep -cF -- "$1" "$out"; }

# at STEP: the stage point the game located for a step of its --battle-input
# script, as "X Y" (empty when the step was skipped); fails when it never came.
at() {
  await "[battle]input $1 " 30 || return 1
  grep -F -- "[battle]input $1 at " "$out" | tail -1 | sed -E 's/.* at ([0-9-]+),([0-9-]+) .*/\1 \2/'
}

# place_by_ring STEP [ICON]: a tap on the free tower cell the game located for STEP
# opens the ring of warrior icons (screenshot "ring"), and a tap on its first
# icon, 70 pixels above the tapped point (content/bundles/battle.json,
# WarriorCircle), or on icon ICON (0 to 7, clockwise from the top), places that warrior. The tower stands some ticks after the
# tap, when its building is over (an online one once the server's broadcast is
# back); this returns when it does, so that a start pressed next finds it. Fails when no free cell was
# on screen or no tower came.
place_by_ring() {
  local xy placed
  xy=$(at "$1")
  [ -n "$xy" ] || { fail "$name: no free tower cell on screen"; return 1; }
  placed=$(grep -c "^\[battle\]tower stands: " "$out")
  # The icons' centres from the tapped point, clockwise from the top.
  local -a dx=(0 47 66 47 0 -47 -66 -47) dy=(-70 -51 -4 43 62 43 -4 -51)
  local icon=${2:-0}
  set -- $xy
  click "$1" "$2"
  shot ring
  click $(($1 + dx[icon])) $(($2 + dy[icon]))
  wait_until '[ "$(grep -c "^\[battle\]tower stands: " "$out")" -gt "$placed" ]' 30 ||
    { fail "$name: the ring placed no tower"; return 1; }
}

# tap STEP [DY]: a click where the game located the step's target (DY pixels
# lower); fails when it was never located or was skipped.
tap() {
  local xy
  xy=$(at "$1") || { fail "no place for: $1"; return 1; }
  [ -n "$xy" ] || { fail "nothing to click for: $1"; return 1; }
  set -- "$1" "${2:-0}" $xy
  click "$3" $(($4 + $2))
}

# click X Y: a left click at the window's own coordinates, which are the
# game's 800 x 480 (no letterbox at that size).
click() { "$XDOTOOL" mousemove --window "$wid" "$1" "$2" click 1; sleep 0.2; }

# typed TEXT: typed into the current window, which takes the keyboard first
# (ASCII: xdotool's typing of other characters drops some).
typed() { "$XDOTOOL" windowfocus --sync "$wid"; "$XDOTOOL" type --delay 40 "$1"; }

# The login panel's fields (content/bundles/LoginPanel.json).
ID_FIELD="427 186" PASSWORD_FIELD="427 236"
# type_login ID PASSWORD: typed into the login panel as a player does, then Enter.
type_login() {
  click $ID_FIELD
  "$XDOTOOL" type --delay 40 "$1"
  click $PASSWORD_FIELD
  "$XDOTOOL" type --delay 40 "$2"
  "$XDOTOOL" key Return
}

# look_at NAME...: each screenshot $shots/NAME.png is there and not one
# colour, and is kept.
look_at() {
  local f
  for f in "$@"; do
    [ -s "$shots/$f.png" ] || { fail "$name: no $f.png"; continue; }
    python3 "$PNG_VARIES" "$shots/$f.png" || { fail "$name: $f.png is one colour"; continue; }
    [ -n "${QX_KEEP_SCREENSHOTS:-}" ] && cp "$shots/$f.png" "$QX_KEEP_SCREENSHOTS/$name-$f.png"
  done
  return 0
}

# shot LABEL: the window as it is now (the game writes it on SIGUSR1), as
# $shots/LABEL.png for look_at. It returns at once: a battle goes on meanwhile.
shot() {
  local before path
  before=$(grep -c "^\[qx[a-z]*\]screenshot .*shot-" "$out")
  kill -USR1 "$game_pid"
  wait_until '[ "$(grep -c "^\[qx[a-z]*\]screenshot .*shot-" "$out")" -gt "$before" ]'
  path=$(grep "^\[qx[a-z]*\]screenshot .*shot-" "$out" | tail -1 | cut -d' ' -f2)
  cp "$path" "$shots/$1.png" 2>/dev/null
}

# headless_game_passed SHOT... [-- CHECK...]: the run of headless_game passed
# when it exited 0 at its script's end with no step skipped and the command
# CHECK (if given) succeeds; then its SHOTs are looked at, else the run fails
# and is shown.
headless_game_passed() {
  local wanted=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do wanted+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  name=headless shots="$work/shots-headless"
  if [ "$status" -eq 0 ] && grep -qF "[qxgame]exit 0 stage script done" "$work/game-headless.out" &&
     ! grep -qF " skipped" "$work/game-headless.out" && { [ $# -eq 0 ] || "$@"; }; then
    look_at "${wanted[@]}"
  else
    fail "the headless run of the same road"; show headless
  fi
}
