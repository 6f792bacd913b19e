#!/usr/bin/env bash
# The chat window of the team hall and room, between two players, each in
# its own window under one private Xvfb, against the dev server's
# team-fight scenario on loopback, by clicks and keys as players do. In the
# hall the member (10002) says a channel line with the Enter key, which the
# leader's (10001) window shows; a team line there is refused with
# "pleaseJoinTeam"; the member picks the leader in the hall's player list
# and sends him a private line; the leader answers through the member's name
# link in his chat and its name menu. The leader creates a room with a password;
# the member finds it with the search popup (a missing number first, then
# 101 with the Enter key) and joins through the password popup. In the room
# the leader's team line reaches the member, and the leader's fight-limit
# popup sets the room's limit, which the member's room shows. The server
# log shows the road in order and never the password. Then the hall's part
# again headless, by the stage script: the member's channel line reaches the
# server and the leader, who answers it through the name link.
# Screenshots of both windows, each not one colour, kept in
# $QX_KEEP_SCREENSHOTS when set.
#   window_team_chat.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/team_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/team_window.sh"
start_team "$SCENARIOS/team-fight.json"

# Where the controls are (content/bundles: ChannelPanel, SearchPanel, FightLimitPanel, TeamAdventurePanel;
# popups centred on the 800 x 480 stage; the chat window at 530,300 of the hall and the room).
SEARCH_ROOM="625 430" CHANGE_FIGHT_LIMIT="444 134"
CHAT_INPUT="653 394" CHAT_SEND="757 394" CHAT_PIPES="552 394" PIPE_TEAM="552 332"
SECOND_PLAYER_ROW="550 119" PRIVATE_BUTTON="589 119"
# The first line's speaker name in the chat's all view, and the name menu's private button.
FIRST_LINE_NAME="580 328" NAME_MENU_PRIVATE="675 363"
key() { "$XDOTOOL" windowfocus --sync "$wid"; "$XDOTOOL" key "$1"; }
# say TEXT: typed into the chat window's input and sent with btn_send.
say() {
  click $CHAT_INPUT
  typed "$1"
  click $CHAT_SEND
}

team_player member 10002 850 && team_player leader 10001 0 || fail "the two windows did not come"
both_in_team_hall
as_player member
await "[ui]team hall lists 2 players" 15 || fail "the member's hall did not list the leader"
click $CHAT_INPUT
typed "hello all"
key Return
await "[ui]chat window view 2 shows [大厅]我：hello all" 15 || fail "the member's channel line did not show"
as_player leader
await "[ui]chat window view 2 shows [大厅]队友玩家：hello all" 15 || fail "the channel line did not reach the leader"
sleep 0.3
shot hall
as_player member
click $CHAT_PIPES
sleep 0.3
click $PIPE_TEAM
say "team?"
await "[ui]chat window notice pleaseJoinTeam" 10 || fail "a team line in the hall was not refused"
# The leader's row: its private menu stands beside the click.
click $SECOND_PLAYER_ROW
sleep 0.3
click $PRIVATE_BUTTON
say "psst"
await "[ui]chat window view 4 shows [私聊]我对演示玩家说：psst" 15 || fail "the member's private line did not show"
sleep 0.3
shot private
as_player leader
await "[ui]chat window view 4 shows [私聊]队友玩家：psst" 15 || fail "the private line did not reach the leader"
# The member's name in the leader's chat: its menu, then a private line back.
click $FIRST_LINE_NAME
await "[ui]chat window name menu for 10002 队友玩家" 10 || fail "the speaker's name link opened no menu"
sleep 0.3
shot name-menu
click $NAME_MENU_PRIVATE
await "[ui]chat window private pipe to 队友玩家" 10 || fail "the name menu did not select the private pipe"
say "hi back"
await "[ui]chat window view 4 shows [私聊]我对队友玩家说：hi back" 15 || fail "the leader's answer did not show"
as_player member
await "[ui]chat window view 4 shows [私聊]演示玩家：hi back" 15 || fail "the answer through the name link did not reach the member"
as_player leader

create_team_room "$ROOM_KEY"
as_player member
await "[ui]team hall lists 2 players, 1 rooms" 15 || fail "the member's hall did not list the room"
click $SEARCH_ROOM
await "[ui]room search opened" 15 || fail "no search popup"
sleep 0.5
click $POPUP_FIELD
typed 999
click $POPUP_OK
await "[ui]room search: no room 999" 10 || fail "a missing room was found"
await "[ui]warn 没有找到这个房间" 10 || fail "no warning for a missing room"
click $POPUP_FIELD
typed 101
key Return
await "[ui]room search found room 101" 10 || fail "the Enter key did not search"
enter_room_password
await "[ui]team room 101 opened" 15 || fail "the member did not get into the room"
as_player leader
await "[ui]team room members 2" 15 || fail "the leader's room did not show the member"
say "lets go"
await "[ui]chat window view 3 shows [队伍]我：lets go" 15 || fail "the leader's team line did not show"
click $CHANGE_FIGHT_LIMIT
await "[ui]fight limit popup opened" 15 || fail "no fight-limit popup"
sleep 0.5
click $POPUP_FIELD
typed 500
sleep 0.3
shot limit
click $POPUP_OK
await "[ui]fight limit sent 500" 10 || fail "the fight limit was not sent"
await "[ui]team room fight limit 500" 10 || fail "the leader's room did not take the limit"
sleep 0.3
shot room
as_player member
await "[ui]chat window view 3 shows [队伍]演示玩家：lets go" 15 || fail "the team line did not reach the member"
await "[ui]team room fight limit 500" 10 || fail "the member's room did not show the new limit"
sleep 0.3
shot room
stop_players leader member
in_order "$work/server.log" "team: 10002 enters channel" "team: 10001 enters channel" \
  "team: 10001 creates room 101 of tollgate 3001 with a password" "team: 10002 joins room 101" \
  "team: room 101 setting 25014 changed" || fail "the server did not see the road in order"
room_key_not_logged
as_player leader
look_at hall name-menu limit room
as_player member
look_at private room
exit_if_failed leader member
stop_server

# The hall's part headless: clicks by name and at the places above.
{ echo "$INTO_HALL_STEPS"; cat <<'SCRIPT'; } >"$work/leader.script"
await [ui]team hall opened
await [ui]chat window view 2 shows [大厅]队友玩家：hello all
click 580 328
await [ui]chat window name menu for 10002 队友玩家
click name btn_start_private
await [ui]chat window private pipe to 队友玩家
click name txt_msg_input
type hi back
click name btn_send
await [ui]chat window view 4 shows [私聊]我对队友玩家说：hi back
shoot hall
SCRIPT
{ echo "$INTO_HALL_STEPS"; cat <<'SCRIPT'; } >"$work/member.script"
await [ui]team hall lists 2 players
click name txt_msg_input
type hello all
click name btn_send
await [ui]chat window view 2 shows [大厅]我：hello all
await [ui]chat window view 4 shows [私聊]演示玩家：hi back
shoot hall
SCRIPT
start_server --scenario "$SCENARIOS/team-fight.json"
headless_pair leader 10001 member 10002 "[ui]team hall opened"
stop_server
in_order "$work/server.log" "team: 10001 enters channel" "team: 10002 enters channel" "<- 25015" "<- 25017" ||
  fail "the headless server log lacks the hall, the channel line or the answer"
name=headless shots="$work/shots-headless-leader"
look_at hall
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: a channel line by the Enter key, a refused team line and a private line in the hall, answered through the speaker's name link; a room found by the search popup and joined through its password; a team line and a new fight limit in the room; the hall's lines headless"
