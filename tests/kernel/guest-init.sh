#!/bin/busybox sh
# shellcheck shell=bash
# /init of the virtual machine: loads the parallel-port drivers, runs the programs against the
# emulated port at 0x378, and prints what they said. Each step is framed by a line on the serial
# console written through the kernel log, so that QEMU's trace of the serial port places it
# among the parallel-port writes.
/bin/busybox --install -s /bin
export PATH=/bin:/opt/quellar HOME=/tmp/root
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mount -t tmpfs tmp /tmp
mkdir -p /tmp/out /tmp/root /tmp/operator
chmod 700 /tmp/root
chown 1000:1000 /tmp/operator

mark() { echo "<2>@@QUELLAR $*@@" >/dev/kmsg; }
active() { cat /proc/sys/dev/parport/parport0/devices/active 2>/dev/null; }
# step NAME COMMAND...: runs the command with its output kept for the report.
step() {
    name=$1
    shift
    mark "begin $name"
    "$@" >/tmp/out/"$name" 2>&1
    echo $? >/tmp/out/"$name".rc
    mark "end $name"
}
# Waits up to 60 s for the port to be claimed (by lp or the window), or to be free again.
wait_active() {
    for _ in $(seq 600); do
        # shellcheck disable=SC2254 # the argument is a pattern
        case "$(active)" in
            $1) return 0 ;;
        esac
        usleep 100000
    done
    return 1
}

mark "begin drivers"
insmod /modules/parport.ko
insmod /modules/parport_pc.ko
insmod /modules/ppdev.ko
mark "end drivers"

# The guest's clock runs on the emulated HPET, which QEMU drives from the host's clock, so the
# phases the programs time are the phases the trace's host time stamps show.
step clocksource cat /sys/devices/system/clocksource/clocksource0/current_clocksource
step ports quellar-cli ports

while IFS='|' read -r name arguments _ port _; do
    case "$name" in '#'* | '') continue ;; esac
    # shellcheck disable=SC2086 # the arguments are words
    step "$name" quellar-cli ${arguments//@SETUPS@//setups} --port "$port"
done </commands.txt

# The printer driver holds the port while it prints; the programs must leave it alone. The
# printed bytes are all 0xA5, so any other data value in the trace would be the programs'.
mark "load lp"
insmod /modules/lp.ko
head -c 20000000 /dev/zero | tr '\000' '\245' >/dev/lp0 &
printer=$!
wait_active 'lp*' || echo "lp did not claim the port: $(active)" >>/tmp/out/errors
step lp-ports quellar-cli ports
step lp-upload quellar-cli upload /setups/startup.pwm --port ppdev
[ "$(active)" = lp ] || echo "lp lost the port to the programs: $(active)" >>/tmp/out/errors
kill $printer
wait $printer
# A last zero byte leaves the data lines low, where the simulated port starts: PC-Link's idle
# keeps the lines it does not use as it finds them.
head -c 1 /dev/zero >/dev/lp0
wait_active none
rmmod lp
mark "unloaded lp"

# A device node of the group lp, for a user outside it; then the same user in the group.
chown root:lp /dev/parport0
chmod 660 /dev/parport0
as_operator() { su -s /bin/sh operator -c "HOME=/tmp/operator $*"; }
step denied-ports as_operator quellar-cli ports
step denied-upload as_operator quellar-cli upload /setups/startup.pwm --port ppdev
step denied-direct as_operator quellar-cli off --port direct
sed -i "s/^lp:x:7:$/lp:x:7:operator/" /etc/group
step lp-group-upload-startup-40 as_operator quellar-cli upload /setups/startup.pwm --pcb 40 --port ppdev

# The window: start-up idles the lines, SIGTERM closes it, closing switches the coils off.
mark "begin window"
XDG_RUNTIME_DIR=/tmp/root QT_QPA_PLATFORM=offscreen quellar --port ppdev >/tmp/out/window 2>&1 &
window=$!
wait_active 'ppdev*' || echo "the window did not claim the port: $(active)" >>/tmp/out/errors
sleep 1
kill -TERM $window
wait $window
echo $? >/tmp/out/window.rc
mark "end window"

# Waits up to 60 s for every watchdog to have ended: a killed window's one has then re-claimed
# the port, sent the off and released it.
wait_watchdogs() {
    for _ in $(seq 600); do
        grep -qx quellar-watch /proc/[0-9]*/comm 2>/dev/null || return 0
        usleep 100000
    done
    return 1
}

# The window in the load test, killed: its watchdog claims the port again and switches off.
mark "begin window-killed"
# A plain command with assignments, so that $! is the window itself.
XDG_RUNTIME_DIR=/tmp/root QT_QPA_PLATFORM=offscreen QUELLAR_TEST_STATE=load \
    LD_PRELOAD=/opt/quellar/libquellar_window_driver.so quellar --port ppdev \
    </dev/null >/tmp/out/window-killed 2>&1 &
window=$!
for _ in $(seq 1200); do
    grep -qx ready /tmp/out/window-killed && break
    usleep 100000
done
grep -qx ready /tmp/out/window-killed || echo "the window did not reach the load test" >>/tmp/out/errors
mark "kill window-killed"
kill -KILL $window
wait $window
echo $? >/tmp/out/window-killed.rc
wait_watchdogs || echo "the killed window's watchdog did not end" >>/tmp/out/errors
mark "end window-killed"

# A second window and the tool beside a first window on the same port: the port's lock turns them
# away before any claim (the second window runs on the simulated port), and they name the holder;
# then the first is killed, and its watchdog switches off.
mark "begin second-window"
XDG_RUNTIME_DIR=/tmp/root QT_QPA_PLATFORM=offscreen quellar --port ppdev >/tmp/out/first-window 2>&1 &
first=$!
wait_active 'ppdev*' || echo "the first window did not claim the port: $(active)" >>/tmp/out/errors
sleep 1
XDG_RUNTIME_DIR=/tmp/root QT_QPA_PLATFORM=offscreen quellar --port auto >/tmp/out/second-window 2>&1 &
second=$!
for _ in $(seq 600); do
    grep -q "folyamat: $first" /tmp/out/second-window && break
    usleep 100000
done
grep -q "folyamat: $first" /tmp/out/second-window ||
    echo "the second window did not name the holder $first" >>/tmp/out/errors
quellar-cli off --port ppdev >/tmp/out/second-cli 2>&1
echo $? >/tmp/out/second-cli.rc
grep -q "folyamat: $first" /tmp/out/second-cli ||
    echo "the tool did not name the holder $first" >>/tmp/out/errors
[ "$(active)" = ppdev0 ] || echo "the first window lost the port: $(active)" >>/tmp/out/errors
kill -TERM $second
wait $second
echo $? >/tmp/out/second-window.rc
mark "kill second-window"
kill -KILL $first
wait $first
wait_watchdogs || echo "the first window's watchdog did not end" >>/tmp/out/errors
mark "end second-window"

# A second program claims the port while the tool uploads: its claim waits in the kernel for the
# tool's release, and ppdev holds its one lock over every ioctl meanwhile, so the tool's next
# write waits as well. The tool names the program; once that is ended, the held-up write returns,
# the message it cut is told as cut, and the off follows (the tool's, or its watchdog's).
mark "begin claim-waits"
quellar-cli upload /setups/startup.pwm --pcb 40 --port ppdev >/tmp/out/claim-waits 2>&1 &
tool=$!
wait_active 'ppdev*' || echo "the tool did not claim the port: $(active)" >>/tmp/out/errors
# Once the tool's timing thread (its second thread) is sending, a little into the message, so
# that the claim holds up a write inside it.
for _ in $(seq 300); do
    set -- /proc/$tool/task/*
    [ $# -ge 2 ] && break
    usleep 10000
done
usleep 50000
claim-wait /dev/parport0 >/tmp/out/claim-wait 2>&1 &
claimer=$!
for _ in $(seq 600); do
    grep -q "claim-wait ($claimer)" /tmp/out/claim-waits && break
    usleep 100000
done
grep -q "claim-wait ($claimer)" /tmp/out/claim-waits ||
    echo "the tool did not name the waiting program $claimer" >>/tmp/out/errors
# Held up a while longer, as an operator would take to read the notice.
usleep 300000
mark "kill claim-waits"
kill -TERM $claimer
wait $claimer
wait $tool
echo $? >/tmp/out/claim-waits.rc
wait_watchdogs || echo "the tool's watchdog did not end" >>/tmp/out/errors
mark "end claim-waits"

mark "report"
for file in /tmp/out/*.rc; do
    name=$(basename "$file" .rc)
    echo "@@RESULT $name $(cat "$file")"
    cat /tmp/out/"$name"
done
[ -f /tmp/out/errors ] && sed 's/^/@@ERROR /' /tmp/out/errors
echo "@@DONE"
poweroff -f
