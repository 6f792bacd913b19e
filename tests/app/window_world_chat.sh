#!/usr/bin/env bash
# The world chat of two players, each in its own window under one private
# Xvfb, against the dev server's demo scenario on loopback. The listener
# (10001) has opened the chat with the main scene's chat button once; the
# speaker (10002) opens it and types a world line with a capital, a banned
# word and markup: it reaches the server filtered (20084), and the
# listener's preview (menus out of view) shows it at once, lower-cased,
# masked and escaped, with the speaker's name and VIP mark, and so does the
# listener's chat when opened again. A second line at once shows
# "sendLater" and is not sent. The listener's GM command "scroll 5 ..."
# pushes a system line (30033 type 4), which the speaker's all view shows
# and its world view does not. Then the same two players headless, by the
# stage script.
# Screenshots of both windows, each not one colour, kept in
# $QX_KEEP_SCREENSHOTS when set.
#   window_world_chat.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/team_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/team_window.sh"
start_pair "$SCENARIOS/demo.json"

# Places on the stage (content/bundles: MainScene, ChatPanel centred, GMPanel).
BTN_CHAT="33 450" BTN_CLEAR="776 450" CHAT_ALL="195 89" CHAT_WORLD="301 89" CHAT_INPUT="345 405" CHAT_SEND="605 404"
CHAT_CLOSE="645 51" BTN_GM="298 30" GM_ORDER="350 163" GM_OK="570 162" GM_CLOSE="600 115"
TYPED='Hi BAD <b>x</b>' SENT='hi ** <b>x</b>'

# open_chat: the chat button of the current player's main scene.
open_chat() {
  click $BTN_CHAT
  await "[ui]world chat opened" 20
}

# The listener's chat is opened once (which starts its proxy) and closed, and
# its menus go out of view, so that its preview shows.
if play_player listener 10001 demo2026 0 && open_chat && click $CHAT_CLOSE && click $BTN_CLEAR &&
   await "[ui]menus out of view" 10 && play_player speaker 10002 chat2026 850 && open_chat; then
  as_player speaker
  click $CHAT_INPUT
  "$XDOTOOL" type --delay 40 "$TYPED"
  click $CHAT_SEND
  await "[ui]world line sent" 10 || fail "btn_send sent nothing"
  await "[ui]chat shows world [世界]我:$SENT" 20 || fail "the speaker's own line did not come back from the server"
  # At once again: held back.
  click $CHAT_INPUT
  "$XDOTOOL" type --delay 40 "again"
  click $CHAT_SEND
  await "[ui]world line held back: sendLater" 10 || fail "a second line within 5 s was not held back"
  sleep 0.3
  shot sent
  as_player listener
  await "[ui]world line of 10002: $SENT" 20 || fail "the listener's preview did not hear the speaker's line"
  sleep 0.3
  shot preview
  # The chat opened again replays what its proxy heard meanwhile.
  open_chat || fail "the listener's chat did not open again"
  await "[ui]chat shows world [世界]林间游侠：$SENT" 20 || fail "the speaker's line did not reach the listener's chat"
  sleep 0.3
  shot heard
  click $CHAT_CLOSE
  sleep 0.5
  click $BTN_CLEAR
  await "[ui]menus in view" 10 || fail "btn_clear did not bring the menus back"
  sleep 1
  # A system line from the GM console.
  click $BTN_GM
  await "[ui]gm console shown" 20 || fail "btn_command opened no console"
  sleep 0.3
  click $GM_ORDER
  "$XDOTOOL" type --delay 40 "scroll 5 Snow"
  click $GM_OK
  await "[ui]gm answer ok: scroll 5 sent" 20 || fail "the GM command's answer did not show"
  click $GM_CLOSE
  as_player speaker
  await "[ui]chat shows system [系统]Snow进入了童话王国，大家欢迎！" 20 || fail "the system line did not reach the speaker's chat"
  sleep 0.3
  shot system-all
  click $CHAT_WORLD
  sleep 0.5
  shot system-world
else
  fail "no window, no login, no main scene or no chat screen"
fi
stop_players listener speaker
stop_server
in_order "$work/server.log" "<- 20084" "-> 30033" "<- 20001" "-> 30033" ||
  fail "the server did not log the world line, its push, the GM command and the system line in order"
[ "$(grep -cF -- "<- 20084" "$work/server.log")" -eq 1 ] || fail "the held-back line reached the server"
as_player speaker
look_at sent system-all system-world
cmp -s "$shots/system-all.png" "$shots/system-world.png" && fail "the world view showed the same as the all view"
as_player listener
look_at heard preview
exit_if_failed listener speaker

# The same two players headless, through the stage script's clicks by name.
cat >"$work/listener.script" <<'SCRIPT'
await [ui]player bar 演示玩家
click name btn_chat
await [ui]world chat opened
await [ui]chat shows world [世界]林间游侠：大家好 **
shoot heard
SCRIPT
cat >"$work/speaker.script" <<'SCRIPT'
await [ui]player bar 林间游侠
click name btn_chat
await [ui]world chat opened
click name txt_msg_input
type 大家好 坏蛋
click name btn_send
await [ui]chat shows world [世界]我:大家好 **
SCRIPT
start_server --scenario "$SCENARIOS/demo.json"
password_file "$work/password-10001"
password_file "$work/password-10002" chat2026
headless_pair listener 10001 speaker 10002 "[ui]world chat opened"
stop_server
name=headless shots="$work/shots-headless-listener"
look_at heard
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: a world line typed by one player shows filtered and escaped on the other's chat and preview, a second within 5 s is held back, a GM system line reaches the all view only; the same headless"
