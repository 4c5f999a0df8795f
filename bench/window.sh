#!/usr/bin/env bash
# Measures the real window: time from launch to the window being shown, and the CPU
# the idle machine uses (attract show running, no input) over a few seconds.
# usage: bench/window.sh [path/to/varnock] [seconds]
set -euo pipefail
bin=${1:-build/varnock}
secs=${2:-10}
app=""; xpid=""
trap 'kill $app $xpid 2>/dev/null || true' EXIT
source "$(dirname "$0")/xvfb.sh"
t0=$(date +%s%N)
"$bin" >/dev/null 2>&1 &
app=$!
xdotool search --sync --onlyvisible --name "Varnock v" >/dev/null
t1=$(date +%s%N)
echo "launch to window shown: $(( (t1 - t0) / 1000000 )) ms"
sleep 2
hz=$(getconf CLK_TCK)
c0=$(awk '{print $14+$15}' /proc/$app/stat)
sleep "$secs"
c1=$(awk '{print $14+$15}' /proc/$app/stat)
awk -v a="$c0" -v b="$c1" -v hz="$hz" -v s="$secs" \
  'BEGIN{printf "idle CPU: %.1f%% of one core over %ss\n", 100*(b-a)/hz/s, s}'
