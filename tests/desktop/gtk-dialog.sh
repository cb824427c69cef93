#!/usr/bin/env bash
# The "Open photo" dialog as most GNOME systems show it: with Qt's GTK platform theme, Ctrl+O
# opens GTK's own file chooser, whose list of files is read through AT-SPI as a screen reader
# reads it. Under the Photos filter it lists camera files named in capitals (IMG_0001.JPG,
# DSC_0001.NEF), HEIC, AVIF and BMP, and leaves out what is no photo. Skips (77) where Qt's GTK
# theme plugin is not installed.
#
# Usage: gtk-dialog.sh PROGRAM CATALOGUE OUTPUT_DIR
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=own-session.sh
source "$(dirname "$0")/own-session.sh"

program=$(realpath "$1")
catalogue=$2
screenshots=$3
here=$(dirname "$0")
python=/usr/bin/python3

plugins=$(/usr/lib/qt6/bin/qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null) ||
    plugins=/usr/lib/x86_64-linux-gnu/qt6/plugins
if [ ! -e "$plugins/platformthemes/libqgtk3.so" ]; then
    echo "SKIP: Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed"
    exit 77
fi

# shellcheck source-path=SCRIPTDIR source=harness.sh
source "$here/harness.sh"

start_xvfb 1280x800x24
start_openbox
# The dialog starts in the user's pictures folder.
pictures=$tmp/home/Pictures
mkdir -p "$pictures"
listed=(IMG_0001.JPG DSC_0001.NEF lower.jpg garden.heic flower.avif scan.bmp)
unlisted=(notes.txt clip.mov)
for name in "${listed[@]}" "${unlisted[@]}"; do
    : >"$pictures/$name"
done

export QT_QPA_PLATFORMTHEME=gtk3
start_program "$program" "$catalogue"
calculator=$(find_window "Quorvex 1.0.1")
press_in "$calculator" ctrl+o
dialog=$(find_window "Open photo")

"$python" "$here/gtk_file_list.py" 30 >"$tmp/files" 2>"$tmp/files.err" ||
    fail "no GTK file chooser listing files: $(cat "$tmp/files.err")"
mkdir -p "$screenshots"
shot "$dialog" gtk-open-photo.png
for name in "${listed[@]}"; do
    grep -qxF "$name" "$tmp/files" || fail "$name is not listed; the list: $(tr '\n' ' ' <"$tmp/files")"
done
for name in "${unlisted[@]}"; do
    ! grep -qxF "$name" "$tmp/files" || fail "$name is listed among the photos"
done
program_runs
echo "GTK's dialog lists: $(tr '\n' ' ' <"$tmp/files")"
