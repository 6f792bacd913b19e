#!/usr/bin/env bash
# Guilds between two players, each in its own window under one private
# Xvfb, against the dev server's demo scenario on loopback: the founder
# (10001) opens the guild list with the right menu's guild button, creates
# the guild "Foxes" through the create dialog and the gold confirmation (500
# gold less 100) and lands on the panel's member page; the applicant (10002)
# applies from its list; the founder hears the push, accepts on the apply
# page; the applicant hears the acceptance by push and opens the panel with
# the guild button; the founder confers "essence" on the applicant from the
# member popup and the conferral dialog, and saves a notice with markup on
# the info page; the applicant sees its new position by push on its member
# page and, reopened, the notice as text; then quits, and the founder hears
# it. The server log holds the requests and pushes in order. Then the
# founding and the application again, headless, by the stage script.
# Screenshots of both windows, each not one colour, kept in
# $QX_KEEP_SCREENSHOTS when set.
#   window_guild.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR PNG_VARIES
# Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 PNG_VARIES=$5
# shellcheck source=../support/team_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/team_window.sh"
start_pair "$SCENARIOS/demo.json"

# Places on the stage (content/bundles: MainScene's right menu at 725,140;
# the guild screens centred: sociatyList at 100,40, sociatyCreate at
# 210,140, sociatyPanel at 10,10 with its pages at 20,86, sociatyPosition at
# 250,120, sociatyJobConfer at 190,80; the alerts' yes at 330,300).
BTN_SOCIATY="760 185" BTN_CREATE="400 408" FIRST_APPLY="620 129" NAME_FIELD="400 242" CREATE_OK="330 296"
ALERT_YES="330 300" TAB_MEMBERS="65 66" TAB_INFO="158 66" TAB_APPLY="251 66" PANEL_CLOSE="760 31"
FIRST_ACCEPT="610 131" SECOND_CONFER="720 175" POPUP_CONFER="400 196" ESSENCE_SLOT="530 185" CONFER_OK="330 364"
NOTICE_FIELD="400 302" SAVE_NOTICE="435 384" EXIT_GUILD="580 187"
NOTICE='Hi <b>all</b>'

guild_button() {
  click $BTN_SOCIATY
  await "[ui]guild button" 10 || fail "$name: btn_sociaty did nothing"
}
# open_panel: the guild button opens the panel (once more).
open_panel() {
  local before
  before=$(grep -cF "[ui]guild panel page 0" "$out")
  guild_button
  wait_until '[ "$(grep -cF "[ui]guild panel page 0" "$out")" -gt "$before" ]' 20
}

if play_player founder 10001 demo2026 0 && play_player applicant 10002 chat2026 850; then
  as_player founder
  guild_button
  await "[ui]guild list of 0 to join" 20 || fail "the founder's guild list did not open"
  click $BTN_CREATE
  await "[ui]guild create dialog" 20 || fail "btn_create_sociaty opened no create dialog"
  click $NAME_FIELD
  "$XDOTOOL" type --delay 40 "Foxes"
  click $CREATE_OK
  sleep 1
  shot gold-confirmation
  click $ALERT_YES
  await "[ui]guild create Foxes" 10 || fail "the gold confirmation sent no creation"
  await "[ui]guild panel page 0" 20 || fail "the creation opened no guild panel"
  await "[ui]guild members 1" 20 || fail "the member page did not list the founder"
  await "[ui]player bar shows gold 400" 10 || fail "the creation cost did not reach the player bar"
  sleep 0.3
  shot created
  as_player applicant
  guild_button
  await "[ui]guild list of 1 to join" 20 || fail "the applicant's list did not show the new guild"
  sleep 0.3
  click $FIRST_APPLY
  await "[ui]guild apply 1" 10 || fail "btn_apply_join_sociaty sent nothing"
  await "[ui]guild heard 20185" 10 || fail "the application was not answered"
  sleep 0.5
  shot applied
  as_player founder
  await "[ui]guild heard 30025" 10 || fail "the founder did not hear the application"
  click $TAB_APPLY
  await "[ui]guild applicants 1" 20 || fail "the apply page did not list the applicant"
  sleep 0.3
  shot applicants
  click $FIRST_ACCEPT
  await "[ui]guild accept 10002" 10 || fail "btn_accept sent nothing"
  as_player applicant
  await "[ui]guild heard 30029" 20 || fail "the applicant did not hear the acceptance"
  click 670 63
  sleep 0.5
  open_panel || fail "the accepted applicant's guild button opened no panel"
  await "[ui]guild members 2" 20 || fail "the applicant's member page did not list two members"
  as_player founder
  click $TAB_MEMBERS
  await "[ui]guild member 林间游侠 会员" 20 || fail "the founder's member page did not show the new member"
  sleep 0.3
  click $SECOND_CONFER
  await "[ui]guild member popup for 10002" 20 || fail "btn_confer opened no member popup"
  click $POPUP_CONFER
  await "[ui]guild conferral for 10002" 20 || fail "the popup opened no conferral dialog"
  sleep 0.3
  click $ESSENCE_SLOT
  sleep 0.3
  shot conferral
  click $CONFER_OK
  await "[ui]guild confer 1 on 10002" 10 || fail "btn_ok conferred nothing"
  await "[ui]guild heard 20198" 10 || fail "the conferral was not answered"
  click $TAB_INFO
  await "[ui]guild info Foxes 会长 state 0 notice  exp 0/1000" 20 || fail "the founder's info page did not show"
  click $NOTICE_FIELD
  "$XDOTOOL" key End
  "$XDOTOOL" type --delay 40 "$NOTICE"
  click $SAVE_NOTICE
  await "[ui]guild notice saved $NOTICE" 10 || fail "btn_save_notice sent no notice"
  await "[ui]guild heard 20201" 10 || fail "the notice was not answered"
  sleep 0.3
  shot notice
  as_player applicant
  await "[ui]guild heard 30030" 20 || fail "the applicant did not hear its new position"
  await "[ui]guild member 林间游侠 精英" 20 || fail "the applicant's member page did not show its new position"
  sleep 0.3
  shot position
  click $PANEL_CLOSE
  sleep 0.5
  open_panel || fail "the guild panel did not open again"
  sleep 0.5
  click $TAB_INFO
  await "[ui]guild info Foxes 精英 state 0 notice $NOTICE" 20 || fail "the applicant's info page did not show the notice"
  sleep 0.3
  shot heard-notice
  click $EXIT_GUILD
  sleep 1
  click $ALERT_YES
  await "[ui]guild quit" 10 || fail "btn_exit_sociaty sent no quit"
  await "[ui]guild heard 20187" 10 || fail "the quit was not answered"
  as_player founder
  await "[ui]guild heard 30021" 20 || fail "the founder did not hear the member leave"
else
  fail "no window, no login or no main scene"
fi
stop_players founder applicant
stop_server
in_order "$work/server.log" "<- 20184" "<- 20188" "<- 20185" "-> 30025" "<- 20196" "-> 30029" "<- 20193" "<- 20198" \
  "-> 30030" "<- 20201" "<- 20187" "-> 30021" ||
  fail "the server did not log the guild's requests and pushes in order"
grep -F -- "refused" "$work/server.log" | grep -E "2018[4-9]|2019[0-9]|2020[01]" && fail "the server refused a guild request"
as_player founder
look_at gold-confirmation created applicants conferral notice
as_player applicant
look_at applied position heard-notice
exit_if_failed founder applicant

# The founding and the application again, headless, through the stage script's clicks by name.
cat >"$work/founder.script" <<'SCRIPT'
await [ui]player bar 演示玩家
click name btn_sociaty
await [ui]guild list of 0 to join
click name btn_create_sociaty
await [ui]guild create dialog
click name txt_name
type Hares
click name btn_ok
await [ui]alert mc_goldConsumption
click name btn_yes
await [ui]guild panel page 0
await [ui]guild heard 30025
# A second click on the shown tab does nothing; it stands in for one lost under load.
click name btn_menu2
wait 1500
click name btn_menu2
await [ui]guild applicants 1
shoot applicants
SCRIPT
cat >"$work/applicant.script" <<'SCRIPT'
await [ui]player bar 林间游侠
click name btn_sociaty
await [ui]guild list of 1 to join
click name btn_apply_join_sociaty
await [ui]guild heard 20185
SCRIPT
start_server --scenario "$SCENARIOS/demo.json"
password_file "$work/password-10001"
password_file "$work/password-10002" chat2026
headless_pair founder 10001 applicant 10002 "[ui]guild panel page 0"
stop_server
name=headless shots="$work/shots-headless-founder"
look_at applicants
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok: a guild founded through the gold confirmation, an application accepted, a position conferred and a notice saved, both heard by the member, who quits; the founding and the application headless"
