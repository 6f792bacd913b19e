# Sourced by the end-to-end scripts (after harness.sh): the dev server on a
# free loopback port, application directories that talk to it, and the
# ordered search of their logs.
# Needs DEVSERVER, APPDIR and work (a private directory) set, and a fail
# function. start_server [ARGS...] sets server_pid and port; stop_server
# ends it.

# Lines containing each text, in this order, in the file.
in_order() {
  local file=$1; shift
  local from=1 pattern line
  for pattern in "$@"; do
    line=$(tail -n +"$from" "$file" | grep -n -m1 -F -- "$pattern" | cut -d: -f1)
    [ -n "$line" ] || { echo "missing after line $from of $(basename "$file"): $pattern"; return 1; }
    from=$((from + line))
  done
}

# wait_until COMMAND [CAP_SECONDS]: waits until the command succeeds; the cap
# (60 s by default) only ends a run that is broken, so a slow or loaded machine
# changes how soon, never whether.
wait_until() {
  local end=$((SECONDS + ${2:-60}))
  until eval "$1"; do [ "$SECONDS" -ge "$end" ] && return 1; sleep 0.05; done
}

start_server() {
  # One server at a time: a script that starts another ends the last (the
  # exit trap ends only the one in server_pid, and a forgotten one outlived
  # its test).
  [ -n "${server_pid:-}" ] && stop_server
  : >"$work/server.log"
  # Gone before the start: the server's shell truncates it only once it runs,
  # and the last server's port must not be read in between.
  rm -f "$work/port"
  "$DEVSERVER" --port 0 --content "$APPDIR" "$@" >"$work/port" 2>"$work/server.log" &
  server_pid=$!
  wait_until '[ -s "$work/port" ]'
  port=$(head -1 "$work/port")
  [ -n "$port" ] || { fail "dev server printed no port"; cat "$work/server.log"; exit 1; }
}
stop_server() { kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=; }

# app_copy DEST [SOURCE]: a copy of SOURCE ($APPDIR by default) at DEST, made
# once, whose configuration names the running server's port (again after
# every start_server that the copy is used with).
app_copy() {
  [ -d "$1" ] || cp -r "${2:-$APPDIR}" "$1"
  sed -i -e "s:<port>[0-9]*</port>:<port>$port</port>:g" -e "s#127.0.0.1:[0-9]*/#127.0.0.1:$port/#g" \
    "$1/config/config.xml" "$1/config/serviceList.xml"
  # The update and chapter lists name the update server, which is the dev server too.
  for list in updates.xml chapterUpdate.xml; do
    [ -f "$1/config/$list" ] && sed -i -e "s#127.0.0.1:[0-9]*/#127.0.0.1:$port/#g" "$1/config/$list"
  done
  # The store's payment pages are the dev server's too.
  [ -f "$1/config/store.xml" ] && sed -i -e "s#127.0.0.1:[0-9]*<#127.0.0.1:$port<#g" "$1/config/store.xml"
  return 0
}

# password_file FILE [PASSWORD]: the password (the demo account's by default)
# in a file only its owner reads, for --password-file.
password_file() { (umask 077; printf '%s\n' "${2:-demo2026}" >"$1"); }

# show NAME: for a failed case, what the run game-NAME printed (with its exit
# status) and the server's last lines.
show() {
  # The table loader's progress lines are left out: a shortened report keeps
  # the lines that tell what went wrong.
  echo "--- qxgame $1 (exit ${status:-running})"
  grep -v '^\[loading\]正在加载数据(' "$work/game-$1.out"; tail -30 "$work/game-$1.err"
  echo "--- server"; tail -30 "$work/server.log"
}

# The stage script that takes the player alone into a team room of one seat
# and begins its fight (qxgame --stage-script).
TEAM_ROOM_ALONE="$(dirname "${BASH_SOURCE[0]}")/team-room-alone.script"
