# SPDX-License-Identifier: MIT
"""The window's layout as the X11 tests aim at it, in client-area pixels: the
tables in tests/data/layout/, which test_layout.cpp holds against the form resource."""

import collections
import os

TABLES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data", "layout")
CAPTION_COLOURS = {"clRed": "red", "clBlue": "blue"}

Key = collections.namedtuple("Key", "name caption rect colour frame tab")


def read(name, columns):
    """The rows of a table as dicts: blank-separated fields under a header
    line that must name the columns as expected; # starts a comment."""
    path = os.path.join(TABLES, name)
    with open(path, encoding="utf-8") as f:
        lines = [(n, line.split()) for n, line in enumerate(f, 1) if line.split() and not line.lstrip().startswith("#")]
    if not lines or lines[0][1] != columns:
        raise ValueError(f"{path}: the header is not {' '.join(columns)}")
    for n, fields in lines:
        if len(fields) != len(columns):
            raise ValueError(f"{path}:{n}: {len(fields)} fields, not {len(columns)}")
    return [dict(zip(columns, fields)) for _, fields in lines[1:]]


def rect(row):
    return tuple(int(row[c]) for c in ("left", "top", "width", "height"))


KEYS = [Key(r["name"], r["caption"], rect(r), CAPTION_COLOURS[r["colour"]], r["frame"], int(r["tab"]))
        for r in read("keys.txt", ["name", "caption", "left", "top", "width", "height", "colour", "frame", "tab"])]
KEY = {k.caption: k.rect for k in KEYS}  # by caption


def client_rects(rows):
    """Each area's rectangle in the client area, its parents' places added."""
    by_name = {r["name"]: r for r in rows}

    def place(name):
        row = by_name[name]
        left, top, width, height = rect(row)
        if row["parent"] == "-":
            return left, top, width, height
        parent_left, parent_top, _, _ = place(row["parent"])
        return parent_left + left, parent_top + top, width, height

    return {name: place(name) for name in by_name}


AREA = client_rects(read("areas.txt", ["name", "parent", "left", "top", "width", "height"]))
CLIENT_W, CLIENT_H = AREA["Form1"][2:]
DISPLAY = AREA["Edit1"]
ABOUT_PANEL = AREA["Panel1"]
CLOSE_ABOUT = AREA["BitBtn4"]  # the About panel's X


def within(area, left, top, width, height):
    """A rectangle given within an area, in the client area."""
    area_left, area_top, _, _ = AREA[area]
    return area_left + left, area_top + top, width, height
