#!/usr/bin/env bash
# usage: check-install.sh BUILD_DIR PREFIX APP_ID
# Installs the build into PREFIX (emptied first), checks the files a desktop looks for,
# starts the installed program until its first window is up, and validates the desktop
# entry and the metainfo with the desktop's own tools where they are installed.
set -euo pipefail
build=$1 prefix=$2 id=$3
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail=0
need() { [[ -e $prefix/$1 ]] || { echo "missing after install: $1"; fail=1; }; }
need bin/varnock
need share/varnock/Bitmaps/frmFruit.png
need share/varnock/Sounds/VN.avi
need "share/applications/$id.desktop"
need "share/metainfo/$id.metainfo.xml"
for s in 16 24 32 48 64 128 256; do need "share/icons/hicolor/${s}x$s/apps/varnock.png"; done
[[ $fail -eq 0 ]] || exit 1

# Started from anywhere, the installed program finds what it needs relative to itself.
out=$(cd / && QT_QPA_PLATFORM=offscreen VARNOCK_STARTUP_CHECK=1 "$prefix/bin/varnock" 2>&1) || {
  echo "the installed program did not start cleanly: $out"; exit 1; }
echo "$out"
grep -q "assets in $(cd "$prefix/share/varnock" && pwd)/: bitmaps found, sounds found" <<<"$out" || {
  echo "the installed program did not take its assets from share/varnock"; exit 1; }
"$prefix/bin/varnock" --version | grep -q '^Varnock v' || { echo "--version does not answer"; exit 1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop"
  echo "desktop entry valid"
else
  echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
else
  echo "appstreamcli not installed: metainfo not validated"
fi
