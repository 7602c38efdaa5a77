#!/usr/bin/env bash
# The port back-ends on a real kernel: boots Debian's own kernel in QEMU (TCG, no KVM needed)
# with an emulated parallel port at 0x378, runs the programs on it through the kernel's parport,
# parport_pc, ppdev and lp drivers, and checks QEMU's trace of the port's register writes against
# the simulated port's record of the same commands.
#   run.sh BUILD-DIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work="$build/test-kernel"
cache=${QUELLAR_KERNEL_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/quellar/kernel}
started=$(date +%s.%N)

skip() {
    echo "test-kernel: SKIPPED: $*"
    # CI has QEMU by its install step, so there a skip is a failure.
    [ -z "${CI:-}" ] || exit 1
    exit 0
}

qemu=$(command -v qemu-system-x86_64) || skip "qemu-system-x86_64 is not installed"
"$qemu" -trace help 2>/dev/null | grep -qx parallel_ioport_write ||
    skip "this QEMU build has no trace event parallel_ioport_write"

rm -rf "$work"
mkdir -p "$work/sim" "$work/home"
kernel=$("$here/fetch-kernel.sh" "$cache")
"$here/make-setups.sh" "$work/setups"
"$here/build-initramfs.sh" "$kernel" "$build" "$work/setups" "$work/initrd.cpio"

# The guest's power-off ends QEMU; the timeout guards against a guest that hangs.
set +e
timeout 300 "$qemu" -accel tcg -m 768 -nodefaults -display none -no-reboot -monitor none \
    -serial "file:$work/console.log" \
    -kernel "$kernel/vmlinuz" -initrd "$work/initrd.cpio" \
    -append "console=ttyS0 quiet loglevel=3 panic=-1 clocksource=hpet" \
    -chardev null,id=printer -device isa-parallel,chardev=printer,iobase=0x378 \
    -msg timestamp=on -trace parallel_ioport_write -trace serial_write -D "$work/trace.log" \
    2>"$work/qemu.err"
status=$?
set -e
booted=$(date +%s.%N)
# Not even the firmware spoke: QEMU itself could not run here.
if [ ! -s "$work/console.log" ]; then
    cat "$work/qemu.err" >&2
    skip "QEMU could not start a virtual machine (exit status $status)"
fi
grep -q "^@@DONE" "$work/console.log" || {
    echo "test-kernel: the virtual machine did not finish (QEMU exit status $status):" >&2
    tail -30 "$work/console.log" >&2
    exit 1
}

# The same commands on the simulated port, with its record of every write.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen
while IFS='|' read -r name arguments status _; do
    case "$name" in '#'* | '') continue ;; esac
    [ "$status" = 0 ] || continue
    # shellcheck disable=SC2086 # the arguments are words
    "$build/src/cli/quellar-cli" ${arguments//@SETUPS@/$work/setups} --port sim \
        --vcd "$work/sim/$name.vcd" >/dev/null
done <"$here/commands.txt"
"$build/src/cli/quellar-cli" upload "$work/setups/startup.pwm" --pcb 40 --port sim \
    --vcd "$work/sim/lp-group-upload-startup-40.vcd" >/dev/null
"$build/src/app/quellar" --port sim --vcd "$work/sim/window.vcd" >/dev/null 2>&1 &
window=$!
# Time for start-up; its idle write is recorded from the first moment, SIGTERM's coil-off after.
sleep 3
kill -TERM $window
wait $window

python3 "$here/compare-trace.py" "$work/trace.log" "$work/console.log" "$work/sim" \
    "$here/commands.txt"
finished=$(date +%s.%N)
awk -v s="$started" -v b="$booted" -v f="$finished" 'BEGIN {
    printf "test-kernel: passed; set-up and virtual machine %.1f s, whole test %.1f s\n", b - s, f - s }'
