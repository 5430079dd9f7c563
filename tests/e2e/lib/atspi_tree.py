#!/usr/bin/python3
# Prints what a screen reader finds in a window of the running program,
# through the accessibility bus (AT-SPI): one line "role|name" for the
# window and then for every object under it, depth first. The window is
# the program's top-level window, showing, whose name matches the pattern;
# it waits for one, a few seconds at most, and exits 1 when none comes.
import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APPLICATION = "Folioset"
WAIT_SECONDS = 10


def lines(accessible, out):
    out.append(f"{accessible.get_role_name()}|{accessible.get_name() or ''}")
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            lines(child, out)


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def find_window(pattern):
    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(a)
        if application is None or application.get_name() != APPLICATION:
            continue
        for w in range(application.get_child_count()):
            window = application.get_child_at_index(w)
            if window is not None and showing(window) and re.search(pattern, window.get_name() or ""):
                return window
    return None


def main():
    pattern = sys.argv[1]
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        try:
            window = find_window(pattern)
            if window is not None:
                out = []
                lines(window, out)
                print("\n".join(out))
                return 0
        except gi.repository.GLib.GError:
            pass  # a window that went while it was read: look again
        time.sleep(0.2)
    print(f"no window named '{pattern}'", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
