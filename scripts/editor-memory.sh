#!/usr/bin/env bash
# Runs the release editor linked to the unit simulator over TCP on loopback
# (inside a private network namespace) for N minutes and reports its
# resident memory once linked, every minute, after a 5-minute warm-up and at
# the end. Not part of CI.
#   scripts/editor-memory.sh [minutes (30)] [warm-up minutes (5)]
# With KRV_MEMORY_WRAP="heaptrack -o FILE" the editor runs under that tool;
# with KRV_MEMORY_XVFB=1 it draws on an X server (Xvfb, with the openbox
# window manager) on the xcb platform instead of offscreen. KRV_MEMORY_SIM
# adds options to the simulator, e.g. "--answer-udp" for a unit that also
# answers the frames the editor copies over UDP. With KRV_MEMORY_CYCLES=N it
# runs N link-button cycles instead of the minutes (once linked, a click
# unlinks and the next links again) and reports the memory at each relink
# and the growth per cycle after the warm-up, which then counts cycles;
# after the last cycle a click on a page button must change the page. On
# Xvfb the clicks on the link button and the page button are made as a
# user's, through the X server under the window manager, and a click the
# window ignores holds the relink; offscreen the driver asks for the
# window's activation and hands the click straight to the link button (the
# output says which). With KRV_MEMORY_DIALOGS=N the editor first goes N
# times, once linked, through the dialogs its menu opens, each closed by
# Escape, half of them in Chinese (about 20 dialogs and two language
# switches a round). When the editor does not link, a
# relink does not end or the page does not change, the script prints the
# driver's report (the step it waits at, the editor's focus, active and
# modal windows, what is blocked or grabbed, where clicks went, every
# window, and on an X server the server's focus and the window manager's
# active window) before it stops. With KRV_MEMORY_SHOT=FILE a run of cycles
# ends with a picture of the screen (offscreen: of the main window) saved
# to FILE as PNG once the page has changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-30}
warm=${2:-5}
cycles=${KRV_MEMORY_CYCLES:-0}
rounds=${KRV_MEMORY_DIALOGS:-0}
[ "$cycles" = 0 ] || [ "$warm" -lt "$cycles" ] || { echo "the warm-up ($warm) must be shorter than the cycles" >&2; exit 1; }
if [ "${KRV_IN_NETNS:-}" != 1 ]; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  build="$root/build/release"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target krv71-editor unitsim krveditordriver >/dev/null
  exec "$root/scripts/netns.sh" "$0" "$@"
fi
build="$root/build/release"
work=$(mktemp -d)
editor=""
editorPid=""
sim=""
find_editor() { # the editor itself (the wrapped child when a tool wraps it)
  local candidate up
  editorPid=$editor
  for candidate in $(pgrep -x krv71-editor); do
    up=$candidate
    while [ -n "$up" ] && [ "$up" -gt 1 ] && [ "$up" != "$editor" ]; do up=$(ps -o ppid= -p "$up" | tr -d ' '); done
    if [ "$up" = "$editor" ]; then editorPid=$candidate; fi
  done
}
rss() { awk '/^VmRSS/ {print $2}' "/proc/$editorPid/status"; }
finish() {
  # The editor first, so that a wrapping tool writes its record out; then
  # whatever else its session started (the X server, the window manager).
  if [ -n "$editor" ]; then
    [ -n "$editorPid" ] || find_editor
    kill "$editorPid" 2>/dev/null || true
    for _ in $(seq 300); do kill -0 "$editor" 2>/dev/null || break; sleep 0.1; done
    kill -- "-$editor" 2>/dev/null || true
  fi
  [ -z "$sim" ] || kill "$sim" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
# Runs a command until it succeeds (true) or `limit` seconds have passed
# (false), counted on the clock: on a loaded machine each try takes longer.
wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}
# Asks the driver in the editor for its report and prints it.
report_focus() {
  local before
  before=$(wc -l <"$work/editor.out")
  touch "$work/report"
  if ! wait_for 10 test ! -e "$work/report"; then
    echo "the editor did not answer in 10 s: its event loop is held" >&2
    return
  fi
  tail -n +"$((before + 1))" "$work/editor.out" | sed -n -e '/^driver: report: end$/d' -e 's/^driver: report: /  /p' >&2
}
read -r -a simOptions <<<"${KRV_MEMORY_SIM:-}"
"$build/tools/unitsim/unitsim" --tcp --tcp-port 0 --udp --udp-port 0 --discovery-port 0 "${simOptions[@]}" >"$work/sim.out" 2>&1 &
sim=$!
# On a busy machine the simulator can take many seconds to start; without
# its ports the editor would stop at start on an empty endpoint.
wait_for 120 grep -q "^udp:" "$work/sim.out" || { echo "the simulator did not start in 120 s:" >&2; cat "$work/sim.out" >&2; exit 1; }
tcp=$(sed -n 's/^tcp: 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/sim.out")
frame=$(sed -n 's/^udp: frames on port \([0-9]*\).*/\1/p' "$work/sim.out")
mkdir -p "$work/home"
platform=offscreen
command=()
clicks="handed straight to the link button, the driver asking for the window's activation (offscreen)"
if [ "${KRV_MEMORY_XVFB:-}" = 1 ]; then
  platform=xcb
  command=(xvfb-run -a -s "-screen 0 1600x1000x24" "$root/scripts/with-window-manager.sh")
  clicks="made through the X server as a user's, under openbox (Xvfb)"
fi
echo "link button clicks: $clicks"
# The driver clicks the link button whenever it is enabled again: after a
# disconnect, and after the read-out of a relink.
steps="link"
dialogs="About NetworkSetup InOutSelect TestTone ChNameList SourceSelect Copy Link Lock Rs232Code"
[ "$rounds" = 0 ] || steps+=";idle"
for ((r = 0; r < rounds; r++)); do
  for language in ChineseSimplified English; do
    steps+=";menu:$language"
    for d in $dialogs; do steps+=";menu:$d;escape"; done
  done
done
if [ "$cycles" -gt 0 ]; then
  for ((c = 0; c < cycles; c++)); do steps+=";link;link"; done
  # The pages wait for the last reading: a page's first showing builds it.
  steps+=";link;wait:$work/pages;page:Delay;page:InA"
  [ -z "${KRV_MEMORY_SHOT:-}" ] || steps+=";shot:$KRV_MEMORY_SHOT"
fi
read -r -a wrap <<<"${KRV_MEMORY_WRAP:-}"
command+=("${wrap[@]}" "$build/app/krv71-editor")
# In a session of its own, so that the editor and all it runs under end together.
HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" QT_QPA_PLATFORM=$platform \
  QT_PLUGIN_PATH="$build/plugins" QT_QPA_GENERIC_PLUGINS=krveditordriver KRV_EDITOR_DRIVER="$steps" \
  KRV_EDITOR_DRIVER_REPORT="$work/report" \
  KRV71_NETWORK_ENDPOINTS="unit=127.0.0.1,tcp=$tcp,frame=$frame" \
  setsid "${command[@]}" >"$work/editor.out" 2>&1 &
editor=$!
wait_for 60 grep -q "driver: link" "$work/editor.out" || {
  echo "the editor did not link in 60 s:" >&2
  cat "$work/editor.out" >&2
  echo "the driver's report:" >&2
  report_focus
  exit 1
}
find_editor
if [ "$cycles" -gt 0 ]; then
  # The click after relink c (the (2c+2)th) is printed once its read-out
  # has ended and the button is enabled again.
  clicked() { [ "$(grep -c "^driver: link$" "$work/editor.out" || true)" -ge "$1" ]; }
  for ((c = 0; c <= cycles; c++)); do
    # The first click after the link waits for the rounds of dialogs too.
    limit=$((c == 0 ? 120 + 90 * rounds : 120))
    wait_for "$limit" clicked $((2 * c + 2)) || {
      echo "relink $c did not end in $limit s; the driver's report:" >&2
      report_focus
      exit 1
    }
    kib=$(rss)
    if [ "$c" = 0 ]; then
      echo "linked: $kib KiB"
    else
      echo "  relink $c: $kib KiB"
    fi
    [ "$c" != "$warm" ] || warmKiB=$kib
  done
  echo "after ${warm} warm-up cycles: ${warmKiB} KiB; after ${cycles}: ${kib} KiB; growth after warm-up:" \
    "$((kib - warmKiB)) KiB, $(awk -v g=$((kib - warmKiB)) -v n=$((cycles - warm)) 'BEGIN { printf "%.1f", g / n }') KiB a cycle"
  touch "$work/pages"
  wait_for 120 grep -q "^driver: page:InA$" "$work/editor.out" || {
    echo "a click on a page button did not change the page in 120 s; the driver's report:" >&2
    report_focus
    exit 1
  }
  echo "a click on a page button changed the page"
  if [ -n "${KRV_MEMORY_SHOT:-}" ]; then
    wait_for 120 grep -q "^driver: shot:" "$work/editor.out" || { echo "no picture of the editor in 120 s" >&2; exit 1; }
    grep "^driver: could not write" "$work/editor.out" >&2 && exit 1
    echo "picture of the editor: $KRV_MEMORY_SHOT"
  fi
  exit 0
fi
linked=$SECONDS
warmKiB=$(rss)
kib=$warmKiB
echo "linked: $warmKiB KiB"
for ((m = 1; m <= minutes; m++)); do
  pause=$((linked + m * 60 - SECONDS))
  [ "$pause" -le 0 ] || sleep "$pause"
  kib=$(rss)
  echo "  minute $m: $kib KiB"
  [ "$m" != "$warm" ] || warmKiB=$kib
done
echo "after ${warm} min warm-up: ${warmKiB} KiB; after ${minutes} min: ${kib} KiB; growth after warm-up: $((kib - warmKiB)) KiB"
