#!/usr/bin/env python3
"""Checks QEMU's trace of the virtual machine's parallel-port writes against the programs' report
and the simulated port's record of the same commands.

compare-trace.py TRACE CONSOLE SIM-FOLDER COMMANDS

TRACE holds QEMU's "log" trace lines with time stamps (-msg timestamp=on), of the events
parallel_ioport_write and serial_write: "PID@SECONDS.MICROS:EVENT write [..] addr 0xA val 0xV".
The guest frames every step with a kernel-log line "@@QUELLAR begin NAME@@" / "... end NAME@@",
which the kernel writes to the serial console at once, so the serial writes place each step among
the parallel-port writes. CONSOLE is the serial console's log with the programs' own output.
SIM-FOLDER holds NAME.vcd, the simulated port's record of the same command.
"""
import re
import sys

BASE = 0x378
DATA, CONTROL = 0, 2  # register offsets from the base
CONTROL_LINES = 0x0F  # the four control-register bits that reach the connector
RELAY = 0x02  # control bit 1, the spindle relay of both boards: on while the bit is clear
PRINTER_BYTE = 0xA5  # what the guest prints through lp while the programs must keep off
SHORTEST_PHASE = 1e-3

TRACE_LINE = re.compile(
    r"\d+@(\d+)\.(\d+):(parallel_ioport_write|serial_write) write (?:\[\w+\] )?"
    r"addr 0x([0-9a-f]+) val 0x([0-9a-f]+)")
MARK = re.compile(r"@@QUELLAR (.*)@@")


def read_trace(path):
    """The steps' parallel-port writes, (seconds, offset, value), keyed by step name; the writes
    outside the steps; the register values (data, control) when each step began; and the time of
    each mark within a step ("@@QUELLAR kill NAME@@"), keyed by (word, step)."""
    steps, outside, before, moments = {}, [], {}, {}
    registers = {DATA: None, CONTROL: None}
    current = None
    lcr = 0
    text = ""
    with open(path, errors="replace") as trace:
        for line in trace:
            match = TRACE_LINE.match(line)
            if not match:
                continue
            seconds = int(match[1]) + int(match[2]) / 1e6
            event, offset, value = match[3], int(match[4], 16), int(match[5], 16)
            if event == "serial_write":
                # Offset 3 is the line control register; with its bit 7 set, offset 0 is the
                # baud-rate divisor, not a character.
                if offset == 3:
                    lcr = value
                elif offset == 0 and not lcr & 0x80:
                    if value != 0x0A:
                        text += chr(value)
                        continue
                    mark = MARK.search(text)
                    text = ""
                    if mark:
                        words = mark[1].split()
                        if words[0] == "begin":
                            current = words[1]
                            steps[current] = []
                            before[current] = dict(registers)
                        elif words[0] == "end":
                            current = None
                        elif len(words) > 1:
                            moments[(words[0], words[1])] = seconds
                continue
            (steps[current] if current else outside).append((seconds, offset, value))
            if offset in registers:
                registers[offset] = value
    return steps, outside, before, moments


def read_vcd(path):
    """The record as the VCD writer keeps it: the data and control levels at the start (None
    where the wires start at x, unknown), then each write that changed a register, (register,
    value); the first write of a register whose level was unknown is a change."""
    levels = {DATA: None, CONTROL: None}
    changes = []
    with open(path) as vcd:
        body = vcd.read().split("$enddefinitions $end", 1)[1]
    blocks = re.split(r"^#\d+\n", body, flags=re.M)[1:]
    initial = True
    for block in blocks:
        register = None
        for line in block.splitlines():
            if not re.fullmatch(r"[01x][!-,]", line):
                continue
            wire = ord(line[1]) - ord("!")
            register, bit = (DATA, wire) if wire < 8 else (CONTROL, wire - 8)
            if line[0] == "x":
                levels[register] = None
                continue
            level = levels[register] or 0
            levels[register] = level & ~(1 << bit) | int(line[0]) << bit
        if initial:
            first = (levels[DATA], levels[CONTROL])
            initial = False
        elif register is not None:
            changes.append((register, levels[register]))
    return first, changes


def as_vcd(writes):
    """The same reduction of a list of register writes that the VCD writer makes: nothing is
    known before the first write, so each register's first write is a change."""
    levels, changes = {DATA: None, CONTROL: None}, []
    for _, offset, value in writes:
        value = value & CONTROL_LINES if offset == CONTROL else value
        if levels[offset] != value:
            levels[offset] = value
            changes.append((offset, value))
    return (None, None), changes


def split_claim(writes):
    """The writes of the port's claim, and the program's writes after them.

    The programs' first write is always to the data register (PC-Link idles its lines), so the
    control writes before it are the claim's: parport_pc restoring the claiming device's saved
    control value and ppdev enabling the interrupt bit, then the ppdev back-end switching the
    relay off again."""
    first_data = next((i for i, (_, o, _) in enumerate(writes) if o == DATA), len(writes))
    return writes[:first_data], writes[first_data:]


def relay_spans(writes, level):
    """The stretches of `writes` with the relay on, following the control register from `level`
    (its value before them, None where unknown): (the write that switched it on, None where it
    was on before them; the write that switched it off, None where it stayed on)."""
    spans = []
    on = (None, CONTROL, level) if level is not None and not level & RELAY else None
    for write in writes:
        if write[1] != CONTROL:
            continue
        if not write[2] & RELAY:
            on = on or write
        elif on is not None:
            spans.append((on, write))
            on = None
    return spans + ([(on, None)] if on is not None else [])


def driven_with_relay_on(writes, level):
    """The data writes among `writes` made while the relay was on, following the control register
    from `level`."""
    driven = []
    for write in writes:
        if write[1] == CONTROL:
            level = write[2]
        elif write[1] == DATA and level is not None and not level & RELAY:
            driven.append(write)
    return driven


def hex_writes(writes):
    return ", ".join(f"{BASE + o:#x}<-{v:#04x}" for _, o, v in writes)


def main(trace_path, console_path, sim_folder, commands_path):
    steps, outside, before, moments = read_trace(trace_path)
    console = open(console_path, errors="replace").read()
    results = {m[1]: (int(m[2]), m[3]) for m in re.finditer(
        r"^@@RESULT (\S+) (\d+)\n(.*?)(?=^@@)", console, flags=re.M | re.S)}
    failures = [f"guest: {e}" for e in re.findall(r"^@@ERROR (.*)$", console, flags=re.M)]
    rows, phases, pulls = [], [], []

    def fail(name, why):
        failures.append(f"{name}: {why}")

    def expect(name, status, *texts):
        """The step's exit status and output in the guest; its writes in the trace."""
        if name not in results or name not in steps:
            fail(name, "the guest did not report it")
            return []
        got, output = results[name]
        if got != status:
            fail(name, f"exit status {got}, expected {status}: {output.strip()}")
        for text in texts:
            if text not in output:
                fail(name, f"the output lacks \"{text}\": {output.strip()}")
        stray = [w for w in steps[name] if w[1] not in (DATA, CONTROL)]
        if stray:
            fail(name, "writes beside the data and control registers: " + hex_writes(stray))
        return steps[name]

    def row(name, shown):
        status, output = results.get(name, ("-", ""))
        lines = [line.strip() for line in output.strip().splitlines()]
        said = next((line for line in lines if "parport0" in line), lines[0] if lines else "")
        rows.append((name, status, shown, said[:70]))

    def check_relay(name, writes, level):
        """The relay the kernel's claims pull in is switched off before the program drives a line,
        and no step leaves it on."""
        driven = driven_with_relay_on(writes, level)
        if driven:
            fail(name, "lines driven with the relay on: " + hex_writes(driven[:8]))
        for on, off in relay_spans(writes, level):
            if off is None:
                fail(name, "the relay was left on" + (": " + hex_writes([on]) if on[0] else ""))
            elif on[0] is not None:
                pulls.append(off[0] - on[0])

    def split_checked_claim(name, writes, claims=True):
        """The claim may write the control register, and pull the relay in until the back-end
        switches it off again, but must not move another line of the board; after it the relay is
        off."""
        claim, program = split_claim(writes)
        level = before[name][CONTROL]
        moved = [w for w in claim if w[1] != CONTROL or
                 level is not None and (w[2] ^ level) & CONTROL_LINES & ~RELAY]
        if moved:
            fail(name, "the claim moved a line: " + hex_writes(moved))
        if claims:
            if not claim or not claim[-1][2] & RELAY:
                fail(name, "the relay is not off after the claim: " + hex_writes(claim))
            check_relay(name, writes, level)
        return claim, program

    def compare(name, status=0, *texts, claims=True):
        """The program's writes against the simulated port's record of the same command."""
        claim, program = split_checked_claim(name, expect(name, status, *texts), claims)
        first, changes = as_vcd(program)
        sim_first, sim_changes = read_vcd(f"{sim_folder}/{name}.vcd")
        if (first, changes) != (sim_first, sim_changes):
            at = next((i for i, (a, b) in enumerate(zip(changes, sim_changes)) if a != b),
                      min(len(changes), len(sim_changes)))
            fail(name, f"differs from the simulated port: start {first} / {sim_first}, "
                       f"{len(changes)} / {len(sim_changes)} changes, first difference at "
                       f"change {at}")
        # The first write idles the lines and is no phase: the first bit follows at once, as on
        # the simulated port.
        gaps = [b[0] - a[0] for a, b in zip(program[1:], program[2:])]
        phases.extend(gaps)
        shortest = f", shortest phase {min(gaps) * 1e3:.3f} ms" if gaps else ""
        claimed = " ".join(f"{v:02x}" for _, _, v in claim) or "none"
        row(name, f"claim {claimed}; {len(program)} writes, {len(changes)} level changes "
                  f"= sim{shortest}")
        return program

    def untouched(name, status, *texts):
        """A refused step: no write at all."""
        writes = expect(name, status, *texts)
        if writes:
            fail(name, "a refused step wrote: " + hex_writes(writes))
        row(name, "no write")

    untouched("clocksource", 0, "hpet")
    claim, program = split_checked_claim("ports", expect(
        "ports", 0, "parport0  0x378  /dev/parport0  használható"))
    if program:
        fail("ports", "the port check moved lines: " + hex_writes(program))
    row("ports", f"claim only: {hex_writes(claim)}; no line moved, the relay off after it")

    with open(commands_path) as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            name, _, status, port, text = line.strip().split("|")
            if int(status) == 0:
                compare(name, 0, text, claims=port == "ppdev")
            else:
                untouched(name, int(status), text)

    for name, texts in (("lp-ports", ("nem használható", "lp meghajtó foglalja")),
                        ("lp-upload", ("lp meghajtó foglalja",))):
        writes = expect(name, 3, *texts)
        foreign = [w for w in writes if w[1] == DATA and w[2] != PRINTER_BYTE]
        if foreign:
            fail(name, "data written while lp held the port: " + hex_writes(foreign[:8]))
        row(name, f"{len(writes)} writes, data only lp's printing ({PRINTER_BYTE:#04x})")

    for name in ("denied-ports", "denied-upload"):
        untouched(name, 3, "Nincs jogosultság a /dev/parport0 eszközhöz")
    untouched("denied-direct", 3, "CAP_SYS_RAWIO jogosultság kell", "--port ppdev")
    compare("lp-group-upload-startup-40")

    program = compare("window")
    # Start-up's writes come before the pause that ends with SIGTERM, shutdown's after it.
    pause = next((i + 1 for i, (a, b) in enumerate(zip(program, program[1:]))
                  if b[0] - a[0] > 0.5), len(program))
    if pause == len(program):
        fail("window", "no start-up writes before the pause, or no shutdown after it")
    rows[-1] = rows[-1][:2] + (f"start-up {hex_writes(program[:pause])}; shutdown "
                               f"{len(program) - pause} writes; " + rows[-1][2],
                               "(ended by SIGTERM)")

    # A killed window's watchdog claims the port again and sends the off commands: the step's last
    # data writes are those of "off-40" (the link's idle, then the three commands), which the
    # simulated port's record has confirmed above. A program turned away by the lock writes
    # nothing, so the first window's writes are all there is.
    off = [w for w in steps.get("off-40", []) if w[1] == DATA][1:]
    for name, status, texts in (("window-killed", 137, ()),
                                ("second-window", 0, ("másik Quellar program", "folyamat:"))):
        writes = expect(name, status, *texts)
        # The watchdog's claim as well as the window's.
        check_relay(name, writes, before[name][CONTROL])
        data = [w for w in writes if w[1] == DATA]
        tail = data[-len(off):] if off else []
        if not off or [v for _, _, v in tail] != [v for _, _, v in off]:
            fail(name, "the last data writes are not the off commands")
            continue
        killed = moments.get(("kill", name))
        after = f", last off write {(tail[-1][0] - killed) * 1e3:.0f} ms after SIGKILL" \
            if killed else ""
        row(name, f"{len(writes)} writes; the last {len(off)} data writes are the off{after}")

    # The tool ran inside the step "second-window", whose writes are all the first window's.
    got, said = results.get("second-cli", (None, ""))
    if got != 3 or "másik Quellar program" not in said:
        fail("second-cli", f"exit status {got}, expected 3 and the port's holder: {said.strip()}")
    row("second-cli", "turned away by the lock")

    # A program waiting to claim the port held the tool up in the kernel: the tool named it while
    # a write was held, the held-up write returned only once the program was ended, and the
    # message it cut was told as cut (status 6), never as done. The pause ended the upload: the
    # tool sent nothing more of it, and the off commands were the last writes (the tool's own
    # after the cut, or its watchdog's where that off was cut as well).
    name = "claim-waits"
    got, said = results.get(name, (None, ""))
    if got != 6:
        fail(name, f"exit status {got}, expected 6, a cut message: {said.strip()}")
    for text in ("claim-wait (", "A vezérlő nem kapta meg egészben az üzenetet",
                 "Az átvitel megszakadt"):
        if text not in said:
            fail(name, f"the output lacks \"{text}\": {said.strip()}")
    if "A feltöltés kész!" in said:
        fail(name, "the held-up upload was reported done")
    writes = steps.get(name, [])
    stray = [w for w in writes if w[1] not in (DATA, CONTROL)]
    if stray:
        fail(name, "writes beside the data and control registers: " + hex_writes(stray))
    data = [w for w in writes if w[1] == DATA]
    if not off or len(data) < len(off) or \
            [v for _, _, v in data[-len(off):]] != [v for _, _, v in off]:
        fail(name, f"{len(data)} data writes, the last of them not the off")
    elif len(data) - len(off) > 481 + 1 + len(off):
        fail(name, f"{len(data)} data writes: more than the cut upload and one off before the off")
    killed = moments.get(("kill", name))
    held = max(zip(data, data[1:]), key=lambda pair: pair[1][0] - pair[0][0], default=None)
    if killed is None or held is None or not held[0][0] < killed < held[1][0]:
        fail(name, "no write of the tool waited for the claiming program's end")
    else:
        row(name, f"{len(writes)} writes; a write held up {held[1][0] - held[0][0]:.2f} s, "
                  f"returned {(held[1][0] - killed) * 1e3:.0f} ms after the claimer's end; "
                  f"the last {len(off)} data writes are the off")

    for what, writes in (("Loading parport, parport_pc, ppdev", steps.get("drivers", [])),
                         ("Outside the steps (firmware, lp printing)", outside)):
        stray = [w for w in writes if w[1] not in (DATA, CONTROL)]
        print(f"{what}: {len(writes)} writes; beside base and base + 2:",
              hex_writes(stray) or "none")
    print(f"{'step':30} {'exit':>4}  {'what the trace showed':88} the program said")
    for name, status, shown, said in rows:
        print(f"{name:30} {status!s:>4}  {shown:88} {said}")
    if pulls:
        print(f"The relay pulled in by the kernel's claims: {len(pulls)} times, switched off "
              f"again after at most {max(pulls) * 1e3:.3f} ms")
    if phases:
        print(f"Phases of the programs' writes by the trace's time stamps: shortest "
              f"{min(phases) * 1e3:.3f} ms of {len(phases)}")
        if min(phases) < SHORTEST_PHASE:
            fail("timing", f"a phase of {min(phases) * 1e3:.3f} ms")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
