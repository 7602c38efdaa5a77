#!/usr/bin/env bash
# Installs what `make test-kernel` needs beyond the build: QEMU for x86 (run without KVM), a
# static busybox for the virtual machine's initramfs, and cpio to pack it. The guest's kernel is
# not installed: tests/kernel/fetch-kernel.sh downloads the package into a cache and unpacks it
# there. Uses sudo when not run as root; does nothing when everything is already installed.
set -euo pipefail

packages=(qemu-system-x86 busybox-static cpio)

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
