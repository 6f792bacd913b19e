#!/usr/bin/env bash
# End to end on loopback: the dev server and a headless qxgame go from the
# login to a battle and through it.
#   e2e_battle.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR
# Cases: the demo account asks for tollgate 1 from the main scene (--tollgate):
# the fight-key answer enters the battle module, the fight data and every
# movie of the chain load, the loading screen runs out, the tollgate's story
# is passed (skipped, as headless runs do), the battle clock starts and the
# fight runs to its end; a new player's own request for tollgate 1 (sent by
# the game after the login) reaches the battle as well, and that first fight
# opens with the tutorial, which the demo player (who has finished tollgate 1)
# does not get;
# a missing battle movie ends in the player's message and the main scene;
# the won tollgate's award is checked and granted by the server, shown on the
# reward screen and taken, and the player is back in the main scene; a result
# the server refuses is shown, and the player still gets back.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../support/harness.sh
source "$here/../support/harness.sh"
# shellcheck source=../support/devserver.sh
source "$here/../support/devserver.sh"

# game NAME [ARG...]: qxgame headless over a copy of the application
# directory that names the running server's port; alerts are answered yes.
game() {
  local app="$work/app-$1"
  app_copy "$app"
  password_file "$work/password"
  started=$(date +%s%N)
  "$QXGAME" --app-dir "$app" --storage "$work/storage-$1" --user 10001 --password-file "$work/password" \
    --headless --answer-alerts yes --timeout-ms 120000 "${@:2}" >"$work/game-$1.out" 2>"$work/game-$1.err"
  status=$?
  elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
}
BATTLE_STEPS=("[ui]fight loading shown" "[startup]module battle" "[battle]tollgate 1 type 1" "[battle]assets complete"
              "[battle]scene ready" "[ui]fight loading removed" "[battle]dialog shown 1001"
              "[battle]warrior prompt shown 12001" "[battle]clock started" "[battle]launch "
              "[startup]battle tick 1")

# 1. The demo account asks for tollgate 1 and plays it to its end.
start_server
game demo --tollgate 1 --until-battle end --battle-speed 50
stop_server
if [ "$status" -eq 0 ] &&
   in_order "$work/game-demo.out" "[startup]module mainscene" "${BATTLE_STEPS[@]}" "[battle]end " \
     "[startup]battle end " "[qxgame]exit 0 battle end " &&
   in_order "$work/server.log" "<- 20010" "-> 20010" "<- 20149" "<- 20005" "-> 20005"; then
  pass "demo account: tollgate 1 entered and fought to its end ($(grep -o 'end [a-z]* at tick [0-9]*' "$work/game-demo.out")) in ${elapsed_ms} ms"
else
  fail "demo account's battle"; show demo
fi
# Where the launch's time goes, from the module's start to tick 1.
grep -F "[battle]launch " "$work/game-demo.out" | sed 's/^/  /'
grep -q " !! " "$work/server.log" && fail "the server refused a request of the battle run: $(grep ' !! ' "$work/server.log")"
grep -q "AddressSanitizer\|runtime error" "$work/game-demo.err" && fail "sanitizer report in the battle run"
# The demo player has finished tollgate 1: no tutorial leads the fight.
grep -qF "[battle]guide" "$work/game-demo.out" && fail "the tutorial ran for a player who has finished tollgate 1"

# 2. A new player: the game itself asks for tollgate 1 right after the login.
start_server --scenario "$SCENARIOS/new-player.json"
game new --until-module battle
stop_server
if [ "$status" -eq 0 ] && in_order "$work/game-new.out" "[startup]dispose loading bar" "[ui]fight loading shown" \
     "[startup]module battle" && ! grep -qF "[startup]module mainscene" "$work/game-new.out" &&
   in_order "$work/server.log" "<- 20010" "-> 20010"; then
  pass "new player: the fight-key answer to the game's own request enters the battle module"
else
  fail "new player's first battle"; show new
fi

# 4. Pointer input: a tap on a free tower cell opens the ring, a tap on its
# first icon places the warrior (next to the map's NPC tower), and the
# battle is played to its end.
cat >"$work/input.txt" <<'STEPS'
# ms after tick 1, action, where
200 tap free-cell
500 tap name mc_warrior_icon_0
2500 move 400 240
STEPS
start_server
game input --tollgate 1 --until-battle end --battle-speed 50 --battle-input "$work/input.txt"
stop_server
if [ "$status" -eq 0 ] &&
   in_order "$work/game-input.out" "[startup]battle tick 1" "[battle]input 200 tap free-cell at " \
     "[battle]input 500 tap name mc_warrior_icon_0 at " "[battle]input 2500 move 400 240 at 400,240 (towers 2)" \
     "[startup]battle end "; then
  pass "pointer input: a tower placed through the ring, battle played to its end ($(grep -o 'end [a-z]* at tick [0-9]*' "$work/game-input.out"))"
else
  fail "pointer input"; show input
fi

# 2b. The new player's first fight opens with the tutorial's first step over the battle.
start_server --scenario "$SCENARIOS/new-player.json"
# With screenshots the run ends 2.1 s after tick 1 (not at once), past the game-start tick.
mkdir -p "$work/shots-newfight"
game newfight --until-battle start --screenshot-dir "$work/shots-newfight"
stop_server
if [ "$status" -eq 0 ] && in_order "$work/game-newfight.out" "[startup]battle tick 1" "[battle]guide tollgate 1: " \
     "[battle]guide step 1 kind 15" "[battle]guide step 1 shown at " "[qxgame]screenshot $work/shots-newfight/battle.png" \
     "[qxgame]exit 0 battle started"; then
  pass "new player: tollgate 1 opens with the tutorial ($(grep -o 'step 1 shown at [0-9,-]*' "$work/game-newfight.out"))"
else
  fail "new player's tutorial"; show newfight
fi

# 3. A battle movie missing from the application directory.
cp -r "$APPDIR" "$work/app-broken"
rm "$work/app-broken/rsc/res/movie/warriorTalent.zip"
start_server
game broken --tollgate 1
stop_server
if [ "$status" -eq 6 ] && in_order "$work/game-broken.out" "[battle]tollgate 1 type 1" "[startup]battle failed" \
     "[ui]alert mc_systemDialog|温馨提示|战斗资源加载失败，请返回主城后重试" "[startup]module mainscene" &&
   ! grep -qF "[battle]scene ready" "$work/game-broken.out"; then
  pass "missing battle movie: the player is told and taken back to the main scene"
else
  fail "missing battle movie"; show broken
fi

# 4. The award of the won tollgate: asked for, checked, shown, taken, granted.
start_server
game reward --tollgate 1 --until-battle back --battle-speed 50 --reward-button btn_confirm
stop_server
applied=$(grep -o '\[award\]applied: .*' "$work/game-reward.out" | sed 's/^\[award\]applied: //')
granted=$(grep -o 'granted: .*' "$work/server.log" | sed -e 's/^granted: //' -e 's/ items .*//')
if [ "$status" -eq 0 ] &&
   in_order "$work/game-reward.out" "[startup]battle end won" "[reward]asks for the award with " \
     "[reward]shown: no cards silver " "[reward]ready" "[reward]takes the award" "[reward]closed" "[exit]victory" \
     "[startup]module mainscene" "[award]applied: " "[qxgame]exit 0 back from the battle" &&
   in_order "$work/server.log" "<- 20016" "-> 20016 {result=888" "<- 20018" "-> 20018 {result=888" \
     "granted: gold 500 silver " && grep -q "granted: .* items 3001x2" "$work/server.log" &&
   [ -n "$applied" ] && [ "$applied" = "$granted" ]; then
  pass "reward: the server granted \"$granted\" and the client's account shows it"
else
  fail "reward screen and return (client: \"$applied\", server: \"$granted\")"; show reward
fi

# 5. A result the server cannot accept: more lives than the tollgate has (the
# server's content gives tollgate 1 a single life).
cp -r "$APPDIR" "$work/server-content"
awk -F'\t' 'BEGIN { OFS = "\t" } NR == 1 { for (i = 1; i <= NF; i++) if ($i == "life") col = i }
  NR > 1 && $1 == 1 { $col = 1 } { print }' "$APPDIR/rsc/settings/base_data/tollgate_info.txt" \
  >"$work/server-content/rsc/settings/base_data/tollgate_info.txt"
start_server --content "$work/server-content"
game refused --tollgate 1 --until-battle back --battle-speed 50 --reward-button btn_confirm
stop_server
if [ "$status" -eq 0 ] &&
   in_order "$work/game-refused.out" "[reward]asks for the award with " \
     "[ui]warn 不科学啊，怎么能作弊呢，做个好孩子知道么！" "[reward]no award to show" \
     "[ui]alert mc_systemAlert|温馨提示|本次战斗奖励未能领取，请返回主城后再试" "[reward]closed" \
     "[startup]module mainscene" "[qxgame]exit 0 back from the battle" &&
   ! grep -qF "[reward]ready" "$work/game-refused.out" &&
   in_order "$work/server.log" "<- 20016" "!! 20016: fight result refused: lives " && ! grep -qF "granted:" "$work/server.log"; then
  pass "refused result: the player reads why and is taken back to the main scene"
else
  fail "refused fight result"; show refused
fi

summary
