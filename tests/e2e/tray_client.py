#!/usr/bin/python3
"""Acts as the panel's tray on a test's bus, on the clock's registered tray
item: `tooltip` prints its tooltip's title and text, `activate` clicks it,
`menu` prints the menu's labels (one a line, submenus indented), and
`click LABEL...` opens the submenus along the labels and chooses the last.
The item's bus name is the first argument."""
import sys

import dbus

ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


def item_props(bus, name):
    obj = bus.get_object(name, "/StatusNotifierItem")
    return obj, dbus.Interface(obj, "org.freedesktop.DBus.Properties")


def layout(bus, name):
    _, props = item_props(bus, name)
    path = props.Get(ITEM, "Menu")
    menu = dbus.Interface(bus.get_object(name, path), MENU)
    _, root = menu.GetLayout(0, -1, dbus.Array([], signature="s"))
    return menu, root


def label(node):
    return str(node[1].get("label", "")).replace("_", "")


def walk(node, depth, out):
    for child in node[2]:
        if child[1].get("type", "") == "separator":
            continue
        out.append((depth, label(child), child))
        walk(child, depth + 1, out)


def main():
    bus = dbus.SessionBus()
    name, cmd = sys.argv[1], sys.argv[2]
    if cmd == "tooltip":
        _, props = item_props(bus, name)
        tip = props.Get(ITEM, "ToolTip")
        print(str(tip[2]))
        print(str(tip[3]))
    elif cmd == "activate":
        obj, _ = item_props(bus, name)
        dbus.Interface(obj, ITEM).Activate(0, 0)
    elif cmd == "menu":
        _, root = layout(bus, name)
        out = []
        walk(root, 0, out)
        for depth, text, _ in out:
            print("  " * depth + text)
    elif cmd == "click":
        # As a panel does: each menu is announced before it is read, and
        # read afresh, since the clock may make it again when it opens.
        path = sys.argv[3:]
        node_id = 0
        for depth in range(len(path)):
            menu, root = layout(bus, name)
            menu.AboutToShow(node_id)
            menu, node = layout(bus, name)
            for want in path[:depth + 1]:
                found = [c for c in node[2] if label(c) == want]
                if not found:
                    sys.stderr.write("no menu entry %r\n" % want)
                    return 1
                node = found[0]
            node_id = int(node[0])
        menu.Event(node_id, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
