#!/usr/bin/env bash
# Packs the virtual machine's initramfs: a static busybox, the guest script as /init, the kernel's
# parallel-port modules, the setup files, and both programs with every library they load (the
# window also its offscreen platform plugin and fonts, and the exit tests' driver library), and
# the small claim-wait program built here.
#   build-initramfs.sh KERNEL-DIR BUILD-DIR SETUP-DIR OUTPUT
set -euo pipefail

kernel=$1 build=$2 setups=$3 output=$4
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

mkdir -p "$root"/{bin,proc,sys,dev,tmp,modules,setups,opt/quellar}
cp /bin/busybox "$root/bin/busybox"
cp "$here/guest-init.sh" "$root/init"
cp "$here/commands.txt" "$root/commands.txt"
cp "$kernel"/modules/*.ko "$root/modules/"
cp "$setups"/*.pwm "$root/setups/"
cp "$build/src/cli/quellar-cli" "$build/src/app/quellar" "$root/opt/quellar/"
# The exit tests' driver, which brings the window into the load test before it is killed.
cp "$build/tests/exit/libquellar_window_driver.so" "$root/opt/quellar/"
# A second program that waits to claim the port while the tool holds it.
"${CC:-cc}" -O2 -Wall -Wextra -o "$root/opt/quellar/claim-wait" "$here/claim-wait.c"

plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
mkdir -p "$root$plugins/platforms"
cp "$plugins/platforms/libqoffscreen.so" "$root$plugins/platforms/"

# Every library the programs and the plugin load, at the path the loader looks for it.
for binary in "$root"/opt/quellar/* "$root$plugins"/platforms/*.so; do
    ldd "$binary" | awk '/=> \// {print $3} /^\t\/lib/ {print $1}'
done | sort -u | while read -r library; do
    mkdir -p "$root$(dirname "$library")"
    cp -L "$library" "$root$library"
done

mkdir -p "$root/etc" "$root/usr/share/fonts/truetype"
cp -r /etc/fonts "$root/etc/"
cp -r /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/liberation "$root/usr/share/fonts/truetype/" 2>/dev/null || true
echo "root:x:0:0::/tmp:/bin/sh" >"$root/etc/passwd"
echo "operator:x:1000:1000::/tmp/operator:/bin/sh" >>"$root/etc/passwd"
echo "root:x:0:" >"$root/etc/group"
echo "lp:x:7:" >>"$root/etc/group"
echo "operator:x:1000:" >>"$root/etc/group"

chmod 755 "$root"
(cd "$root" && find . | cpio -o -H newc --quiet) >"$output"
