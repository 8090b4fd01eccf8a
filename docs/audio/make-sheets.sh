#!/bin/sh
# Renders every synthesized clip and draws the spectrogram sheets in this folder.
# Usage: docs/audio/make-sheets.sh <build dir>   (needs sox and imagemagick)
set -e
build=${1:?give the build directory}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
LARK_SOUNDS_RENDER_DIR=$tmp "$build/tests/test_content_sounds" --gtest_filter='SoundLibrary.RenderToFolder' >/dev/null
sheet() {
  out=$1; shift
  pngs=""
  for n in "$@"; do
    # 0 to 8 kHz, where these sounds live; stereo folded to one channel.
    sox "$tmp/$n.wav" -n remix - rate 16k spectrogram -x 420 -y 129 -z 80 -t "$n" -o "$tmp/$n.png"
    pngs="$pngs $tmp/$n.png"
  done
  montage $pngs -tile 2x -geometry +2+2 "$tmp/sheet.png"
  convert "$tmp/sheet.png" -colors 64 "$here/$out"
}
sheet one-shots.png HornAir WhistleSteam MenuWhistle Bell DoorChime CouplingClank SwitchClunk BrakeSqueal CrashImpact CrashScrape
sheet loops.png Trundle CrossingBell CraneMotor MenuMusic
for kind in Steam Diesel Electric; do
  lower=$(echo $kind | tr 'A-Z' 'a-z')
  sheet $lower.png ${kind}Idle ${kind}Slow ${kind}Medium ${kind}Fast ${kind}VeryFast ${kind}SuperFast ${kind}Pitch
done
rm -rf "$tmp"
