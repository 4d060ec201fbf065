#!/usr/bin/env bash
# Runs a command on the X display in DISPLAY with a window manager (openbox)
# managing its windows, as on a desktop: the manager decides which window is
# active and stacks dialogs above the windows they belong to. Meant to run
# under xvfb-run: scripts/with-window-manager.sh <command> [args...]
set -euo pipefail
command -v openbox >/dev/null || { echo "with-window-manager: openbox is missing (scripts/setup.sh installs it)" >&2; exit 1; }
started=$(mktemp -d)
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml --startup "touch $started/up" &
manager=$!
stop() { kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true; rm -rf "$started"; }
trap stop EXIT
# The manager runs its start-up command once it manages the screen.
for _ in $(seq 400); do
  [ -e "$started/up" ] && break
  kill -0 "$manager" 2>/dev/null || { echo "with-window-manager: openbox did not start" >&2; exit 1; }
  sleep 0.05
done
[ -e "$started/up" ] || { echo "with-window-manager: openbox did not start in 20 s" >&2; exit 1; }
"$@"
