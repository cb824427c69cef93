#!/usr/bin/env bash
# The Debian package, as a user gets it: builds it with CPack into a temporary folder, checks
# its dependencies and files, validates its desktop and metainfo files, unpacks it there (it is
# never installed on this machine) and starts the unpacked program under Qt's offscreen
# platform from an empty home-like working folder. The program shows nothing that can be read
# from outside there, so the system calls it makes are traced: it must look for cameras.txt in
# the working folder, then open and read the whole installed catalogue beside the unpacked
# program, and still be running afterwards.
#
# Usage: package-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$1
source=$2
# shellcheck source-path=SCRIPTDIR source=harness.sh
source "$(dirname "$0")/harness.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$tmp/cpack.log")"
deb=$(find "$tmp/package" -maxdepth 1 -name 'quorvex_*.deb')
[ -n "$deb" ] || fail "no package in $tmp/package: $(cat "$tmp/cpack.log")"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 qt6-qpa-plugins libqt6svg6 \
    qt6-image-formats-plugins liblensfun-data-v1 libexiv2-27 liblensfun1; do
    [[ ",$depends" == *[\ ,]${library}[\ ,]* || ",$depends," == *[\ ,]${library}, ]] ||
        fail "the package does not depend on $library"
done

recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
[[ ",$recommends," == *[\ ,]xdg-utils[\ ,]* ]] ||
    fail "the package does not recommend xdg-utils, which opens the links"

root=$tmp/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/quorvex usr/share/quorvex/cameras.txt usr/share/quorvex/cameras.LICENSE \
    usr/share/applications/org.quorvex.Quorvex.desktop \
    usr/share/metainfo/org.quorvex.Quorvex.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/org.quorvex.Quorvex.svg usr/share/doc/quorvex/copyright \
    usr/lib/quorvex/quorvex-photo-helper usr/share/quorvex/translations/quorvex_de.qm; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
cmp "$source/data/cameras.txt" "$root/usr/share/quorvex/cameras.txt" ||
    fail "the packaged catalogue differs from data/cameras.txt"
desktop=$root/usr/share/applications/org.quorvex.Quorvex.desktop
desktop-file-validate "$desktop"
# The menu entry's texts in German, written from the translation file when the program is built.
for line in 'GenericName[de]=Objektgrößenrechner für Fotos' \
    'Comment[de]=Größe oder Entfernung eines Objekts aus den Kamera- und Objektivdaten eines Fotos berechnen' \
    'Keywords[de]=Kamera;Objektiv;Brennweite;Bildwinkel;Entfernung;Größe;Kleinbild;Foto;messen;Exif;'; do
    grep -qxF "$line" "$desktop" || fail "the packaged desktop file lacks $line: $(cat "$desktop")"
done
# The software centre's summary in German, written from the translation file likewise.
metainfo=$root/usr/share/metainfo/org.quorvex.Quorvex.metainfo.xml
grep -qxF '  <summary xml:lang="de">Größe und Abstand in Fotos messen</summary>' "$metainfo" ||
    fail "the packaged metainfo has no German summary: $(grep summary "$metainfo")"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quorvex.Quorvex.metainfo.xml"
# The unpacked program finds its own translation beside its catalogue.
help=$(env -u LANGUAGE LC_ALL=de_DE.UTF-8 "$root/usr/bin/quorvex" --help)
[[ $help == *"[Foto]"* ]] || fail "the unpacked program's help is not German: $help"

home=$tmp/home
mkdir -m 700 "$home"
# strace names a descriptor by its resolved path.
catalogue=$(realpath "$root/usr/share/quorvex/cameras.txt")
run=(env HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen)
(cd "$home" && exec "${run[@]}" \
    strace -f -y -qq -s 0 -e trace=openat,read,close,newfstatat,statx,stat,lstat,access \
    -o "$tmp/trace" "$root/usr/bin/quorvex") >"$tmp/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# Start-up has finished with the catalogue once its descriptor is closed again.
for _ in $(seq 600); do
    grep -qF "<$catalogue>)" "$tmp/trace" 2>/dev/null && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
# And the window runs: a second start hands it a photo (not traced).
hands_over "$home" "$program_pid" "${run[@]}" "$root/usr/bin/quorvex" "$home/photo.jpg" ||
    fail "the unpacked program does not run its window; output: $(cat "$tmp/program.log")" \
        "$(cat "$tmp/second.log" 2>/dev/null)"

checks=$(python3 - "$tmp/trace" "$catalogue" "$(stat -c %s "$catalogue")" <<'EOF'
import re, sys
trace, catalogue, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
lines = open(trace, encoding="utf-8", errors="replace").read().splitlines()
# The working folder's cameras.txt, looked up by its bare name and not found.
local = [i for i, l in enumerate(lines)
         if re.search(r'(stat|statx|fstatat|access|openat)\(.*"cameras\.txt".*= -1 ENOENT', l)]
opened = [i for i, l in enumerate(lines)
          if re.search(r'openat\(.*cameras\.txt.*= \d+<' + re.escape(catalogue) + '>', l)]
read = sum(int(m.group(1)) for l in lines
           for m in [re.search(r'read\(\d+<' + re.escape(catalogue) + r'>.*= (\d+)$', l)] if m)
print(f"working folder looked up: {bool(local)}; installed catalogue opened: {bool(opened)}; "
      f"bytes read: {read} of {size}")
ok = local and opened and local[0] < opened[0] and read == size
sys.exit(0 if ok else 1)
EOF
) || fail "the unpacked program did not read the installed catalogue: $checks"
echo "$checks"
