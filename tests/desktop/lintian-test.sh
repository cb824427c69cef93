#!/usr/bin/env bash
# The Debian package as Debian's own checker sees it: builds it with CPack into a temporary
# folder and runs lintian on it. Any error or warning fails the test.
#
# Usage: lintian-test.sh BUILD_DIR
set -euo pipefail

build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1 || {
    echo "FAIL: cpack: $(cat "$tmp/cpack.log")"
    exit 1
}
deb=$(find "$tmp/package" -maxdepth 1 -name 'quorvex_*.deb')
[ -n "$deb" ] || { echo "FAIL: no package: $(cat "$tmp/cpack.log")"; exit 1; }

# lintian's own exit code also reports findings below warnings; only the tags count here.
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>"$tmp/lintian.err" || true
cat "$tmp/lintian.log"
if grep -qE '^[EW]: ' "$tmp/lintian.log"; then
    echo "FAIL: lintian reports errors or warnings for $(basename "$deb")"
    exit 1
fi
if ! grep -q . "$tmp/lintian.log" && grep -qv 'root privileges' "$tmp/lintian.err"; then
    echo "FAIL: lintian did not run: $(cat "$tmp/lintian.err")"
    exit 1
fi
echo "lintian: no errors or warnings for $(basename "$deb")"
