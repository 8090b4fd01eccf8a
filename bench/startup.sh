#!/usr/bin/env bash
# Start-up times under Xvfb on the timing cores: launch to the first frame of a bare window
# with a GL context (bench_bare_window), of the main menu (first start: nothing cached; then
# a second start), and launch to FarmLand's first frame; medians of RUNS runs each.
# Usage: bench/startup.sh [BUILD_DIR]   RUNS=5 bench/startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-5}
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<EOF
set -euo pipefail
export LP_NUM_THREADS=2 ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
median() { sort -n | awk '{a[NR]=\$1} END {print a[int((NR+1)/2)]}'; }
time_ms() { local t0=\$(date +%s%N); "\$@" >/dev/null 2>&1 || true; echo \$(( (\$(date +%s%N) - t0) / 1000000 )); }
data=\$(mktemp -d); trap 'rm -rf "\$data"' EXIT
bare=\$(for i in \$(seq $runs); do time_ms $build/bench/bench_bare_window; done | median)
cold=\$(for i in \$(seq $runs); do rm -rf "\$data"/*; LARKSPUR_DATA_DIR=\$data time_ms $build/apps/larkspur/larkspur --frames 1; done | median)
warm=\$(for i in \$(seq $runs); do LARKSPUR_DATA_DIR=\$data time_ms $build/apps/larkspur/larkspur --frames 1; done | median)
level=\$(for i in \$(seq $runs); do LARKSPUR_DATA_DIR=\$data time_ms $build/apps/larkspur/larkspur --scene FarmLand --frames 1; done | median)
echo "bare window: \$bare ms"
echo "first menu frame: \$cold ms on a first start, \$warm ms after (\$(echo "scale=1; \$warm / \$bare" | bc) x the bare window)"
echo "FarmLand's first frame from launch: \$level ms (\$(echo "\$level - \$warm" | bc) ms more than the menu)"
EOF
taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" bash "$inner"
