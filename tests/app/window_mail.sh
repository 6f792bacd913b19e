#!/usr/bin/env bash
# Friends and mail between two players, each in its own window under one
# private Xvfb, against the dev server's demo scenario on loopback: the
# sender (10001) opens the friend panel, asks for players to add and adds
# the other account (10002) from the add-friends screen; opens the mail
# window with the right menu's mail button, goes to the write tab, picks the
# new friend in the select-friend popup and sends a mail. The reader (10002)
# hears it by push, opens the mail window, reads and deletes it; on the
# system tab opens the gift mail, takes its attachments (50 gold and two
# silver cards), and finds the cards in the warehouse; its friend panel
# lists the sender. The server's trip and credit pushes, scripted after a
# player's first mail, reach the sender (eight requests kept, the new one first,
# the credit's message). The server log holds the requests and the push in order.
# Then the add and the mail again, headless, by the stage script. Screenshots
# of both windows, each not one colour, kept in $QX_KEEP_SCREENSHOTS when set.
#   window_mail.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/team_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/team_window.sh"
start_pair "$SCENARIOS/demo.json"

# Places on the stage (content/bundles: MainScene's friend button and its
# panel, the right menu's mail button; the screens centred: EmailPanel at
# 70,25 with its tabs at 135 + 115 i and its pages at 80,101, SelectFriend at
# 180,75, AddFriend at 170,30; the alerts' yes at 330,300; the warehouse
# button of the bottom row).
BTN_FRIENDS="760 310" BTN_SHOW_CAN_USER="673 131" BTN_EMAIL="760 250" ALERT_YES="330 300" BTN_WAREHOUSE="715 437"
FIRST_ADD="555 111" MAIL_CLOSE="700 46" NAME_FIELD="330 133" BTN_SELECT_FRIENDS="550 133" CONTENT_FIELD="430 260"
BTN_SEND="510 397" SELECT_NEXT="510 367" SELECT_FIRST="545 140" BTN_DELETE="235 402" BTN_RECEIVE="550 356"
tab() { click $((135 + 115 * $1)) 81; }
open_row() { click 665 $((144 + 44 * $1)); }
TEXT='See you at the boss'

if play_player sender 10001 demo2026 0 && play_player reader 10002 chat2026 850; then
  as_player sender
  click $BTN_FRIENDS
  await "[ui]friend panel lists 5 friends" 20 || fail "the friend panel did not fill"
  sleep 1
  click $BTN_SHOW_CAN_USER
  await "[ui]add friends shows 3" 20 || fail "btn_show_can_user opened no add-friends screen"
  sleep 0.5
  shot candidates
  click $FIRST_ADD
  await "[ui]add friends 10002" 10 || fail "btn_add_friend sent nothing"
  await "[ui]friend panel lists 6 friends" 20 || fail "the added friend did not reach the panel"
  sleep 0.3
  shot befriended
  click $BTN_EMAIL
  await "[ui]mail window tab 0" 20 || fail "the mail button opened no mail window"
  tab 2
  await "[ui]mail write to nobody" 20 || fail "the write tab did not open"
  click $BTN_SELECT_FRIENDS
  await "[ui]select friend of 6" 20 || fail "btn_friends opened no select-friend popup"
  click $SELECT_NEXT
  sleep 0.5
  shot select-friend
  click $SELECT_FIRST
  await "[ui]mail recipient 10002" 10 || fail "the popup chose no recipient"
  click $CONTENT_FIELD
  "$XDOTOOL" type --delay 40 "$TEXT"
  sleep 0.3
  shot written
  click $BTN_SEND
  await "[ui]mail send to 林间游侠 (10002)" 10 || fail "btn_send sent nothing"
  await "[ui]mail sent" 10 || fail "the mail was not answered"
  await "[ui]trips slots 2" 5 || fail "the login's trip slots were not kept"
  await "[ui]trips friend requests 8" 20 || fail "the friends' trip requests were not kept, eight at most"
  await "[ui]trips new friend request, 8" 10 || fail "the new trip request was not put first"
  await "[ui]credits 星河旅者为你贡献了30点积分" 10 || fail "the credit push showed no message"

  as_player reader
  await "[ui]mail new player mail" 20 || fail "the reader heard no new mail"
  click $BTN_EMAIL
  await "[ui]mail player box lists 1" 20 || fail "the reader's player box did not list the mail"
  sleep 0.3
  shot inbox
  open_row 0
  await "[ui]mail read " 10 || fail "opening the mail sent no read"
  sleep 0.3
  shot opened
  click $BTN_DELETE
  sleep 0.5
  click $ALERT_YES
  await "[ui]mail deleted, 0 left in the player box" 10 || fail "the mail was not deleted"
  tab 1
  await "[ui]mail system box lists 2" 20 || fail "the system tab did not list the two system mails"
  open_row 1
  sleep 0.5
  shot gift
  click $BTN_RECEIVE
  await "[ui]mail attachments taken" 10 || fail "btn_receive took no attachments"
  await "[ui]player bar shows gold 550" 10 || fail "the gold attachment did not reach the player bar"
  sleep 0.3
  shot received
  click $MAIL_CLOSE
  sleep 0.5
  click $BTN_WAREHOUSE
  await "[ui]warehouse tab 0 lists 3 [3001,3004,3005]" 20 || fail "the silver cards did not land in the warehouse"
  sleep 0.5
  shot warehouse
  click 760 31
  sleep 0.5
  click $BTN_FRIENDS
  await "[ui]friend panel lists 6 friends" 20 || fail "the reader's friend panel did not list the sender"
else
  fail "no window, no login or no main scene"
fi
stop_players sender reader
stop_server
in_order "$work/server.log" "-> 20090" "-> 30013" "-> 30010" || fail "the server did not push the trips and the credit"
in_order "$work/server.log" "<- 20221" "<- 20219" "<- 20214" "<- 20215" "-> 30032" "<- 20214" "<- 20217" "<- 20216" \
  "<- 20217" || fail "the server did not log the friend and mail requests and the push in order"
grep -F -- "refused" "$work/server.log" | grep -E "2021[4-9]|2022[01]" && fail "the server refused a friend or mail request"
as_player sender
look_at candidates befriended select-friend written
as_player reader
look_at inbox opened gift received warehouse
exit_if_failed sender reader

# The add and a mail again, headless, through the stage script's clicks by name.
cat >"$work/sender.script" <<'SCRIPT'
await [ui]player bar 演示玩家
click name btn_show_friends
await [ui]friend panel lists 5 friends
click name btn_show_can_user
await [ui]add friends shows 3
click name btn_add_all
await [ui]friends added, 8 friends
SCRIPT
cat >"$work/reader.script" <<'SCRIPT'
await [ui]player bar 林间游侠
click name btn_show_friends
await [ui]friend panel lists 6 friends
SCRIPT
start_server --scenario "$SCENARIOS/demo.json"
password_file "$work/password-10001"
password_file "$work/password-10002" chat2026
headless_pair sender 10001 reader 10002 "[ui]friends added, 8 friends"
stop_server
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: a friend added from the add-friends screen, a mail to that friend through the select-friend popup heard by push, read and deleted; a system mail's gold and cards taken into the player bar and the warehouse; the add-all headless"
