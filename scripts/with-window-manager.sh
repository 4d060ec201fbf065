#!/usr/bin/env bash
# Runs a command on the X display in DISPLAY with a window manager (openbox)
# managing its windows, as on a desktop: the manager decides which window is
# active and stacks dialogs above the windows they belong to. Meant to run
# under xvfb-run: scripts/with-window-manager.sh [--no-focus-new] <command> [args...]
# With --no-focus-new the manager gives a new window no focus of its own
# accord: a window is active only when the program activates it, so a test
# sees the program's activation rather than the manager's.
set -euo pipefail
command -v openbox >/dev/null || { echo "with-window-manager: openbox is missing (scripts/setup.sh installs it)" >&2; exit 1; }
scratch=$(mktemp -d)
config=/etc/xdg/openbox/rc.xml
if [ "${1:-}" = --no-focus-new ]; then
  shift
  # focusNew alone still focuses a dialog of the active window; the rule
  # for every application focuses no new window at all.
  sed -e 's|<focusNew>yes</focusNew>|<focusNew>no</focusNew>|' \
      -e 's|<applications>|<applications><application class="*"><focus>no</focus></application>|' \
      "$config" >"$scratch/rc.xml"
  grep -q '<focusNew>no</focusNew>' "$scratch/rc.xml" && grep -q '<focus>no</focus></application>' "$scratch/rc.xml" ||
    { echo "with-window-manager: $config has no <focusNew> or <applications> to change" >&2; rm -rf "$scratch"; exit 1; }
  config=$scratch/rc.xml
fi
openbox --sm-disable --config-file "$config" --startup "touch $scratch/up" &
manager=$!
stop() { kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true; rm -rf "$scratch"; }
trap stop EXIT
# The manager runs its start-up command once it manages the screen.
for _ in $(seq 400); do
  [ -e "$scratch/up" ] && break
  kill -0 "$manager" 2>/dev/null || { echo "with-window-manager: openbox did not start" >&2; exit 1; }
  sleep 0.05
done
[ -e "$scratch/up" ] || { echo "with-window-manager: openbox did not start in 20 s" >&2; exit 1; }
"$@"
