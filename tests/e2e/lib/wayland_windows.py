"""The program's windows on Wayland, for wayland_windows.sh.

    wayland_windows.py drive LIST_HEIGHT
    wayland_windows.py parents WAYLAND_LOG

drive works the program through its accessible objects (AT-SPI), as there
is no keyboard to type with: it answers the boxes of start-up, opens the
view form, the edit form and the list window from the menu and the
buttons, and checks that each window's client area has the size it has in
a classic X11 frame and holds every control whole. LIST_HEIGHT is the
list window's client height there.

parents reads what the program told the compositor (WAYLAND_DEBUG=client)
and checks that every window made after the main window is transient for
it, and none before it.

Each prints a line per window checked and exits non-zero at a fault.
"""

import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APPLICATION = "Folioset"
MAIN_WINDOW = "Folioset for Windows v1.11 [FolioApp]"
WAIT_SECONDS = 20


def fail(what):
    sys.exit("FAIL: " + what)


def waited(find, what):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    fail("no " + what)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        child = desktop.get_child_at_index(i)
        if child is not None and child.get_name() == APPLICATION:
            return child
    return None


def descendants(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def window(name, having=None):
    """The showing window of that name (with a control that having accepts)."""
    def find():
        app = application()
        if app is None:
            return None
        for i in range(app.get_child_count()):
            child = app.get_child_at_index(i)
            if child is None or child.get_name() != name or not showing(child):
                continue
            if having is None or any(having(c) for c in descendants(child)):
                return child
        return None
    return waited(find, f"window '{name}'")


def closed(name):
    """Waits until no window of that name shows."""
    def find():
        app = application()
        if app is None:
            return None
        for i in range(app.get_child_count()):
            child = app.get_child_at_index(i)
            if child is not None and child.get_name() == name and showing(child):
                return None
        return True
    waited(find, f"closing of '{name}'")


def extents(accessible):
    box = accessible.get_extents(Atspi.CoordType.WINDOW)
    return box.x, box.y, box.width, box.height


def button_at(x, y):
    return lambda c: c.get_role() == Atspi.Role.PUSH_BUTTON and extents(c)[:2] == (x, y)


def named(role, name):
    return lambda c: c.get_role() == role and c.get_name() == name


def act(win, having, what):
    for control in descendants(win):
        if having(control):
            Atspi.Action.do_action(control, 0)
            return
    fail(f"no {what} in '{win.get_name()}'")


# An entry of a menu: a command, or a submenu (a menu of its own).
MENU_ENTRIES = (Atspi.Role.MENU_ITEM, Atspi.Role.POPUP_MENU)


def menu(*path):
    """Chooses a command of the main window's menu by its items' names."""
    current = window(MAIN_WINDOW)
    for name in path:
        current = next((c for c in descendants(current)
                        if c.get_role() in MENU_ENTRIES and c.get_name() == name), None)
        if current is None:
            fail("no menu item " + " > ".join(path))
    Atspi.Action.do_action(current, 0)


def check(win, width, height):
    """The client area is width x height and holds every showing control."""
    _, _, shown_width, shown_height = extents(win)
    if (shown_width, shown_height) != (width, height):
        fail(f"'{win.get_name()}' is {shown_width}x{shown_height}, not {width}x{height}")
    controls = [c for c in descendants(win) if showing(c)]
    for control in controls:
        x, y, w, h = extents(control)
        if x < 0 or y < 0 or x + w > width or y + h > height:
            fail(f"in '{win.get_name()}' a {control.get_role_name()} at {x},{y} {w}x{h}"
                 f" is cut by the {width}x{height} client area")
    print(f"{win.get_name()}: {width}x{height}, {len(controls)} controls inside")


def drive(list_height):
    act(window("About Folioset for Windows v1.11"), named(Atspi.Role.PUSH_BUTTON, "OK"), "OK")
    act(window("FolioApp - Read"), named(Atspi.Role.PUSH_BUTTON, "OK"), "OK")
    check(window(MAIN_WINDOW), 550, list_height)

    # View, Item asks for the number first (item 1 offered), then shows it.
    menu("File", "View", "Item")
    prompt = window("View [Item]", named(Atspi.Role.PUSH_BUTTON, "OK"))
    act(prompt, named(Atspi.Role.PUSH_BUTTON, "OK"), "OK")
    view = window("View [Item]", button_at(10, 280))
    check(view, 550, 379)
    act(view, button_at(10, 280), "EXIT")
    closed("View [Item]")

    menu("Data", "Input")
    edit = window("FolioApp - Input", button_at(256, 160))
    check(edit, 478, 239)
    act(edit, button_at(256, 160), "Cancel")
    closed("FolioApp - Input")

    # The list window stays open until the program ends.
    menu("File", "View", "IndeX")
    check(window("View [Index]"), 638, list_height)


TOPLEVEL = re.compile(r"-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)")
TITLE = re.compile(r'-> xdg_toplevel@(\d+)\.set_title\("(.*)"\)')
PARENT = re.compile(r"-> xdg_toplevel@(\d+)\.set_parent\((?:xdg_toplevel@(\d+)|nil)\)")


def parents(log):
    """Each window made, in order: its title and its parent's, or None."""
    windows, current = [], {}  # current: the window each live id stands for
    for line in log:
        if m := TOPLEVEL.search(line):
            current[m[1]] = {"title": None, "parent": None}
            windows.append(current[m[1]])
        elif m := TITLE.search(line):
            current[m[1]]["title"] = m[2]
        elif m := PARENT.search(line):
            current[m[1]]["parent"] = current[m[2]]["title"] if m[2] else None
    return [(w["title"], w["parent"]) for w in windows]


def check_parents(path):
    with open(path, encoding="utf-8", errors="replace") as log:
        made = parents(log)
    titles = [title for title, _ in made]
    if MAIN_WINDOW not in titles:
        fail("no main window in " + path)
    first_after = titles.index(MAIN_WINDOW) + 1
    for i, (title, parent) in enumerate(made):
        wanted = MAIN_WINDOW if i >= first_after else None
        if parent != wanted:
            fail(f"'{title}' stands over '{parent}', not '{wanted}'")
        print(f"{title}: over {parent}")
    if len(made) == first_after:
        fail("no window after the main window")


if __name__ == "__main__":
    if sys.argv[1] == "drive":
        drive(int(sys.argv[2]))
    else:
        check_parents(sys.argv[2])
