#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Quellar need.
# Uses sudo when not run as root; does nothing when everything is already installed. With
# arguments, installs those packages instead (scripts/install-kernel-test-deps.sh).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
    qt6-l10n-tools qt6-tools-dev
    libgtest-dev libgmock-dev libcli11-dev
    clang libclang-rt-14-dev lld
    xvfb xauth qt6-wayland weston fonts-liberation fonts-dejavu-core
    desktop-file-utils appstream file dpkg-dev lintian libxml2-utils shared-mime-info
    sigrok-cli groff-base man-db bash-completion
)
[ $# -gt 0 ] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
