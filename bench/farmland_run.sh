#!/usr/bin/env bash
# Headless FarmLand run: simulated seconds per wall second and peak memory.
# Usage: bench/farmland_run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
LARKSPUR_DATA_DIR="$data" /usr/bin/time -f "%M" -o "$data/rss" "$build/apps/larkspur-script/larkspur-script" bench/farmland_run.lks >/dev/null
end=$(date +%s.%N)
wall=$(echo "$end - $start" | bc -l)
printf 'FarmLand headless: 600 simulated s in %.2f wall s = %.1f simulated s per wall s; peak memory %d MB\n' \
  "$wall" "$(echo "600 / $wall" | bc -l)" "$(( $(cat "$data/rss") / 1024 ))"
