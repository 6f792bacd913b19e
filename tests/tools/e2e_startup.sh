#!/usr/bin/env bash
# End to end on loopback: the dev server and a headless qxgame running the
# whole start-up chain over a copy of the built application directory.
#   e2e_startup.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR FORMULA_PACK FIXTURES SIGNING_KEY DEVELOPMENT_KEY
# (SIGNING_KEY: the key this build signed APPDIR with; DEVELOPMENT_KEY: the
# committed development key)
# Cases: the demo account reaches the main scene module with the start-up
# steps in order (and the start removes what cut-short writes left in
# storage, while a corrupt store is set aside and a new one made); a wrong password is refused by the server and the run stays
# in the login module; the server stopped mid-login ends the run with the
# fatal alert, well before the run's own time-out; a signed formula module in
# storage that never ends its load ends the start-up in the formula failure
# alert; a package built with a key of its own loads its module and refuses
# one in storage signed with the development key.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4 FORMULA_PACK=$5 FIXTURES=$6 SIGNING_KEY=$7 DEVELOPMENT_KEY=$8
SAMPLE_MODULE=$(cd "$FIXTURES/../../.." && pwd)/content/formulas/Formula.lua
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../support/harness.sh
source "$here/../support/harness.sh"
# shellcheck source=../support/devserver.sh
source "$here/../support/devserver.sh"

# [APP_SOURCE=DIR] game NAME PASSWORD [ARG...]: starts qxgame in the
# background over a copy of the application directory (or of DIR) whose
# configuration names the running server's port. Nobody is there to answer an
# alert: the run answers yes through the alert's button.
game() {
  local app="$work/app-$1"
  app_copy "$app" "${APP_SOURCE:-$APPDIR}"
  password_file "$work/password-$1" "$2"
  started=$(date +%s%N)
  "$QXGAME" --app-dir "$app" --storage "$work/storage-$1" --user 10001 --password-file "$work/password-$1" \
    --headless --answer-alerts yes --until-module mainscene --timeout-ms 120000 "${@:3}" >"$work/game-$1.out" \
    2>"$work/game-$1.err" &
  game_pid=$!
}
finish() { wait "$game_pid"; status=$?; game_pid=; elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 )); }

# 1. The demo account, over a storage that earlier runs left in a mess.
start_server
mkdir -p "$work/storage-good/config" "$work/store-good"
"$QXGAME" --version | tr -d '\n' | sed 's/.* //' >"$work/storage-good/cacheversion.txt"  # current: no wipe
printf 'cut short' >"$work/storage-good/config/.serviceList.xml.tmp-Ab12Cd"
touch -d '2 hours ago' "$work/storage-good/config/.serviceList.xml.tmp-Ab12Cd"
printf 'not a database' >"$work/store-good/localData.sqlite"
game good demo2026 --store "$work/store-good/localData.sqlite"
finish
stop_server
if [ "$status" -eq 0 ] &&
   in_order "$work/game-good.out" "[startup]loading screen" "[startup]config" "[startup]local messages" \
     "[startup]tables complete" "[startup]platform test" "[startup]asset movies loaded" "[startup]progress end" \
     "[startup]module login" "[startup]check password 10001" "[startup]password accepted" \
     "[startup]connect 127.0.0.1:$port" "[startup]formula version 1" "[startup]formula module loaded" \
     "[startup]login request" "[startup]dispose loading bar" "[startup]module mainscene" \
     "[qxgame]exit 0 module mainscene" &&
   in_order "$work/server.log" "<- 19999" "isLogin=true" "<- 20004" "-> 20004" "<- 20000" "part=1" "part=2" \
     "part=3" "part=4" "part=5"; then
  pass "demo account: the main scene module in ${elapsed_ms} ms, start-up steps in order"
else
  fail "demo account"; show good
fi
# The demo account's warriors and princesses become records, and its line-up is rated.
if in_order "$work/game-good.err" "[QXWarriorInfoManager.onRecvLoginWarriorInfo]warriors = 2" \
     "[QXPrincessInfoManager.onRecvLoginPrincessInfo]princesses = 3" &&
   grep -qE '^\[QXForceValuationSystem.initForceValue\]fightCapability = [1-9][0-9]*$' "$work/game-good.err"; then
  pass "demo account: two warriors and three princesses filled, combat power $(sed -n 's/.*fightCapability = //p' "$work/game-good.err")"
else
  fail "demo account's warriors"; show good
fi
grep -q " !! " "$work/server.log" && fail "the server refused a request of the demo run: $(grep ' !! ' "$work/server.log")"
if [ ! -e "$work/storage-good/config/.serviceList.xml.tmp-Ab12Cd" ] && [ -d "$work/storage-good/config" ] &&
   ls "$work/store-good" | grep -q '^localData.sqlite.broken-' &&
   grep -qF "[ui]warn 本地设置已损坏" "$work/game-good.err" "$work/game-good.out"; then
  pass "the stale temporary is gone; the corrupt store was set aside and the player told"
else
  fail "start-up clean-up"; ls -la "$work/storage-good" "$work/storage-good/config" "$work/store-good"; grep -e localData -e "\[ui\]" "$work/game-good.err" | head
fi
grep -q -e "demo2026" -e "0.123456789" "$work/server.log" "$work/game-good.out" "$work/game-good.err" &&
  fail "a log shows the password or the protection seed"

# 2. A wrong password.
start_server
game bad wrong
finish
stop_server
if [ "$status" -eq 5 ] && grep -qF "[login]密码不正确" "$work/game-bad.out" &&
   ! grep -qF "[startup]module mainscene" "$work/game-bad.out" && grep -q "isLogin=false" "$work/server.log" &&
   ! grep -q "<- 20000" "$work/server.log"; then
  pass "wrong password: the server's refusal, still in the login module"
  # Without --store the persistent store lives beside storage, which a new cache version empties.
  [ -s "$work/storage-bad-data/localData.sqlite" ] && ! ls "$work/storage-bad" | grep -q localData ||
    fail "the store is not beside storage"
else
  fail "wrong password"; show bad
fi

# 3. The server goes away after the LOGIN request, before its reply.
start_server --scenario "$SCENARIOS/login-held.json"
game stalled demo2026
wait_until 'grep -q "login held" "$work/server.log"'
stop_server
finish
if [ "$status" -eq 3 ] && grep -qF "[ui]alert mc_systemAlert|" "$work/game-stalled.out" &&
   ! grep -qF "[startup]module mainscene" "$work/game-stalled.out"; then
  pass "server stopped mid-login: the fatal alert after ${elapsed_ms} ms"
else
  fail "server stopped mid-login"; show stalled
fi

# used_storage NAME: a storage this build has used before (a fresh one is
# emptied at start-up), from the demo run.
used_storage() { mkdir -p "$work/storage-$1"; cp "$work/storage-good/cacheversion.txt" "$work/storage-$1/"; }

# 4. A validly signed module in storage whose load never ends.
used_storage hanging
"$FORMULA_PACK" 1 "$FIXTURES/hanging.lua" "$work/storage-hanging" "$SIGNING_KEY" >/dev/null
start_server
game hanging demo2026
finish
stop_server
if [ "$status" -eq 3 ] && in_order "$work/game-hanging.out" "[startup]formula version 1" "[startup]failed" "[alert]" &&
   grep -qF "the formula ran past its" "$work/game-hanging.out" && ! grep -qF "[startup]formula module loaded" "$work/game-hanging.out"; then
  pass "hanging module in storage: the formula failure alert after ${elapsed_ms} ms"
else
  fail "hanging module in storage"; show hanging
fi

# 5. A package built with another key: its own module loads, and a module in
# storage signed with the development key is refused.
other="$work/package-other-key"
cp -r "$APPDIR" "$other"
"$FORMULA_PACK" 1 "$SAMPLE_MODULE" "$other" "$FIXTURES/other-signing-key.txt" >/dev/null
other_key=$("$FORMULA_PACK" --public-key "$FIXTURES/other-signing-key.txt")
sed -i "s:<formulaPublicKey>[0-9a-f]*</formulaPublicKey>:<formulaPublicKey>$other_key</formulaPublicKey>:" \
  "$other/config/config.xml"
start_server
APP_SOURCE=$other game own-key demo2026
finish
stop_server
if [ "$status" -eq 0 ] && in_order "$work/game-own-key.out" "[startup]formula module loaded" "[startup]module mainscene"; then
  pass "package with its own key: its module loads"
else
  fail "package with its own key"; show own-key
fi
used_storage dev-key
"$FORMULA_PACK" 1 "$SAMPLE_MODULE" "$work/storage-dev-key" "$DEVELOPMENT_KEY" >/dev/null
start_server
APP_SOURCE=$other game dev-key demo2026
finish
stop_server
if [ "$status" -eq 3 ] && in_order "$work/game-dev-key.out" "[startup]formula version 1" "[startup]failed" "[alert]" &&
   grep -qF "the signature does not match" "$work/game-dev-key.out" &&
   ! grep -qF "[startup]formula module loaded" "$work/game-dev-key.out"; then
  pass "development-signed module under another key: refused with the alert"
else
  fail "development-signed module under another key"; show dev-key
fi

summary
