#!/usr/bin/python3
"""What a screen reader gets from a page in Firefox or WebKit: the AT-SPI tree below its document.

    atspi_tree.py URL                 prints the document's outline, one object a line
    atspi_tree.py URL ROLE [NAME]     does the first action (press, check, ...) that the first object of
                                      that role (and name) in the document offers, as a screen reader does

An outline line is the object's role, its name as a JSON string and the states a screen reader speaks,
indented by two spaces a level:

    landmark "Site"
      push button "Menu" [expandable expanded]

Generic containers without a name (sections, panels, fillers: a span, an <i>) are not read out and are
left out, their children taking their place. The document is the one whose URL is URL (Firefox calls it
DocURL, WebKit URI); its browser reaches the accessibility bus of DBUS_SESSION_BUS_ADDRESS. Waits up to
20 seconds for the document to appear and to be read whole. Exit status 0, 1 with a message on standard
error, or 2 for a wrong command line.
"""
import json
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# How long the document may take to appear, and to be read without an object leaving the tree.
PATIENCE = 20.0

# The states of a control that screen readers speak.
SPOKEN_STATES = [
    pyatspi.STATE_CHECKABLE,
    pyatspi.STATE_CHECKED,
    pyatspi.STATE_EXPANDABLE,
    pyatspi.STATE_EXPANDED,
    pyatspi.STATE_COLLAPSED,
    pyatspi.STATE_HAS_POPUP,
    pyatspi.STATE_PRESSED,
]
GENERIC_ROLES = {pyatspi.ROLE_SECTION, pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER}


def children(accessible):
    return [child for child in accessible if child is not None]


# What the bus says of an object, or of the whole application behind it, that left it while it was read:
# D-Bus's words for an object path no longer served, and libatspi's for an application gone.
VANISHED = ("does not exist", "doesn't exist", "no such interface", "no such object", "unknown object", "no longer exists")


def vanished(error):
    """Whether the error says that what was read left the bus meanwhile. WebKit takes a list's objects
    away as the list closes, replaces a page's objects as the page changes and ends the web process of a
    page it has left a moment later, when the tree may still lead to it."""
    message = error.message.lower()
    return any(words in message for words in VANISHED)


def document_url(accessible):
    attributes = dict(a.split(":", 1) for a in accessible.queryDocument().getAttributes() if ":" in a)
    return attributes.get("DocURL", attributes.get("URI"))


def find_documents(accessible, found):
    """The documents below accessible, with their URLs; a part of the tree that leaves the bus while it is
    searched is passed over (the document sought, if it was there, is found again in the next round)."""
    try:
        if accessible.getRole() == pyatspi.ROLE_DOCUMENT_WEB:
            found.append((accessible, document_url(accessible)))
            return
        below = children(accessible)
    except GLib.Error as error:
        if not vanished(error):
            raise
        return
    for child in below:
        find_documents(child, found)


def find_document(url, end):
    while True:
        documents = []
        find_documents(pyatspi.Registry.getDesktop(0), documents)
        for document, document_address in documents:
            if document_address == url:
                return document
        if time.monotonic() > end:
            seen = ", ".join(str(address) for _, address in documents) or "none"
            raise LookupError(f"no document {url} on the accessibility bus (documents: {seen})")
        time.sleep(0.1)


def outline(accessible, depth, lines):
    for child in children(accessible):
        if child.getRole() in GENERIC_ROLES and not child.name:
            outline(child, depth, lines)
            continue
        states = child.getState()
        spoken = [pyatspi.stateToString(s) for s in SPOKEN_STATES if states.contains(s)]
        line = "  " * depth + f"{child.getRoleName()} {json.dumps(child.name)}"
        lines.append(line + (f" [{' '.join(spoken)}]" if spoken else ""))
        outline(child, depth + 1, lines)
    return lines


def find(accessible, role, name):
    for child in children(accessible):
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def do_first_action(accessible, timeout=5.0):
    """Firefox fills an object's actions in only once they are asked for: an action done before that
    does nothing. A screen reader asks which actions there are first; so does this."""
    end = time.monotonic() + timeout
    while True:
        action = accessible.queryAction()
        if action.nActions > 0:
            action.doAction(0)
            return
        if time.monotonic() > end:
            raise LookupError(f"the {accessible.getRoleName()} {json.dumps(accessible.name)} offers no action")
        time.sleep(0.05)


def run(url, role, name, end):
    document = find_document(url, end)
    if role is None:
        print("\n".join(outline(document, 0, [])))
        return
    target = find(document, role, name)
    if target is None:
        raise LookupError(f"no {role} {json.dumps(name) if name is not None else ''} in {url}")
    do_first_action(target)


def main(args):
    if len(args) not in (1, 2, 3):
        print("usage: atspi_tree.py URL [ROLE [NAME]]", file=sys.stderr)
        return 2
    url, role, name = (args + [None, None])[:3]
    # A busy browser answers late: every call waits up to 20 seconds for its answer instead of
    # libatspi's 0.8, after which the call fails.
    Atspi.set_timeout(20000, 20000)
    # An object can leave the tree while it is read: the whole reading starts again.
    end = time.monotonic() + PATIENCE
    while True:
        try:
            run(url, role, name, end)
            return 0
        except GLib.Error as error:
            if not vanished(error) or time.monotonic() > end:
                raise
        time.sleep(0.05)


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (LookupError, NotImplementedError, GLib.Error) as error:
        print(f"atspi_tree.py: {error}", file=sys.stderr)
        sys.exit(1)
