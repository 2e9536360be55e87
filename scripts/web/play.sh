#!/usr/bin/env bash
# ./play --web [--lan]: builds the web build, serves it with the demo store
# and prints the address to open. Loopback only, unless --lan: then every
# network the machine is on, so a phone on the same one can play.
source "$(dirname "$0")/../common.sh"
bind=127.0.0.1
for arg in "$@"; do
  case "$arg" in
    --lan) bind=0.0.0.0 ;;
    *) echo "usage: ./play --web [--lan]" >&2; exit 2 ;;
  esac
done
ensure_packages "$ROOT/scripts/web/packages.txt"
"$ROOT/scripts/web/build.sh"

log=$(mktemp "${TMPDIR:-/tmp}/tessera-web-store.XXXXXX")
store_pid=""
stop_store() {
  [ -n "$store_pid" ] && kill "$store_pid" 2>/dev/null && wait "$store_pid" 2>/dev/null
  rm -f "$log"
}
trap stop_store EXIT
trap 'exit 130' INT TERM
# The key stays with the store: the page is trusted as its own, and never holds it.
TESSERA_STORE_KEY=$(openssl rand -hex 16) "$BUILD_DIR/tools/store/tessera_store" --port "${TESSERA_WEB_PORT:-0}" \
  --web "${TESSERA_WEB_BUILD_DIR:-$ROOT/build-web}" --bind "$bind" >"$log" 2>&1 &
store_pid=$!
port=""
for _ in $(seq 100); do
  if [[ "$(head -n 1 "$log")" =~ ^port\ ([0-9]+)$ ]]; then
    port=${BASH_REMATCH[1]}
    break
  fi
  kill -0 "$store_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "The store did not start:" >&2
  cat "$log" >&2
  exit 1
fi
echo "Tessera in a browser: http://127.0.0.1:$port/"
if [ "$bind" = 0.0.0.0 ]; then
  for address in $(hostname -I 2>/dev/null); do
    [[ "$address" == *:* ]] || echo "  from a phone on the same network: http://$address:$port/"
  done
fi
echo "Ctrl+C stops the store."
wait "$store_pid"
