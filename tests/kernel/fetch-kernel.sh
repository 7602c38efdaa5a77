#!/usr/bin/env bash
# Puts Debian's current amd64 kernel image and the parallel-port modules into a cache folder,
# without installing a kernel: the package is downloaded with apt-get download and unpacked with
# dpkg-deb -x in a scratch folder, and only what the virtual machine boots is kept.
#   fetch-kernel.sh CACHE   prints the folder holding vmlinuz and modules/*.ko
set -euo pipefail

cache=$1
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

# The package the linux-image-amd64 meta-package points at now, e.g. linux-image-6.1.0-59-amd64.
current() {
    apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-/ {print $2; exit}'
}
download() {
    [ -n "$package" ] && (cd "$scratch" && apt-get download -q -o APT::Sandbox::User=root \
        "$package" >&2)
}

package=$(current)
if [ -n "$package" ] && [ -f "$cache/$package/vmlinuz" ]; then
    echo "$cache/$package"
    exit 0
fi

scratch=$(mktemp -d "$cache/unpack.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
if ! download; then
    # The package lists are missing or name a version the archive no longer has.
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    package=$(current)
    download
fi
dpkg-deb -x "$scratch"/"$package"_*.deb "$scratch/root"

kept="$cache/$package"
mkdir -p "$scratch/kept/modules"
for module in drivers/parport/parport drivers/parport/parport_pc drivers/char/ppdev drivers/char/lp; do
    cp "$scratch"/root/lib/modules/*/kernel/"$module".ko "$scratch/kept/modules/"
done
# The image last, as the mark of a complete folder.
cp "$scratch"/root/boot/vmlinuz-* "$scratch/kept/vmlinuz"
rm -rf "$kept"
mv "$scratch/kept" "$kept"
echo "$kept"
