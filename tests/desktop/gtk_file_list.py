#!/usr/bin/env python3
"""The file names a GTK file chooser lists, as a screen reader reads them from the AT-SPI bus.

gtk_file_list.py [TIMEOUT] waits until an application on the bus shows a file chooser whose
list of files has rows, then prints the names of the list's first column, one a line. Exits 1
when no such chooser appears in TIMEOUT seconds.
"""

import sys
import time

import pyatspi


def descendants(accessible, depth=0):
    if accessible is None or depth > 40:
        return
    yield accessible
    for child in accessible:
        yield from descendants(child, depth + 1)


def file_names(chooser):
    """The names in the first column of the chooser's widest table: its list of files."""
    best = []
    for table in descendants(chooser):
        if table.getRole() not in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
            continue
        try:
            grid = table.queryTable()
        except NotImplementedError:
            continue
        names = []
        for row in range(grid.nRows):
            cell = grid.getAccessibleAt(row, 0)
            if cell is None:
                continue
            # GTK's name column holds the icon and the name as cells of their own.
            parts = [part.name for part in cell if part is not None and part.name]
            name = cell.name or " ".join(parts)
            if name:
                names.append(name)
        if len(names) > len(best):
            best = names
    return best


def main():
    timeout = float(sys.argv[1]) if len(sys.argv) > 1 else 30
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            for accessible in descendants(application):
                if accessible.getRole() == pyatspi.ROLE_FILE_CHOOSER:
                    names = file_names(accessible)
                    if names:
                        print("\n".join(names))
                        return 0
        time.sleep(0.5)
    print("no file chooser with files on the accessibility bus", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
