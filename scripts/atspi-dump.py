#!/usr/bin/python3
"""Prints the accessible tree of a running Quellar window as a screen reader sees it.

Every node of the application is one line: its role, its name in quotes, then its value (the
number of a spin button or meter, the text of a text box) and the states that matter for the
keyboard. With --require, the names given must all appear, else the exit status is 1.

Needs python3-pyatspi and a session bus shared with the program; see docs/accessibility.md.
"""

import argparse
import sys
import time

import pyatspi

# States shown for each node: the ones that tell whether the keyboard can reach and work it.
SHOWN_STATES = [
    (pyatspi.STATE_FOCUSABLE, "focusable"),
    (pyatspi.STATE_FOCUSED, "focused"),
    (pyatspi.STATE_EDITABLE, "editable"),
    (pyatspi.STATE_READ_ONLY, "read-only"),
    (pyatspi.STATE_CHECKED, "checked"),
    (pyatspi.STATE_PRESSED, "pressed"),
    (pyatspi.STATE_SENSITIVE, "enabled"),
    (pyatspi.STATE_SHOWING, "showing"),
]

# A text longer than this is cut in the listing: the info page holds a whole file.
LONGEST_TEXT = 60


def find_application(name, timeout):
    """The application with this name on the accessibility bus, waiting until it registers."""
    deadline = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == name:
                return application
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.5)


def value_of(node):
    """The value a screen reader reads out: a number, a text, or nothing."""
    try:
        value = node.queryValue()
        number = value.currentValue
        return str(int(number)) if number == int(number) else str(number)
    except NotImplementedError:
        pass
    try:
        text = node.queryText()
        content = text.getText(0, text.characterCount)
    except NotImplementedError:
        return None
    if node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX,
                          pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON):
        return None  # the text is the caption, already shown as the name
    content = content.replace("\r", "").replace("\n", "\\n")
    if len(content) > LONGEST_TEXT:
        content = content[:LONGEST_TEXT] + "..."
    return content


def states_of(node):
    states = node.getState()
    return [label for state, label in SHOWN_STATES if states.contains(state)]


def dump(node, depth, names, out):
    role = node.getRoleName()
    value = value_of(node)
    line = "  " * depth + f'{role} "{node.name}"'
    if value is not None:
        line += f" = {value!r}"
    states = states_of(node)
    if states:
        line += "  [" + " ".join(states) + "]"
    out.write(line + "\n")
    names.add(node.name)
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            dump(child, depth + 1, names, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", default="quellar", help="application name (default: quellar)")
    parser.add_argument("--timeout", type=float, default=20,
                        help="seconds to wait for the application to appear (default: 20)")
    parser.add_argument("--require", action="append", default=[], metavar="NAME",
                        help="an accessible name that must appear; may be given many times")
    args = parser.parse_args()

    application = find_application(args.app, args.timeout)
    if application is None:
        sys.stderr.write(f"No application named {args.app!r} on the accessibility bus.\n")
        return 2
    names = set()
    dump(application, 0, names, sys.stdout)
    missing = [name for name in args.require if name not in names]
    for name in missing:
        sys.stderr.write(f"missing: {name}\n")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
