#!/usr/bin/env bash
# End to end on loopback: the dev server and a headless qxgame.
#   e2e_startup.sh DEVSERVER QXGAME APPDIR SCENARIO_DIR
# Cases: the demo account logs in (start-up steps in order, protected ping
# accepted); an unknown account is refused by the server and never logs in;
# the server stopped mid-login ends the run with the fatal alert, in bounded time.
set -uo pipefail
DEVSERVER=$1 QXGAME=$2 APPDIR=$3 SCENARIOS=$4
work=$(mktemp -d)
server_pid=
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }

start_server() {
  : >"$work/server.log"
  "$DEVSERVER" --port 0 --content "$APPDIR" "$@" >"$work/port" 2>"$work/server.log" &
  server_pid=$!
  for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
  port=$(head -1 "$work/port")
  [ -n "$port" ] || { fail "dev server printed no port"; cat "$work/server.log"; exit 1; }
}
stop_server() { kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=; }

# Lines matching each pattern, in this order, in the file.
in_order() {
  local file=$1; shift
  local from=1 pattern line
  for pattern in "$@"; do
    line=$(tail -n +"$from" "$file" | grep -n -m1 -F -- "$pattern" | cut -d: -f1)
    [ -n "$line" ] || { echo "missing after line $from: $pattern"; return 1; }
    from=$((from + line))
  done
}

# 1. The demo account.
start_server
timeout 20 "$QXGAME" --server "127.0.0.1:$port" --user 10001 --store "$work/store1.sqlite" >"$work/game1.log" 2>&1 &
game=$!
for _ in $(seq 100); do grep -q "protected" "$work/server.log" && break; sleep 0.05; done
kill "$game" 2>/dev/null; wait "$game" 2>/dev/null
stop_server
if in_order "$work/game1.log" "[loading]connectSeversSucceed" "[loading]getGameVersion" \
     "[QXWarriorInfoManager.onRecvLoginWarriorInfo]" "[QXVowPoolAwardInfoManager.onRecvVowLoginInfo]" \
     "[QXClassInfoManager.onRecvLoginInfo]" "[BeatBossInfoManager.onRecvLoginInfo]" &&
   in_order "$work/server.log" "<- 20004" "-> 20004" "<- 20000" "part=1" "part=2" "part=3" "part=4" "part=5" \
     "<- 20068 protected"; then
  pass "demo account: start-up steps in order, login in five parts, protected ping"
else
  fail "demo account"; cat "$work/game1.log" "$work/server.log"
fi
grep -q " !! " "$work/server.log" && fail "the server refused a request of the demo run: $(grep ' !! ' "$work/server.log")"
grep -q "0.123456789" "$work/server.log" && fail "the server log shows the protection seed"

# 2. An account the server does not know.
start_server
timeout 20 "$QXGAME" --server "127.0.0.1:$port" --user 99999 --store "$work/store2.sqlite" >"$work/game2.log" 2>&1 &
game=$!
for _ in $(seq 100); do grep -q "login refused" "$work/server.log" && break; sleep 0.05; done
sleep 0.3
kill "$game" 2>/dev/null; wait "$game" 2>/dev/null
stop_server
if grep -q 'login refused for "99999"' "$work/server.log" && grep -q -- "-> 20000 {result=0}" "$work/server.log" &&
   ! grep -q "onRecvLoginWarriorInfo" "$work/game2.log"; then
  pass "unknown account: the server's error, no login"
else
  fail "unknown account"; cat "$work/game2.log" "$work/server.log"
fi

# 3. The server goes away after the LOGIN request, before its reply.
start_server --scenario "$SCENARIOS/login-held.json"
started=$(date +%s)
timeout 60 "$QXGAME" --server "127.0.0.1:$port" --user 10001 --store "$work/store3.sqlite" >"$work/game3.log" 2>&1 &
game=$!
for _ in $(seq 100); do grep -q -- "login held" "$work/server.log" && break; sleep 0.05; done
stop_server
wait "$game"; status=$?
elapsed=$(( $(date +%s) - started ))
if [ "$status" -ne 124 ] && grep -q "\[ui\]alert" "$work/game3.log" && ! grep -q "onRecvLoginWarriorInfo" "$work/game3.log"; then
  pass "server stopped mid-login: fatal alert, exit after ${elapsed}s"
else
  fail "server stopped mid-login (exit $status after ${elapsed}s)"; cat "$work/game3.log"
fi

# The whole start-up chain (configuration, tables, test login, bundles) once
# qxgame runs it: the application directory is copied with the server's port.
if "$QXGAME" --help 2>&1 | grep -q -- --password-file; then
  chain() {  # chain NAME PASSWORD
    local app="$work/app-$1"
    cp -r "$APPDIR" "$app"
    sed -i "s:<port>18001</port>:<port>$port</port>:g" "$app/config/config.xml" "$app/config/serviceList.xml"
    (umask 077; printf '%s\n' "$2" >"$work/password-$1")
    timeout 60 "$QXGAME" --app-dir "$app" --storage-dir "$work/storage-$1" --user 10001 \
      --password-file "$work/password-$1" >"$work/chain-$1.log" 2>&1 &
    game=$!
  }
  start_server
  chain good demo2026
  for _ in $(seq 400); do grep -q "mainscene" "$work/chain-good.log" && break; sleep 0.05; done
  kill "$game" 2>/dev/null; wait "$game" 2>/dev/null
  stop_server
  if grep -q "mainscene" "$work/chain-good.log" && in_order "$work/server.log" "<- 19999" "isLogin=true" "<- 20004" "<- 20000"; then
    pass "whole chain: the demo account reaches the main scene module"
  else
    fail "whole chain"; cat "$work/chain-good.log" "$work/server.log"
  fi
  start_server
  chain bad wrong
  for _ in $(seq 200); do grep -q "isLogin=false" "$work/server.log" && break; sleep 0.05; done
  sleep 0.5
  kill "$game" 2>/dev/null; wait "$game" 2>/dev/null
  stop_server
  if grep -q "密码不正确" "$work/chain-bad.log" && ! grep -q "mainscene" "$work/chain-bad.log" &&
     ! grep -q "<- 20000" "$work/server.log"; then
    pass "whole chain: a wrong password shows the server's refusal and stays in the login module"
  else
    fail "whole chain with a wrong password"; cat "$work/chain-bad.log" "$work/server.log"
  fi
else
  echo "note: qxgame has no --password-file yet; the whole-chain cases did not run"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
