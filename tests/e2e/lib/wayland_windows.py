"""The program's windows on Wayland, for wayland_windows.sh.

    wayland_windows.py drive LIST_HEIGHT
    wayland_windows.py parents WAYLAND_LOG
    wayland_windows.py find WAYLAND_LOG
    wayland_windows.py send-to WAYLAND_LOG

drive works the program through its accessible objects (AT-SPI), as there
is no keyboard to type with: it answers the boxes of start-up, opens the
view form, the edit form and the list window from the menu and the
buttons, and checks that each window's client area has the size it has in
a classic X11 frame and holds every control whole. LIST_HEIGHT is the
list window's client height there.

parents reads what the program told the compositor (WAYLAND_DEBUG=client)
and checks that every window made after the main window is transient for
it, and none before it, and every popup a popup of the main window.

find, in a session of its own, answers the boxes of start-up and runs a
Find up to its "SEND TO" list, which opens just as the text prompt closes,
when no window holds the focus; it returns once the program has made the
list (the list waits for a choice that nothing here can make). send-to
then checks, beside all that parents checks, that the list is the main
window's popup.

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
FIND_CAPTION = "FolioApp - Find"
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


def start():
    """Answers the boxes of start-up; the main window then shows."""
    act(window("About Folioset for Windows v1.11"), named(Atspi.Role.PUSH_BUTTON, "OK"), "OK")
    act(window("FolioApp - Read"), named(Atspi.Role.PUSH_BUTTON, "OK"), "OK")
    return window(MAIN_WINDOW)


def drive(list_height):
    check(start(), 550, list_height)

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


def find(path):
    start()
    menu("Data", "Find", "Title")
    prompt = window(FIND_CAPTION, named(Atspi.Role.PUSH_BUTTON, "OK"))
    entry = next((c for c in descendants(prompt) if c.get_role() == Atspi.Role.TEXT), None)
    if entry is None:
        fail(f"no entry in '{FIND_CAPTION}'")
    Atspi.EditableText.set_text_contents(entry, "Zoo")
    act(prompt, named(Atspi.Role.PUSH_BUTTON, "OK"), "OK")
    closed(FIND_CAPTION)

    def made():
        with open(path, encoding="utf-8", errors="replace") as log:
            return send_to_list(surfaces(log)[0]) or None
    waited(made, "SEND TO list in " + path)
    print("the SEND TO list is up")


SURFACE = r"xdg_surface@(\d+)"
TOPLEVEL = re.compile(SURFACE + r"\.get_toplevel\(new id xdg_toplevel@(\d+)\)")
POPUP = re.compile(SURFACE + r"\.get_popup\(new id xdg_popup@\d+, " + SURFACE)
TITLE = re.compile(r'-> xdg_toplevel@(\d+)\.set_title\("(.*)"\)')
PARENT = re.compile(r"-> xdg_toplevel@(\d+)\.set_parent\((?:xdg_toplevel@(\d+)|nil)\)")
SEAT = re.compile(r"-> wl_registry@\d+\.bind\(\d+, \"wl_seat\"")


def surfaces(log):
    """Each window and popup made, in order: a dictionary of its kind, its
    title (a popup's is that of the window it opens from) and its parent's
    title, or None; and whether the compositor offered an input device."""
    made, toplevels, owners, seat = [], {}, {}, False  # by the live ids
    for line in log:
        if "->" not in line:
            continue
        seat = seat or SEAT.search(line) is not None
        if m := TOPLEVEL.search(line):
            toplevels[m[2]] = owners[m[1]] = {"kind": "window", "title": None, "parent": None}
            made.append(toplevels[m[2]])
        elif m := POPUP.search(line):
            owner = owners.get(m[2], {"title": None})
            owners[m[1]] = {"kind": "popup", "title": owner["title"], "parent": owner["title"]}
            made.append(owners[m[1]])
        elif m := TITLE.search(line):
            toplevels[m[1]]["title"] = m[2]
        elif m := PARENT.search(line):
            toplevels[m[1]]["parent"] = toplevels[m[2]]["title"] if m[2] else None
    return made, seat


def send_to_list(made):
    """Find's list, the first surface made after its prompt; None while
    there is none."""
    titles = [s["title"] if s["kind"] == "window" else None for s in made]
    if FIND_CAPTION not in titles:
        return None
    after_prompt = titles.index(FIND_CAPTION) + 1
    return made[after_prompt] if after_prompt < len(made) else None


def check_parents(path, with_send_to):
    with open(path, encoding="utf-8", errors="replace") as log:
        made, seat = surfaces(log)
    titles = [s["title"] if s["kind"] == "window" else None for s in made]
    if MAIN_WINDOW not in titles:
        fail("no main window in " + path)
    first_after = titles.index(MAIN_WINDOW) + 1
    for i, surface in enumerate(made):
        wanted = MAIN_WINDOW if i >= first_after else None
        if surface["parent"] != wanted:
            fail(f"the {surface['kind']} '{surface['title']}' stands over '{surface['parent']}',"
                 f" not '{wanted}'")
        print(f"{surface['kind']} {surface['title']}: over {surface['parent']}")
    if len(made) == first_after:
        fail("no window after the main window")

    if not with_send_to:
        return
    # Find's list is a popup of the main window. Qt makes a grabbing popup
    # only once an input device has spoken, which never happens on a
    # compositor that offers none, as the tests' headless one: there the
    # list is a window of its own, but the main window's all the same.
    send_to = send_to_list(made)
    if send_to is None:
        fail("no SEND TO list after the prompt in " + path)
    if send_to["kind"] != "popup" and seat:
        fail(f"the SEND TO list is a {send_to['kind']}, not a popup")
    print(f"the SEND TO list: a {send_to['kind']} over {send_to['parent']}"
          + ("" if seat else " (the compositor offers no input device)"))


if __name__ == "__main__":
    if sys.argv[1] == "drive":
        drive(int(sys.argv[2]))
    elif sys.argv[1] == "find":
        find(sys.argv[2])
    else:
        check_parents(sys.argv[2], with_send_to=sys.argv[1] == "send-to")
