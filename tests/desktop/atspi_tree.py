#!/usr/bin/env python3
"""The program's accessibility tree as a screen reader reads it from the AT-SPI bus.

atspi_tree.py NAME [TIMEOUT] prints, once the application NAME has a window on the bus, one line
an object: its depth as indentation, role, name in quotes and description after "--" (the lines
of each joined by " / "), its states in brackets and the names of the objects labelling it
after "labelled by"; a list shows the number of its items instead of them. Exits 1 when the
application or a window of it does not appear in TIMEOUT seconds.
"""

import sys
import time

import pyatspi

INTERESTING_STATES = {
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_EDITABLE: "editable",
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_SHOWING: "showing",
    pyatspi.STATE_ACTIVE: "active",
    pyatspi.STATE_INVALID_ENTRY: "invalid-entry",
}


def find_application(name, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.name == name and application.childCount:
                return application
        time.sleep(0.2)
    return None


def labels_of(accessible):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return names


def dump(accessible, depth, out):
    states = accessible.getState()
    shown = [text for state, text in INTERESTING_STATES.items() if states.contains(state)]
    name = " / ".join(accessible.name.splitlines())
    line = '%s%s "%s"' % ("  " * depth, accessible.getRoleName(), name)
    if accessible.description:
        line += " -- " + " / ".join(accessible.description.splitlines())
    line += " [%s]" % " ".join(shown)
    labels = labels_of(accessible)
    if labels:
        line += " labelled by " + ", ".join('"%s"' % label for label in labels)
    # A list's items are its data (the camera catalogue), not its structure: counted only.
    if accessible.getRole() == pyatspi.ROLE_LIST:
        out.append(line + " %d items" % accessible.childCount)
        return
    out.append(line)
    for child in accessible:
        if child is not None:
            dump(child, depth + 1, out)


def main():
    name = sys.argv[1]
    timeout = float(sys.argv[2]) if len(sys.argv) > 2 else 30
    application = find_application(name, timeout)
    if application is None:
        print("no application %s with a window on the accessibility bus" % name, file=sys.stderr)
        return 1
    out = []
    dump(application, 0, out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
