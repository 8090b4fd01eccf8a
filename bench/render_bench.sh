#!/usr/bin/env bash
# Render benchmark: glmark2's build scene and the game's scenes in one Xvfb run with the same
# llvmpipe thread count, so the game's frames per second read as a share of glmark2's.
# Usage: bench/render_bench.sh [BUILD_DIR] [THREADS]   (default: build, 2)
#   SCENES="FarmLand Menu3d" QUALITIES="0 2" FRAMES=300 bench/render_bench.sh
# Needs glmark2 (bench/install-bench-deps) and a build with LARK_BUILD_BENCH=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
threads=${2:-2}
scenes=${SCENES:-"FarmLand Menu3d"}
qualities=${QUALITIES:-"0 1 2 3 4"}
frames=${FRAMES:-300}
bin="$build/bench/bench_render_levels"
[ -x "$bin" ] || { echo "render_bench: $bin is missing (build with -DLARK_BUILD_BENCH=ON)" >&2; exit 2; }
command -v glmark2 >/dev/null || { echo "render_bench: glmark2 is not installed (scripts/install-deps --bench)" >&2; exit 2; }

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<EOF
set -euo pipefail
export LP_NUM_THREADS=$threads LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
data=\$(mktemp -d); trap 'rm -rf "\$data"' EXIT
export LARKSPUR_DATA_DIR="\$data"
glx=\$(glmark2 --size 1280x720 -b build:duration=8 2>&1)
echo "\$glx" | grep -E 'GL_RENDERER|build' | sed 's/^ *//'
ref=\$(echo "\$glx" | sed -n 's/.*FPS: \([0-9]*\).*/\1/p' | head -1)
echo "glmark2 build: \$ref fps (LP_NUM_THREADS=$threads)"
for s in $scenes; do
  for q in $qualities; do
    rm -rf "\$data"/*
    line=\$(/usr/bin/time -f "peak %M KB" -o "\$data/.rss" "$bin" "\$s" "\$q" $frames 2>/dev/null | tail -1)
    fps=\$(echo "\$line" | sed -n 's/.*fps *\([0-9.]*\).*/\1/p')
    printf '%s  ratio %.3f  %s\n' "\$line" "\$(echo "\$fps / \$ref" | bc -l)" "\$(cat "\$data/.rss")"
  done
done
EOF
# Cores 0 and 1 are kept free for timing: both programs run there.
taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" bash "$inner"
