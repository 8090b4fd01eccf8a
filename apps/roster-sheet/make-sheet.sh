#!/bin/sh
# Renders the roster and joins the pictures into docs/screenshots/roster-contact-sheet.png.
# usage: make-sheet.sh BUILD_DIR
set -e
build="${1:?usage: make-sheet.sh BUILD_DIR}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
LARKSPUR_HEADLESS=0 ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/apps/roster-sheet/roster-sheet" "$out"
set --
while IFS= read -r line; do
  n="${line%% *}"
  set -- "$@" -label "$line" "$out/$n.png"
done < "$out/labels.txt"
montage "$@" -tile 8x -geometry +4+4 -font DejaVu-Sans -pointsize 15 -background '#d8d8d4' \
  -depth 8 "$root/docs/screenshots/roster-contact-sheet.png"
echo "wrote $root/docs/screenshots/roster-contact-sheet.png"
