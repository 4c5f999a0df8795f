#!/usr/bin/env bash
# Installs what building and running Varnock needs on Debian/Ubuntu, only when
# something is missing. Uses sudo when not root.
set -euo pipefail
pkgs=(build-essential cmake pkg-config qt6-base-dev libgl-dev libsdl2-dev libgtest-dev
      libbenchmark-dev fonts-liberation libpng-dev libsndfile1-dev
      desktop-file-utils appstream)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then sudo=(); elif command -v sudo >/dev/null; then sudo=(sudo); else
  echo "Please install as root: apt-get install ${missing[*]}" >&2; exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}" ||
  { "${sudo[@]}" apt-get update && "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; } || {
  echo "Could not install the packages. Please run: sudo apt-get install ${missing[*]}" >&2; exit 1; }
