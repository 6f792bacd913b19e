#!/usr/bin/env bash
# A player's run in the window under a private Xvfb, driven with xdotool,
# against the dev server on loopback, without --user:
#   1. click the id field, type the id, click the password field, type the
#      password, press Enter: the main scene opens; Escape asks
#      "您确定要退出游戏？" (read back from the alert's fields on the stage);
#      No: the game goes on; Escape, Yes: the run ends with status 0;
#   2. a wrong password: "密码不正确" in the login box, and the run stays;
#   3. the dev server killed mid-login: the fatal alert stays on the screen
#      until it is clicked (a quit question asked over it and answered No
#      changes nothing), and the click ends the run (status 3);
#   4. no server yet: a typed login says "连接服务器失败" on the panel at once;
#      the server starts; a wrong password is refused, the right one typed
#      straight over it (the field still has the focus) enters the game;
#   5. Enter pressed again and again on a wrong password (as a held key
#      repeats): each press is refused or held
#      back, none leaves the login waiting, and the right password typed
#      next enters the game.
# A screenshot at each step (kept in $QX_KEEP_SCREENSHOTS when set).
#   window_login.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/window.sh"
need_xdotool
start_xvfb

# game NAME: qxgame in its window, over a fresh copy of the application
# directory that names the running server's port.
game() { window_game "$1" --timeout-ms 90000; }
# finish: the run's exit status; a run that does not end is ended.
finish() {
  wait_until '! kill -0 "$game_pid" 2>/dev/null' 120 || { echo "qxgame did not end: killed"; kill "$game_pid"; }
  wait "$game_pid"
  status=$?
  game_pid=
}
# The dialogs' buttons, from content/bundles/alert.json.
DIALOG_YES="330 300" DIALOG_NO="470 300" ALERT_YES="400 300"
login_as() {  # login_as ID PASSWORD: as a player types them
  click $ID_FIELD
  "$XDOTOOL" type --delay 40 "$1"
  shot id-typed
  click $PASSWORD_FIELD
  "$XDOTOOL" type --delay 40 "$2"
  shot password-typed
  # Tab focus is off: the key leaves the focus and the password as they are.
  "$XDOTOOL" key Tab
  "$XDOTOOL" key Return
}

# 1. The demo account, typed; then the back key twice.
start_server
game play
ok=1
if window_of_game && await "[ui]login servers" 60; then
  shot panel
  login_as 10001 demo2026
  await "[startup]module mainscene" 60 || { ok=0; echo "the main scene did not open"; }
  await "[qxgame]screenshot $shots/mainscene.png" 5
  shot in-mainscene
  "$XDOTOOL" key Escape
  await "[ui]alert mc_systemDialog|系统提示|您确定要退出游戏？" 15 || { ok=0; echo "no quit question on the stage"; }
  shot quit-question
  click $DIALOG_NO
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null || { ok=0; echo "No ended the run"; }
  [ "$(grep -c '^\[ui\]alert mc_systemDialog' "$out")" -eq 1 ] || { ok=0; echo "a second dialog"; }
  shot after-no
  "$XDOTOOL" key Escape
  wait_until '[ "$(grep -c "^\[ui\]alert mc_systemDialog" "$out")" -ge 2 ]' || { ok=0; echo "no second quit question"; }
  click $DIALOG_YES
  finish
  [ "$status" -eq 0 ] && [ "$(tail -1 "$out")" = "[qxgame]exit 0 quit" ] || { ok=0; echo "Yes: exit $status"; }
else
  ok=0
  echo "no window or no login panel"
fi
stop_server
grep -q "no window" "$err" && { ok=0; echo "the run went headless"; }
grep -q "check password 10001" "$out" || ok=0
look_at panel id-typed password-typed in-mainscene quit-question after-no login mainscene alert loading-1 loading-3
if [ "$ok" -eq 1 ]; then pass "typed login to the main scene; Escape asks, No stays, Yes quits with 0"; else fail "typed login"; show "$name"; fi

# 2. A wrong password: the message, and the window stays.
start_server
game wrong
ok=1
if window_of_game && await "[ui]login servers" 60; then
  login_as 10001 wrongpass
  await "[login]密码不正确" 20 || { ok=0; echo "no refusal"; }
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || { ok=0; echo "the run ended"; }
  shot refused
  grep -qF "[startup]module mainscene" "$out" && { ok=0; echo "entered the game"; }
  kill "$game_pid" 2>/dev/null
  finish
else
  ok=0
fi
stop_server
look_at id-typed password-typed refused
if [ "$ok" -eq 1 ]; then pass "wrong password: 密码不正确 shown, the window stays"; else fail "wrong password"; show "$name"; fi

# 3. The dev server goes away after the LOGIN request: the fatal alert waits
#    for its click.
start_server --scenario "$SCENARIOS/login-held.json"
game stalled
ok=1
if window_of_game && await "[ui]login servers" 60; then
  login_as 10001 demo2026
  wait_until 'grep -q "login held" "$work/server.log"' || { ok=0; echo "the server never held the login"; }
  stop_server
  await "[ui]alert mc_systemAlert" 30 || { ok=0; echo "no fatal alert on the stage"; }
  sleep 2
  kill -0 "$game_pid" 2>/dev/null || { ok=0; echo "the alert did not wait"; }
  shot fatal-alert
  # The back key's question over it, answered No, leaves the run a failed one.
  "$XDOTOOL" key Escape
  if await "[ui]alert mc_systemDialog" 15; then
    click $DIALOG_NO
    sleep 0.5
  fi
  click $ALERT_YES
  finish
  [ "$status" -eq 3 ] || { ok=0; echo "exit $status after the click"; }
else
  ok=0
fi
stop_server
look_at id-typed password-typed fatal-alert
if [ "$ok" -eq 1 ]; then pass "server gone mid-login: the fatal alert stays until clicked"; else fail "server gone mid-login"; show "$name"; fi

# 4. The server is not there at the first try, and comes up: the player is
#    told on the panel, tries again, mistypes, and gets in.
start_server
down_port=$port
stop_server
game recover
ok=1
if window_of_game && await "[login]服务器列表读取失败" 60; then
  shot no-server
  login_as 10001 demo2026
  await "[login]连接服务器失败" 20 || { ok=0; echo "no message on the panel"; }
  shot server-down
  start_server --port "$down_port"
  [ "$port" = "$down_port" ] || { ok=0; echo "the server came back on $port"; }
  login_as 10001 wrongpass
  await "[login]密码不正确" 20 || { ok=0; echo "no refusal once the server was up"; }
  shot refused-again
  # Straight on into the field that still has the focus: the refused text is
  # selected, so this replaces it.
  "$XDOTOOL" type --delay 40 demo2026
  "$XDOTOOL" key Return
  await "[startup]module mainscene" 60 || { ok=0; echo "the right password did not get in"; }
  shot recovered
  grep -c "check password 10001" "$out" | grep -qx 3 || { ok=0; echo "not three checks: $(grep -c "check password" "$out")"; }
  stop_game
else
  ok=0
fi
stop_server
look_at no-server server-down refused-again recovered
if [ "$ok" -eq 1 ]; then pass "no server, then a server: told on the panel, a wrong then right password gets in"; else fail "login that recovers"; show "$name"; fi

# 5. Enter pressed again and again on a wrong password, as a held key
#    repeats: each press is refused or held back, and the right password
#    typed next gets in.
start_server
game held
ok=1
if window_of_game && await "[ui]login servers" 60; then
  click $ID_FIELD
  "$XDOTOOL" type --delay 40 10001
  click $PASSWORD_FIELD
  "$XDOTOOL" type --delay 40 wrongpass
  # Enter pressed again and again, 150 ms apart, as a held key repeats (the
  # display's own repeat waits 10 s, see xvfb.sh) or an impatient player taps.
  for _ in 1 2 3 4 5 6 7 8; do "$XDOTOOL" key Return; sleep 0.15; done
  await "[login]密码不正确" 20 || { ok=0; echo "no refusal"; }
  [ "$(grep -c "check password 10001" "$out")" -ge 2 ] || { ok=0; echo "the presses sent one check only"; }
  # Every check sent is answered before the right password is typed (an
  # answer selects the field's text, which typing would then replace). A
  # press the repeat guard held back goes out up to 300 ms after the last
  # check, so the counts must agree and stay so for two seconds.
  settled() {
    local sent
    sent=$(grep -c "check password 10001" "$out")
    [ "$sent" -eq "$(grep -cF "[login]密码不正确" "$out")" ] || return 1
    sleep 2
    [ "$sent" -eq "$(grep -c "check password 10001" "$out")" ] &&
      [ "$sent" -eq "$(grep -cF "[login]密码不正确" "$out")" ]
  }
  wait_until settled || { ok=0; echo "a check was not answered"; }
  shot held
  # The last refusal selected the password: this replaces it.
  "$XDOTOOL" type --delay 40 demo2026
  "$XDOTOOL" key Return
  await "[startup]module mainscene" 60 || { ok=0; echo "the right password did not get in" \
    "($(grep -c "check password 10001" "$out") checks, $(grep -cF "[login]密码不正确" "$out") refused)"; }
  shot held-then-in
  grep -qF "[login]登录超时" "$out" && { ok=0; echo "a check waited for the time-out"; }
  stop_game
else
  ok=0
fi
stop_server
look_at held held-then-in
if [ "$ok" -eq 1 ]; then pass "Enter pressed again and again on a wrong password: the right one typed next gets in"; else fail "Enter pressed again and again"; show "$name"; fi

summary
