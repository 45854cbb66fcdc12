#!/usr/bin/env python3
"""Counts the label faults of every drawing kvo writes, with the boxes a
browser draws.

Runs a kvo binary on data files (by default every tests/data/*.kvo and
examples/**/*.kvo of a checkout, the fuzzing's findings apart), each in a
scratch folder of its own as the data-file cases run, collects every .svg
the runs write, has headless Chromium measure each <text> of each drawing
(getBBox turned by its transform, rotation included) and counts, over all
drawings, the faults the drawing checks of tests/support/drawing_text_checks.h
define, with the browser's boxes in place of the estimated ones:

  texts crossing (more than 1 px along both axes), an effort's mark or a
  leader through a text, a graduation off its tick (more than 1 px), an x
  graduation not turned a quarter (or a y one turned), an x graduation in
  the y labels' band, labels of one axis out of value order, a tag in
  another colour than the verdict of an effort it names, a leader ending
  more than 2 px from every tag, a text outside the drawing; and for the
  thin-walled sections' thickness drawings the point numbers written
  against the points drawn, and every wall the note names for the maximal
  shear stress ("Pour la paroi:NN") with an end left unnumbered; and for
  the axes and tags, a tick left without its graduation, a graph's axis
  keeping fewer than three graduations (and any drawing's axis, a
  section's too), two leaders crossing, a tag lying nearer another
  effort's point (the note's legend on the graduations' scale) than its
  own efforts'; the texts left out (graduations, point numbers, tags)
  that the note does not say under their drawing; and the numbers in the
  notes' table cells that the browser breaks over two lines, on screen and
  on paper.

The same faults are counted with the estimated boxes too, and every fault
one finds and the other does not is listed with both boxes; each glyph's
advance as the browser draws it is set against the estimate's table.

Standard library only. Example:

  scripts/drawing_counts.py --kvo build/release/bin/kvo --root .
"""

import argparse
import concurrent.futures
import html
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
from collections import Counter, defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(HERE, "drawing_counts_page.html")

# ---------------------------------------------------------------- reading


def attribute(element, name):
    """The value of the attribute in an element's opening tag (either
    quote), None when it has none: the same reading as the checks'."""
    start = 0
    while True:
        p = element.find(name + "=", start)
        if p < 0:
            return None
        start = p + 1
        if p > 0 and element[p - 1] not in " \n\t":
            continue
        q = p + len(name) + 1
        if q >= len(element) or element[q] not in "'\"":
            continue
        end = element.find(element[q], q + 1)
        if end < 0:
            return None
        return element[q + 1:end]


NUMBER = re.compile(r"\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)")


def number(text):
    """The number at the start of the text (blanks before it passed), None
    when there is none."""
    if text is None:
        return None
    m = NUMBER.match(text.lstrip(" "))
    if not m:
        return None
    v = float(m.group(1))
    return v if math.isfinite(v) else None


def font_size(value):
    """Pixels of a font-size value: "12", "12px", "9pt", "1em", "50%" of
    the browsers' 16 pixels; 16 when absent."""
    v = number(value) if value else None
    if v is None or v <= 0.0:
        return 16.0
    if "%" in value:
        return 16.0 * v / 100.0
    if "pt" in value:
        return v * 4.0 / 3.0
    if "em" in value:
        return 16.0 * v
    return v


def content(raw):
    """The element's text, each character reference one '?', blanks at
    both ends dropped."""
    out = []
    i = 0
    while i < len(raw):
        if raw[i] == "&":
            end = raw.find(";", i)
            if end >= 0 and end - i <= 10:
                out.append("&" if raw.startswith("&amp;", i) else "<" if raw.startswith("&lt;", i) else "?")
                i = end + 1
                continue
        out.append(raw[i])
        i += 1
    return "".join(out).strip(" \t\n")


# Advances in hundredths of an em from ' ' to '~': the larger of DejaVu
# Sans and Serif, Liberation Sans and Serif (the checks' table).
ADVANCE = [
    32, 41, 46, 84, 64, 95, 89, 28, 39, 39, 50, 84, 32, 36, 32, 34, 64, 64, 64, 64, 64, 64, 64, 64,
    64, 64, 34, 34, 84, 84, 84, 56, 102, 73, 74, 77, 81, 73, 70, 80, 88, 40, 50, 75, 67, 103, 88, 82,
    68, 82, 76, 69, 67, 85, 73, 103, 73, 73, 70, 39, 34, 39, 84, 56, 50, 62, 64, 56, 64, 62, 37, 64,
    65, 32, 31, 61, 32, 98, 65, 62, 64, 64, 48, 52, 41, 65, 60, 86, 60, 60, 53, 64, 34, 64, 84]
# The least advances (Times and Arial) that size a tag for its leader.
LEAST = [
    25, 27, 35, 50, 50, 83, 66, 18, 33, 33, 38, 56, 25, 33, 25, 27, 50, 50, 50, 50, 50, 50, 50, 50,
    50, 50, 27, 27, 56, 56, 56, 44, 92, 66, 66, 66, 72, 61, 55, 72, 72, 27, 29, 66, 55, 83, 72, 72,
    55, 72, 66, 55, 61, 72, 66, 94, 66, 66, 61, 27, 27, 27, 46, 50, 33, 44, 50, 44, 50, 44, 27, 50,
    50, 22, 22, 50, 22, 77, 50, 50, 50, 50, 33, 38, 27, 50, 50, 72, 50, 50, 44, 33, 20, 33, 54]


# Bold against the table: the widest bold glyphs reach 1.19 times it ('.'
# 0.38 em for 0.32), 1.22 with a margin. Every text is stroked in its
# colour, 1 px wide: its outline adds half a pixel on each side of the
# glyphs (the checks' estimate, as the placer's).
BOLD = 1.22
OUTLINE = 0.5


def glyph_class(c):
    """The class of a glyph whose advances the counts set side by side."""
    if c.isdigit():
        return "digits"
    if "A" <= c <= "Z":
        return "capitals"
    if "a" <= c <= "z":
        return "lower case"
    if c in ".,:;-+()[]":
        return "signs of numbers, tags"
    if " " <= c <= "~":
        return "other ASCII"
    return "outside ASCII"


def advance_em(c):
    if c == "?":
        return 0.9
    if " " <= c <= "~":
        return ADVANCE[ord(c) - 32] / 100.0
    return 0.9


def least_em(c):
    if " " <= c <= "~":
        return LEAST[ord(c) - 32] / 100.0
    return 0.22


class Text:
    """One <text> of a drawing as written: its place, turn, size, colour,
    content and its two boxes (estimated and drawn by the browser), each
    (x0, x1, y0, y1) on the drawing's page."""

    __slots__ = ("index", "element", "text", "raw", "x", "y", "dx", "dy", "angle", "cx", "cy", "size",
                 "bold", "stroke", "readable", "est", "least", "web", "web_start", "web_angle",
                 "web_advance", "web_height", "web_font")

    def __init__(self, index, element, raw):
        self.index = index
        self.element = element
        self.raw = raw
        self.text = content(raw)
        self.readable = True
        self.x = number(attribute(element, "x"))
        self.y = number(attribute(element, "y"))
        if self.x is None or self.y is None:
            self.readable = False
        self.dx = self.dy = 0.0
        for name in ("dx", "dy"):
            v = attribute(element, name)
            if v is not None:
                n = number(v)
                if n is None:
                    self.readable = False
                else:
                    setattr(self, name, n)
        self.angle, self.cx, self.cy = 0.0, self.x or 0.0, self.y or 0.0
        t = attribute(element, "transform")
        if t is not None and "rotate(" in t:
            parts = t[t.find("rotate(") + 7:].replace(",", " ").replace(")", " ").split()
            try:
                self.angle = float(parts[0])
                if len(parts) >= 3:
                    self.cx, self.cy = float(parts[1]), float(parts[2])
                else:
                    self.cx = self.cy = 0.0
            except (ValueError, IndexError):
                self.readable = False
        self.size = font_size(attribute(element, "font-size"))
        self.bold = attribute(element, "font-weight") == "bold"
        self.stroke = re.sub(r"\s+", "", attribute(element, "stroke") or "")
        self.est = self.least = self.web = None
        self.web_start = None
        self.web_angle = self.web_advance = self.web_height = None
        self.web_font = ""
        if self.readable:
            width = sum(advance_em(c) for c in self.text) * self.size
            if self.bold:
                width *= BOLD
            b = self.turned_box(width)
            self.est = (b[0] - OUTLINE, b[1] + OUTLINE, b[2] - OUTLINE, b[3] + OUTLINE)
            self.least = self.turned_box(sum(least_em(c) for c in self.text) * self.size)

    def turn(self, px, py):
        a = math.radians(self.angle)
        c, s = math.cos(a), math.sin(a)
        return (self.cx + c * (px - self.cx) - s * (py - self.cy), self.cy + s * (px - self.cx) + c * (py - self.cy))

    def turned_box(self, width):
        pts = [self.turn(px, py) for px in (self.x + self.dx, self.x + self.dx + width)
               for py in (self.y + self.dy - self.size, self.y + self.dy + 0.3 * self.size)]
        return (min(p[0] for p in pts), max(p[0] for p in pts), min(p[1] for p in pts), max(p[1] for p in pts))

    def base_start(self):
        return self.turn(self.x + self.dx, self.y + self.dy)


class Line:
    __slots__ = ("element", "x1", "y1", "x2", "y2", "kind", "style", "thin")

    def __init__(self, element):
        self.element = element
        self.style = attribute(element, "style") or ""
        vals = [number(attribute(element, n)) for n in ("x1", "y1", "x2", "y2")]
        self.x1, self.y1, self.x2, self.y2 = vals if None not in vals else (None,) * 4
        w = self.style.find("stroke-width:")
        width = number(self.style[w + 13:]) if w >= 0 else 0.0
        red = "rgb(210,  0,  0)" in self.style
        # A leader from a number to its mark: half a pixel wide, in any
        # colour but the grid's grey (the grid's lines are as thin).
        self.thin = width == 0.5 and "rgb(180,180,180)" not in self.style and self.x1 is not None
        green = "rgb(  0,110,  0)" in self.style
        if red and width == 3.0:
            self.kind = "cross"
        elif green and width == 2.0:
            self.kind = "diamond"
        elif (red or green) and width == 0.5:
            self.kind = "leader"
        else:
            self.kind = None


class Drawing:
    """One SVG file: its extent, its elements in the order written."""

    def __init__(self, case, relative, source):
        self.case = case
        self.relative = relative
        self.source = source
        self.error = None
        self.elements = []  # Text or Line, in the order written
        self.texts = []
        self.lines = []
        self.circles = []
        self.radii = []  # each circle's radius, 3 where unread
        start = source.find("<svg")
        if start < 0:
            self.error = "no svg element"
            return
        head = source[start:source.find(">", start)]
        self.width = number(attribute(head, "width")) or 0.0
        self.height = number(attribute(head, "height")) or 0.0
        vb = attribute(head, "viewBox")
        if vb is not None:
            try:
                self.extent = tuple(float(v) for v in vb.replace(",", " ").split()[:4])
            except ValueError:
                self.error = "viewBox unread"
        else:
            self.extent = (0.0, 0.0, self.width, self.height)
        p = 0
        index = 0
        while True:
            l, t = source.find("<line", p), source.find("<text", p)
            if l < 0 and t < 0:
                break
            q = min(v for v in (l, t) if v >= 0)
            close = source.find(">", q)
            if close < 0:
                break
            element = source[q:close]
            if q == t:
                end = source.find("</text>", close)
                if end < 0:
                    break
                text = Text(index, element, source[close + 1:end])
                index += 1
                self.texts.append(text)
                self.elements.append(text)
                p = end
            else:
                line = Line(element)
                self.lines.append(line)
                self.elements.append(line)
                p = close
        for m in re.finditer(r"<circle(.*?)/>", source, re.S):
            e = m.group(1)
            cx, cy = number(attribute(e, "cx")), number(attribute(e, "cy"))
            fill = re.sub(r"\s+", "", attribute(e, "fill") or "")
            self.circles.append((cx, cy, fill))
            self.radii.append(number(attribute(e, "r")) or 3.0)
        # The corners of the outlines whose points are numbered: a section's
        # contour (grey) and voids (white), a thin-walled section's nodes
        # (sky blue); each corner is a point's mark as a disc is.
        self.corners = []
        for m in re.finditer(r"<path\s+d=\"([^\"]*)\"([^>]*)>", source, re.S):
            fill = re.sub(r"\s+", "", attribute(m.group(2), "fill") or "")
            if fill not in ("rgb(153,153,153)", "rgb(255,255,255)", "rgb(153,204,255)"):
                continue
            vals = [float(v) for v in re.findall(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?", m.group(1))]
            own = {}
            for k in range(0, len(vals) - 1, 2):
                own.setdefault((round(2.0 * vals[k]), round(2.0 * vals[k + 1])), (vals[k], vals[k + 1]))
            self.corners.extend(own.values())

    def inline(self):
        """The <svg> element alone, for a page to hold."""
        start = self.source.find("<svg")
        end = self.source.rfind("</svg>")
        return self.source[start:end + 6] if start >= 0 and end >= 0 else ""


# ---------------------------------------------------------------- the faults


def crossed(a, b):
    return min(a[1], b[1]) - max(a[0], b[0]) > 1.0 and min(a[3], b[3]) - max(a[2], b[2]) > 1.0


def segment_through(ax, ay, bx, by, box):
    """Whether the segment runs through the box shrunk by a pixel a side."""
    x0, x1, y0, y1 = box[0] + 1.0, box[1] - 1.0, box[2] + 1.0, box[3] - 1.0
    if not (x0 < x1) or not (y0 < y1):
        return False
    t0, t1 = 0.0, 1.0
    p = (-(bx - ax), bx - ax, -(by - ay), by - ay)
    q = (ax - x0, x1 - ax, ay - y0, y1 - ay)
    for k in range(4):
        if p[k] == 0.0:
            if q[k] < 0.0:
                return False
            continue
        t = q[k] / p[k]
        if p[k] < 0.0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return False
    return True


def fmt_box(b):
    return "none" if b is None else "[%.1f, %.1f] x [%.1f, %.1f]" % b


def tick_of(line, width, height):
    """(vertical, place across the axis, half-length) of a tick of the axes'
    colour, None when the line is no tick."""
    if "rgb( 50, 50, 50)" not in line.style or "1.500" not in line.style or line.x1 is None:
        return None
    vertical = abs(line.x1 - line.x2) < 1e-6
    if not vertical and abs(line.y1 - line.y2) >= 1e-6:
        return None
    length = abs(line.y1 - line.y2) if vertical else abs(line.x1 - line.x2)
    extent = height if vertical else width
    if not (length > 0.0) or (extent > 0.0 and length >= 0.1 * extent):
        return None
    return (vertical, line.x1 if vertical else line.y1, length / 2.0)


GRADUATION_CHARS = set("+-.0123456789E")


def graduations(d):
    out = []
    for k in range(len(d.elements) - 1):
        a, b = d.elements[k], d.elements[k + 1]
        if not isinstance(a, Line) or not isinstance(b, Text):
            continue
        t = tick_of(a, d.width, d.height)
        if t is None or not b.readable:
            continue
        v = number(b.text)
        if v is None or any(c not in GRADUATION_CHARS for c in b.text):
            continue
        out.append((t[0], t[1], v, b))
    return out


def y_column(y_boxes, b):
    """The y labels' band about the box's height: the box around the y
    labels beside that height and the nearest one wholly above and wholly
    below it, as wide as the labels it holds there (None without any)."""
    held, above, below = [], None, None
    for e in y_boxes:
        if e[3] <= b[2]:
            if above is None or e[3] > above[3]:
                above = e
        elif e[2] >= b[3]:
            if below is None or e[2] < below[2]:
                below = e
        else:
            held.append(e)
    held += [e for e in (above, below) if e is not None]
    if not held:
        return None
    return (min(e[0] for e in held), max(e[1] for e in held), min(e[2] for e in held), max(e[3] for e in held))


def half_ticks(d):
    half = [0.0, 0.0]
    for e in d.elements:
        if isinstance(e, Line):
            t = tick_of(e, d.width, d.height)
            if t is not None:
                k = 0 if t[0] else 1
                half[k] = max(half[k], t[2])
    size = (d.width, d.height)
    for k in range(2):
        if half[k] == 0.0 and size[1 - k] > 10.0:
            half[k] = (size[1 - k] - 10.0) / 100.0
    return half


def tags(d):
    out = []
    for t in d.texts:
        if not t.text or not t.readable:
            continue
        red = "210,0,0" in t.stroke
        green = "0,110,0" in t.stroke
        if red or green:
            out.append((t, red))
    return out


def tag_names(text):
    return [n.strip(" ") for n in text.split(",") if n.strip(" ")]


def verdicts_note(note, drawing):
    """The verdict (True: fails) of each tag of the drawing's diagram, read
    from the note's legend after the drawing and from its summary, as the
    checks read it."""
    results, doubtful_results = {}, {}
    title = ""
    row = "<TD><a href='#"
    p = 0
    while True:
        t, r = note.find("<summary>", p), note.find(row, p)
        if t < 0 and r < 0:
            break
        if t >= 0 and (r < 0 or t < r):
            end = note.find("</summary>", t)
            text = re.sub(r"<[^>]*>", "", note[t + 9:end])
            text = re.sub(r"&#[^;]*;", "", text).replace(" - ", "-")
            title = text.strip(" ")
            p = end
            continue
        start = note.find(">", r + len(row)) + 1
        end = note.find("</a>", start)
        end_row = note.find("</TR>", end)
        line = note[end:end_row]
        no = "marque_non_justifiee" in line
        yes = "marque_justifiee" in line
        if no or yes:
            key = note[start:end] + " - " + title
            if key in results and results[key] != no:
                doubtful_results[key] = True
            results[key] = no
        p = end_row
    for key in doubtful_results:
        results.pop(key, None)
    verdicts, doubtful = {}, {}
    since = note.find(drawing + "'")
    if since < 0:
        return {}
    t = note.find("gende diagramme", since)
    if t >= 0:
        end = note.find("</TABLE>", t)
        r = note.find("<TR", t)
        head = True
        while r >= 0 and r < end:
            end_row = note.find("</TR>", r)
            cells = re.findall(r"<TD(?: [^>]*)?>(.*?)</TD>", note[r:end_row], re.S)[:2]
            if head or len(cells) < 2:
                head = False
            else:
                v = results.get(cells[0])
                if v is None:
                    doubtful[cells[1]] = True
                else:
                    if cells[1] in verdicts and verdicts[cells[1]] != v:
                        doubtful[cells[1]] = True
                    verdicts[cells[1]] = v
            r = note.find("<TR", r + 1)
    for name in doubtful:
        verdicts.pop(name, None)
    return verdicts


FAULTS = [
    ("outside", "text outside the drawing"),
    ("crossing", "texts crossing (> 1 px both axes)"),
    ("mark", "effort's mark through a text"),
    ("leader_through", "leader through a text"),
    ("off_tick", "graduation off its tick (> 1 px)"),
    ("not_turned", "x graduation not turned a quarter / y turned"),
    ("y_band", "x graduation in the y labels' band"),
    ("y_band_flat", "  of which flat (reads as a y value)"),
    ("order", "axis labels out of value order"),
    ("tag_colour", "tag name in another verdict's colour"),
    ("leader_far", "leader ending > 2 px from every tag"),
    ("cisa_wall", "wall named by the note with an end unnumbered"),
    ("unlabelled", "graduation (tick) without label"),
    ("unlabelled_free", "  of which with a free place at its tick"),
    ("few_labels", "axis keeping fewer than three labels"),
    ("few_values", "axis with fewer than three values (any drawing)"),
    ("unsaid", "text left out unsaid under its drawing"),
    ("leaders_crossing", "leaders crossing each other"),
    ("tag_far", "tag nearer another effort's mark than its own"),
    ("grad_far", "graduation > 25 px from its axis line"),
    ("grad_side", "y graduation on the wrong side of its tick"),
    ("number_near", "number on a mark or nearer another's mark"),
    ("row_together", "texts of one row run together (< 3 px)"),
    ("no_end", "axis without its end graduations"),
    ("rule_untrue", "CISA rule line untrue under its drawing"),
]
# The faults whose finding depends on the texts' boxes.
BOXED = {"unlabelled_free", "outside", "crossing", "mark", "leader_through", "y_band", "y_band_flat", "order", "leader_far", "tag_far"}


def axis_lines(d, graphs_only=True):
    """(horizontal, vertical): whether the drawing is a graph (grid lines
    drawn) with an x axis (a horizontal line of the axes' colour longer than
    a tick) and a y axis; with graphs_only false, whether any drawing
    (a section's, a thin-walled section's: no grid, arrow heads) has
    them."""
    has = [False, False]
    if graphs_only and not any("rgb(180,180,180)" in ln.style for ln in d.lines):
        return has
    for ln in d.lines:
        if "rgb( 50, 50, 50)" not in ln.style or "1.500" not in ln.style or ln.x1 is None:
            continue
        if tick_of(ln, d.width, d.height) is not None:
            continue
        if abs(ln.y1 - ln.y2) < 1e-6 and abs(ln.x1 - ln.x2) > 0.0:
            has[0] = True
        elif abs(ln.x1 - ln.x2) < 1e-6 and abs(ln.y1 - ln.y2) > 0.0:
            has[1] = True
    return has


def unlabelled_ticks(d):
    """The ticks of the axes written with no graduation after them: (vertical,
    place along the axis)."""
    out = []
    for k, e in enumerate(d.elements):
        if not isinstance(e, Line):
            continue
        t = tick_of(e, d.width, d.height)
        if t is None:
            continue
        nxt = d.elements[k + 1] if k + 1 < len(d.elements) else None
        labelled = (isinstance(nxt, Text) and nxt.readable and number(nxt.text) is not None
                    and all(c in GRADUATION_CHARS for c in nxt.text))
        if not labelled:
            out.append((t[0], e.x1 if t[0] else e.y1))
    return out


def three_figures(v):
    """A value as the graphs' axes write it: three significant figures,
    fixed between 0.1 and 1000, else 0.ddd with an exponent."""
    if v is None:
        return None
    if v == 0.0:
        return "0.00"
    a = abs(v)
    e = int(math.floor(math.log10(a))) + 1
    digits = int(round(a / 10.0 ** e * 1000))
    if digits >= 1000:
        digits, e = digits // 10, e + 1
    sign = "-" if v < 0 else ""
    if 0 <= e <= 3:
        t = "%.*f" % (3 - e, digits * 10.0 ** (e - 3))
        return sign + (t if "." in t else t + ".")
    return "%s0.%03dE%s%02d" % (sign, digits, "-" if e < 0 else "+", abs(e))


def free_places(d, vertical, where, box, y_boxes):
    """The places at an unlabelled tick where the axis's shortest label
    would stand free, as the axis's labels are placed: an x label turned a
    quarter, down or up from either side of the axis, out of the y labels'
    band; a y label flat, above or below its tick, right or left of the
    axis, on its value's side of its tick (above for a positive value),
    within 25 px of the axis. Each candidate's box is the estimate the
    drawing's own labels are placed by; it must lie within the drawing,
    cross no other text's box, run together with none in its row, and carry
    no mark nor a point's dot. The shortest label makes the test lenient: a tick
    found without a free place has none for any of its axis's labels."""
    tick = None
    for e in d.lines:
        t = tick_of(e, d.width, d.height)
        if t is not None and t[0] == vertical and abs((e.x1 if vertical else e.y1) - where) < 1e-6:
            tick = e
            break
    own = [t for v, _, _, t in graduations(d) if v == vertical and t.readable]
    if tick is None or not own:
        return []
    if vertical:
        own = [t for t in own if abs(t.dx) > 0.0] or own
    model = min(own, key=lambda t: len(t.text.strip()))
    text = model.text.strip()
    # The label itself where the axis's labels read as its values written
    # with three figures (the graphs' format): its value from the scale.
    maps = page_scale(d)
    scale = maps[0] if vertical else maps[1]
    value = (where - scale[1]) / scale[0] if scale is not None and scale[0] != 0.0 else None
    if value is not None and all(three_figures(number(t.text)) == t.text.strip() for t in own):
        text = three_figures(value)
    size = model.size
    width = sum(advance_em(c) for c in text) * size * (BOLD if model.bold else 1.0)
    font = ' font-size="%s"' % attribute(model.element, "font-size") if attribute(model.element, "font-size") else ""
    cands = []
    if vertical:
        top = min(tick.y1, tick.y2)
        along = abs(model.dx)
        across = model.dy
        for x, y, ddx, angle in ((where, top, along, 90), (where, top, along, -90),
                                 (where, top + along + width, 0.0, -90), (where, top - along - width, 0.0, 90)):
            cands.append('<text x="%r" y="%r" dx="%r" dy="%r" transform="rotate(%d %r %r)"%s'
                         % (x, y, ddx, across, angle, x, y, font))
    else:
        right = max(tick.x1, tick.x2)
        left = min(tick.x1, tick.x2) - width
        gap = abs(model.dy)
        # Above its tick for a positive value, below it for a negative one.
        sides = (-gap, gap) if value is None or abs(value) < 1e-12 else ((-gap,) if value > 0.0 else (gap,))
        for x in (right, left):
            for dy in sides:
                cands.append('<text x="%r" y="%r" dx="0" dy="%r"%s' % (x, where, dy, font))
    others = [t for t in d.texts if t.readable and t.text and box(t) is not None]
    marks = [ln for ln in d.lines if ln.kind is not None and ln.x1 is not None]
    x0, y0, w, h = d.extent
    found = []
    for element in cands:
        c = Text(-1, element, " " + text)
        b = c.est
        if b is None or b[0] < x0 or b[2] < y0 or b[1] > x0 + w or b[3] > y0 + h:
            continue
        if any(crossed(b, box(t)) for t in others):
            continue
        if any(segment_through(ln.x1, ln.y1, ln.x2, ln.y2, b) for ln in marks):
            continue
        # Nor over a point's or a bar's dot.
        if any(crossed(b, (cx - 3.0, cx + 3.0, cy - 3.0, cy + 3.0)) for cx, cy, _ in d.circles
               if cx is not None and cy is not None):
            continue
        if vertical and y_boxes:
            band = y_column(y_boxes, b)
            if band is not None and crossed(b, band):
                continue
        # Within reach of its axis, and a space from the texts of its row.
        axe = (tick.y1 + tick.y2) / 2.0 if vertical else (tick.x1 + tick.x2) / 2.0
        lo, hi = (b[2], b[3]) if vertical else (b[0], b[1])
        if (lo - axe if axe < lo else (axe - hi if axe > hi else 0.0)) > REACH:
            continue
        if any(rows_together([t, c], lambda u: b if u is c else box(u)) for t in others):
            continue
        found.append(b)
    return found


def crossing_segments(a, b):
    """Whether two segments ((x1, y1), (x2, y2)) cross, an end shared or
    within a pixel of the other apart (leaders from one mark)."""
    (ax, ay), (bx, by) = a
    (cx, cy), (dx, dy) = b
    for p in (a[0], a[1]):
        for q in (b[0], b[1]):
            if math.hypot(p[0] - q[0], p[1] - q[1]) <= 1.0:
                return False

    def side(ox, oy, px, py, qx, qy):
        return (px - ox) * (qy - oy) - (py - oy) * (qx - ox)
    d1, d2 = side(cx, cy, dx, dy, ax, ay), side(cx, cy, dx, dy, bx, by)
    d3, d4 = side(ax, ay, bx, by, cx, cy), side(ax, ay, bx, by, dx, dy)
    return d1 * d2 < 0.0 and d3 * d4 < 0.0


def page_scale(d):
    """The world-to-page maps of both axes read from the graduations at their
    ticks (value, place): (ax, bx) with page = a value + b, None for an axis
    with fewer than two distinct values."""
    maps = []
    grads = graduations(d)
    for vertical in (True, False):
        pts = {}
        for v, tick, value, _ in grads:
            if v == vertical:
                pts[value] = tick
        if len(pts) < 2:
            maps.append(None)
            continue
        vs = sorted(pts)
        a = (pts[vs[-1]] - pts[vs[0]]) / (vs[-1] - vs[0])
        maps.append((a, pts[vs[0]] - a * vs[0]))
    return maps


def box_gap(b, x, y):
    return math.hypot(max(b[0] - x, 0.0, x - b[1]), max(b[2] - y, 0.0, y - b[3]))


# Pixels from its axis line within which a graduation reads as its axis's,
# and the least space between two texts of one row.
REACH = 25.0
ROW_SPACE = 3.0


def tick_axes(d):
    """{index of a graduation's text: page place of its axis line across it
    (the middle of its tick)}."""
    out = {}
    for k in range(len(d.elements) - 1):
        a, b = d.elements[k], d.elements[k + 1]
        if not isinstance(a, Line) or not isinstance(b, Text):
            continue
        t = tick_of(a, d.width, d.height)
        if t is not None:
            out[b.index] = (a.y1 + a.y2) / 2.0 if t[0] else (a.x1 + a.x2) / 2.0
    return out


def axes_without_ends(d):
    """The axes (x: vertical ticks, y: horizontal ones) of two ticks or more
    whose lowest or highest tick has no graduation after it."""
    ticks = {True: [], False: []}
    for k, e in enumerate(d.elements):
        if not isinstance(e, Line):
            continue
        t = tick_of(e, d.width, d.height)
        if t is None:
            continue
        nxt = d.elements[k + 1] if k + 1 < len(d.elements) else None
        labelled = (isinstance(nxt, Text) and nxt.readable and number(nxt.text) is not None
                    and all(c in GRADUATION_CHARS for c in nxt.text))
        ticks[t[0]].append((e.x1 if t[0] else e.y1, labelled))
    out = []
    for vertical, l in ticks.items():
        if len(l) < 2:
            continue
        l.sort()
        for where, labelled in (l[0], l[-1]):
            if not labelled:
                out.append((vertical, where))
    return out


# Pixels from a number's box within which a leader's end reads as the
# number's, and beyond a mark's radius within which its other end reads as
# on the mark.
LEADER_REACH = 2.0
MARK_REACH = 1.0
# Pixels within which two marks read as near a text: the nearer to its
# centre is read.
READING_TIE = 1.0


def number_leaders(d, nums, box):
    """{index of a number: (x, y) of the far end of its leader}: each thin
    line with an end within LEADER_REACH of a number's box (drawn or
    estimated) is that number's
    leader (the number nearest that end; the nearest end of the leaders a
    number has)."""
    best = {}
    for ln in d.lines:
        if not ln.thin:
            continue
        for (ex, ey), far in (((ln.x1, ln.y1), (ln.x2, ln.y2)), ((ln.x2, ln.y2), (ln.x1, ln.y1))):
            # The box drawn, or the estimated one the leader was ended at
            # (an em above the base line, where a browser's digits stand
            # lower).
            gaps = [(min(box_gap(b, ex, ey) for b in (box(t), t.est) if b is not None), t.index) for t in nums]
            if not gaps:
                continue
            gap, k = min(gaps)
            if gap <= LEADER_REACH and (k not in best or gap < best[k][0]):
                best[k] = (gap, far)
    return {k: far for k, (_, far) in best.items()}


class NumberReading:
    """How the point or bar numbers (whole numbers) of a drawing of marks
    (discs, and the corners of the outlines whose points are numbered)
    read: the marks, one a spot (half a pixel), with the count of points on
    each (on_spot); the numbers (nums); for each mark the numbers whose
    leaders end on it (named) and the numbers without a leader that read
    it as their nearest (by_mark, nearest first); the numbers lying on a
    mark or on a leader ending on no mark (astray). A number on a leader
    names the mark at the leader's far end; one without names its nearest
    mark."""

    def __init__(self, d, box):
        # Each spot (half a pixel) once, with the number of marks on it: two
        # discs, or two outlines' corners, on one spot are two points, each
        # with its number (a disc on a corner is counted once).
        self.marks = marks = []
        spots = {}
        self.on_spot = on_spot = Counter()
        discs = Counter()
        for cx, cy, r in [(cx, cy, r) for (cx, cy, _), r in zip(d.circles, d.radii) if cx is not None and cy is not None]:
            key = (round(2.0 * cx), round(2.0 * cy))
            discs[key] += 1
            if key not in spots:
                spots[key] = len(marks)
                marks.append((cx, cy, r))
        for key, n in discs.items():
            on_spot[spots[key]] = n
        corners = Counter()
        for x, y in d.corners:
            key = (round(2.0 * x), round(2.0 * y))
            corners[key] += 1
            if key not in spots:
                spots[key] = len(marks)
                marks.append((x, y, 0.0))
        for key, n in corners.items():
            on_spot[spots[key]] = max(on_spot[spots[key]], n)
        self.nums = nums = [t for t in d.texts if t.readable and re.fullmatch(r"\d+", t.text or "") and box(t) is not None]
        self.astray = []
        self.named = defaultdict(list)  # mark -> the numbers whose leaders end on it
        self.nearest = {}
        self.by_mark = defaultdict(list)
        if not marks:
            return
        leaders = number_leaders(d, nums, box)
        for t in nums:
            b = box(t)
            if any(b[0] + 1.0 < cx < b[1] - 1.0 and b[2] + 1.0 < cy < b[3] - 1.0 for cx, cy, _ in marks):
                self.astray.append((t, "on a mark"))
            if t.index in leaders:
                fx, fy = leaders[t.index]
                k = min(range(len(marks)), key=lambda k: math.hypot(marks[k][0] - fx, marks[k][1] - fy))
                if math.hypot(marks[k][0] - fx, marks[k][1] - fy) > marks[k][2] + MARK_REACH:
                    if all(t is not u for u, _ in self.astray):
                        self.astray.append((t, "on a leader ending at (%g, %g) on no mark" % (fx, fy)))
                else:
                    self.named[k].append(t)
                continue
            self.nearest[t.index] = self.read_as(b)
        for t in nums:
            if t.index in self.nearest:
                self.by_mark[self.nearest[t.index][0]].append(t)
        for l in self.by_mark.values():
            l.sort(key=lambda t: self.nearest[t.index][1])

    def read_as(self, b):
        """The page's reading: the mark whose centre lies nearest the box;
        among those within READING_TIE of the nearest, the one whose centre
        lies nearest the box's centre."""
        marks = self.marks
        gaps = [box_gap(b, cx, cy) for cx, cy, _ in marks]
        least = min(gaps)
        mx, my = (b[0] + b[1]) / 2.0, (b[2] + b[3]) / 2.0
        k = min((k for k in range(len(marks)) if gaps[k] <= least + READING_TIE),
                key=lambda k: math.hypot(marks[k][0] - mx, marks[k][1] - my))
        return k, gaps[k]


def numbers_misread(d, box):
    """The point or bar numbers misread (NumberReading): one lying on a
    mark; one on a leader whose far end is on no mark; one without a leader
    whose nearest mark another number lies nearer to, or a leader names."""
    r = NumberReading(d, box)
    out = list(r.astray)
    for k, l in r.by_mark.items():
        # As many numbers read a spot as it holds marks: those its leaders
        # end on first, then the nearest.
        readers = (r.named[k] + l)[:r.on_spot[k]]
        if r.named[k]:
            why = "nearest the mark at (%g, %g) that the leader of \"%s\" names" % (r.marks[k][0], r.marks[k][1], r.named[k][0].text)
        else:
            why = "nearer the mark at (%g, %g) of \"%s\"" % (r.marks[k][0], r.marks[k][1], l[0].text)
        for t in l:
            # The same number written twice by its mark names it still.
            if any(t is u or t.text == u.text for u in readers):
                continue
            if all(t is not u for u, _ in out):
                out.append((t, why))
    return out


def numbers_read_as_own(d, box):
    """The numbers of a drawing of marks that read as their own mark's: as
    many a spot as it holds points, those its leaders end on first, then
    the nearest; none lying on a mark or astray on a leader."""
    r = NumberReading(d, box)
    astray = {id(t) for t, _ in r.astray}
    own = 0
    for k in range(len(r.marks)):
        readers = (r.named.get(k, []) + r.by_mark.get(k, []))[:r.on_spot[k]]
        seen = set()
        for t in readers:
            if id(t) not in astray and t.text not in seen:
                seen.add(t.text)
                own += 1
    return own, len(r.nums)


def unnumbered_points(d, box):
    """The points of a drawing of marks that no number reads as its own (a
    spot of two points read by one number leaves one unnumbered)."""
    r = NumberReading(d, box)
    return sum(max(0, r.on_spot[k] - len({t.text for t in r.named.get(k, []) + r.by_mark.get(k, [])}))
               for k in range(len(r.marks)))


def rows_together(texts, box):
    """Pairs of texts read the same way (flat, or turned a quarter) in one
    row (sharing half the height of the lower across it) whose boxes do not
    cross but stand less than ROW_SPACE apart along it."""
    out = []
    cells = defaultdict(list)
    for t in texts:
        b = box(t)
        turned = abs(abs(t.web_angle if t.web_angle is not None else t.angle) - 90.0) < 1e-3
        for cy in range(int((b[2] if not turned else b[0]) // 20), int((b[3] if not turned else b[1]) // 20) + 1):
            cells[(turned, cy)].append(t)
    seen = set()
    for (turned, _), l in cells.items():
        for i in range(len(l)):
            for j in range(i + 1, len(l)):
                a, c = l[i], l[j]
                key = (min(a.index, c.index), max(a.index, c.index))
                if key in seen:
                    continue
                seen.add(key)
                ba, bc = box(a), box(c)
                if crossed(ba, bc):
                    continue
                lo, hi = (0, 1) if not turned else (2, 3)
                alo, ahi = (2, 3) if not turned else (0, 1)
                common = min(ba[ahi], bc[ahi]) - max(ba[alo], bc[alo])
                least = min(ba[ahi] - ba[alo], bc[ahi] - bc[alo])
                if least <= 0.0 or common < 0.5 * least:
                    continue
                if max(ba[lo], bc[lo]) - min(ba[hi], bc[hi]) < ROW_SPACE:
                    out.append((a, c))
    return out


def faults(d, which, verdicts, places=None, said=None):
    """Every fault of the drawing with the boxes `which` ("est", "web" or "stroked"):
    a list of (kind, key, description, texts involved)."""
    if which == "est":
        box, least = (lambda t: t.est), (lambda t: t.least)
    elif which == "web":
        box = least = (lambda t: t.web)
    else:
        # The glyphs with their outline: the texts are stroked in their
        # colour, 1 px wide, half of it outside the glyph box.
        box = least = (lambda t: None if t.web is None else
                       (t.web[0] - 0.5, t.web[1] + 0.5, t.web[2] - 0.5, t.web[3] + 0.5))
    out = []
    texts = [t for t in d.texts if t.readable and t.text and box(t) is not None]
    x0, y0, w, h = d.extent
    for t in texts:
        b = box(t)
        if b[0] < x0 or b[2] < y0 or b[1] > x0 + w or b[3] > y0 + h:
            out.append(("outside", (t.index,), '"%s" at %s outside [%g, %g] x [%g, %g]'
                        % (t.text, fmt_box(b), x0, x0 + w, y0, y0 + h), [t]))
    for i in range(len(texts)):
        a = texts[i]
        ba = box(a)
        for j in range(i + 1, len(texts)):
            b = texts[j]
            bb = box(b)
            if not crossed(ba, bb):
                continue
            if a.text == b.text and abs(ba[0] - bb[0]) < 0.5 and abs(ba[2] - bb[2]) < 0.5:
                continue
            out.append(("crossing", (a.index, b.index), '"%s" at %s and "%s" at %s'
                        % (a.text, fmt_box(ba), b.text, fmt_box(bb)), [a, b]))
    for ln in d.lines:
        if ln.kind is None or ln.x1 is None:
            continue
        for t in texts:
            if segment_through(ln.x1, ln.y1, ln.x2, ln.y2, box(t)):
                kind = "leader_through" if ln.kind == "leader" else "mark"
                out.append((kind, (t.index, ln.x1, ln.y1, ln.x2, ln.y2), '%s (%g, %g)-(%g, %g) through "%s" at %s'
                            % (ln.kind, ln.x1, ln.y1, ln.x2, ln.y2, t.text, fmt_box(box(t))), [t]))
    # Graduations: at the tick by the base line's start, turned or flat by
    # the drawn turn, read in order by the boxes' centres.
    half_x, half_y = half_ticks(d)
    axes = tick_axes(d)
    on_x, on_y = [], []
    for vertical, tick, value, t in graduations(d):
        if box(t) is None:
            continue
        if which != "est" and t.web_start is not None:
            base, angle = t.web_start, t.web_angle
        else:
            base, angle = t.base_start(), t.angle
        b = box(t)
        centre = ((b[0] + b[1]) / 2.0, (b[2] + b[3]) / 2.0)
        if vertical:
            if abs(abs(angle) - 90.0) > 1e-3:
                out.append(("not_turned", (t.index,), 'x graduation "%s" not turned (rotation %g)' % (t.text, angle), [t]))
            elif abs(base[0] - tick) > 0.2 * half_y + 1.0:
                out.append(("off_tick", (t.index,), 'x graduation "%s" %.1f px from its tick at x = %g'
                            % (t.text, abs(base[0] - tick), tick), [t]))
            on_x.append((centre[0], value, t))
        else:
            gap = min(abs(base[1] - (tick - half_x)), abs(base[1] - (tick + half_x)))
            # A label pushed in just below the drawing's top, where no label
            # fits by a tick that near it, reads at its tick while its
            # height spans the tick's (the estimated box: the one the label
            # was set by, whatever the font drawn).
            below_top = t.est is not None and t.est[2] <= 2.0 and t.est[2] <= tick <= base[1]
            if abs(angle) > 1e-3:
                out.append(("not_turned", (t.index,), 'y graduation "%s" turned (rotation %g)' % (t.text, angle), [t]))
            elif gap > 1.0 and not below_top:
                out.append(("off_tick", (t.index,), 'y graduation "%s" base line %.1f px off its place by its tick at y = %g'
                            % (t.text, gap, tick), [t]))
            on_y.append((centre[1], value, t))
            if (value > 0.0 and base[1] > tick + 0.5) or (value < 0.0 and base[1] < tick - 0.5):
                out.append(("grad_side", (t.index,), 'y graduation "%s" base line at y = %.1f on the wrong side of its tick at y = %g'
                            % (t.text, base[1], tick), [t]))
        axe = axes.get(t.index)
        if axe is not None:
            lo, hi = (b[2], b[3]) if vertical else (b[0], b[1])
            far = lo - axe if axe < lo else (axe - hi if axe > hi else 0.0)
            if far > REACH:
                out.append(("grad_far", (t.index,), '%s graduation "%s" at %s %.1f px from its axis at %g'
                            % ("x" if vertical else "y", t.text, fmt_box(b), far, axe), [t]))
    for axis, labels, growing in (("x", on_x, True), ("y", on_y, False)):
        labels.sort(key=lambda e: e[0])
        for k in range(1, len(labels)):
            a, b = labels[k - 1][1], labels[k][1]
            if (b > a) if growing else (b < a):
                continue
            out.append(("order", (labels[k - 1][2].index, labels[k][2].index), '%s graduations "%s" then "%s" out of value order'
                        % (axis, labels[k - 1][2].text, labels[k][2].text), [labels[k - 1][2], labels[k][2]]))
    if on_y:
        bs = [box(t) for _, _, t in on_y]
        for _, _, t in on_x:
            band = y_column(bs, box(t))
            if band is not None and crossed(box(t), band):
                desc = 'x graduation "%s" at %s in the y labels\' band %s' % (t.text, fmt_box(box(t)), fmt_box(band))
                out.append(("y_band", (t.index,), desc, [t]))
                if abs(t.web_angle if which != "est" and t.web_angle is not None else t.angle) < 1e-3:
                    out.append(("y_band_flat", (t.index,), desc, [t]))
    for t, why in numbers_misread(d, box):
        out.append(("number_near", (t.index,), 'number "%s" at %s %s' % (t.text, fmt_box(box(t)), why), [t]))
    for a, c in rows_together(texts, box):
        out.append(("row_together", (a.index, c.index), '"%s" at %s and "%s" at %s run together'
                    % (a.text, fmt_box(box(a)), c.text, fmt_box(box(c))), [a, c]))
    for vertical, where in axes_without_ends(d):
        out.append(("no_end", (vertical, round(where, 3)), '%s axis without its end graduation at %g'
                    % ("x" if vertical else "y", where), []))
    # Tags and leaders.
    tag_list = tags(d)
    for t, red in tag_list:
        for name in tag_names(t.text):
            if name in verdicts and verdicts[name] != red:
                out.append(("tag_colour", (t.index, name), 'tag "%s" in %s names %s, which %s'
                            % (t.text, "red" if red else "green", name, "fails" if verdicts[name] else "passes"), [t]))
    for ln in d.lines:
        if ln.kind != "leader" or ln.x1 is None:
            continue
        best, near = 1e300, None
        for t, _ in tag_list:
            b = least(t)
            if b is None:
                continue
            ex = max(b[0] - ln.x2, 0.0, ln.x2 - b[1])
            ey = max(b[2] - ln.y2, 0.0, ln.y2 - b[3])
            if math.hypot(ex, ey) < best:
                best, near = math.hypot(ex, ey), t
        if best <= 2.0:
            continue
        out.append(("leader_far", (ln.x1, ln.y1, ln.x2, ln.y2), 'leader from (%g, %g) ends at (%g, %g), %.1f px from %s'
                    % (ln.x1, ln.y1, ln.x2, ln.y2, best, '"%s" at %s' % (near.text, fmt_box(least(near))) if near else "any tag"),
                    [near] if near else []))
    # Every axis keeps a scale: its ticks labelled, three labels at least;
    # no leader crosses another (the same with every set of boxes).
    if True:
        for vertical, where in unlabelled_ticks(d):
            out.append(("unlabelled", (vertical, round(where, 3)), '%s graduation at %s = %g without label'
                        % ("x" if vertical else "y", "x" if vertical else "y", where), []))
            free = free_places(d, vertical, where, box, [box(t) for _, _, t in on_y])
            if free:
                out.append(("unlabelled_free", (vertical, round(where, 3)), '%s graduation at %s = %g without label, free at %s'
                            % ("x" if vertical else "y", "x" if vertical else "y", where, fmt_box(free[0])), []))
        has = axis_lines(d)
        for k, (axis, labels) in enumerate((("x", on_x), ("y", on_y))):
            if has[k] and len(labels) < 3:
                out.append(("few_labels", (axis,), "%s axis with %d labels" % (axis, len(labels)), []))
        # Every axis drawn carries a scale: three values at least, whatever
        # the drawing.
        has = axis_lines(d, graphs_only=False)
        for k, (axis, labels) in enumerate((("x", on_x), ("y", on_y))):
            if has[k] and len(labels) < 3:
                out.append(("few_values", (axis,), "%s axis with %d values" % (axis, len(labels)), []))
        leaders = [((ln.x1, ln.y1), (ln.x2, ln.y2)) for ln in d.lines if ln.kind == "leader" and ln.x1 is not None]
        for i in range(len(leaders)):
            for j in range(i + 1, len(leaders)):
                if crossing_segments(leaders[i], leaders[j]):
                    out.append(("leaders_crossing", (leaders[i], leaders[j]), "leaders %s and %s cross"
                                % (leaders[i], leaders[j]), []))
    # Every text the placer leaves out (a graduation at its tick, a point's
    # number, an effort's tag) is said under the drawing.
    if said is not None:
        for what, n in left_out(d, box, places, tag_list).items():
            # One fault a text left out unsaid.
            for k in range(n - said.get(what, 0)):
                out.append(("unsaid", (what, k), "%d %s left out, %d said under the drawing"
                            % (n, what, said.get(what, 0)), []))
    # A tag read by proximity names the marks nearest to it: each line of a
    # tag lies nearer one of its own efforts' points (the note's legend, on
    # the graduations' scale) than any other effort's point.
    if places:
        maps = page_scale(d)
        if maps[0] is not None and maps[1] is not None:
            pts = {n: (maps[0][0] * x + maps[0][1], maps[1][0] * y + maps[1][1]) for n, (x, y) in places.items()}
            # The lines of one tag share their anchor (each a line lower by
            # its offset): each line names the block's efforts.
            blocks = defaultdict(list)
            for t, _ in tag_list:
                blocks[(t.x, t.y)].extend(tag_names(t.text))
            for t, _ in tag_list:
                names = [n for n in blocks[(t.x, t.y)] if n in pts]
                if not names:
                    continue
                b = box(t)
                own = min(box_gap(b, *pts[n]) for n in names)
                mine = [pts[n] for n in names]
                for n, q in pts.items():
                    if n in names or any(math.hypot(q[0] - m[0], q[1] - m[1]) < 0.5 for m in mine):
                        continue
                    g = box_gap(b, *q)
                    if g < own:
                        out.append(("tag_far", (t.index,), 'tag "%s" at %s %.1f px from its mark, %.1f px from %s\'s'
                                    % (t.text, fmt_box(b), own, g, n), [t]))
                        break
    return out


def left_out(d, box, places, tag_list):
    """The texts the drawing leaves out, by kind: its ticks without a
    graduation; in a drawing of marks (no grid; the thickness drawings
    apart, whose numbers the rule line governs) the points no number reads
    as its own; in a diagram, the efforts of the legend no tag names."""
    out = {"graduations": len(unlabelled_ticks(d))}
    graph = any("rgb(180,180,180)" in ln.style for ln in d.lines)
    if not graph and "Epaisseurs_parois" not in d.relative:
        out["numbers"] = unnumbered_points(d, box)
    if places:
        named = {n for t, _ in tag_list for n in tag_names(t.text)}
        out["tags"] = sum(1 for n in places if n not in named)
    return out


DRAWING_REF = re.compile(r"(?:data\s*=\s*|href=)'([^']*\.svg)'")


def statements_note(note, drawing):
    """What the note says the drawing leaves out, by kind: the lines after
    its place in the note (its object, or the link to a wide drawing) and
    before the next drawing shown, that begin with the drawing's name
    ("Dessin", "Dessin en grande largeur"): the graduations, numbers and
    tags they list (a count where they give one)."""
    name = drawing.split("/")[-1]
    refs = list(DRAWING_REF.finditer(note))
    ref = next((m for m in refs if urllib.parse.unquote(m.group(1)).split("/")[-1] == name), None)
    if ref is None:
        return {}
    start = ref.end()
    nxt = [m.start() for m in refs if m.start() > start and m.group(0).startswith("data")
           and urllib.parse.unquote(m.group(1)).split("/")[-1] != name]
    # The note's text there, one line however its paragraphs cut it.
    part = re.sub(r"\s+", " ", html.unescape(re.sub(r"<[^>]*>", " ", note[start:nxt[0] if nxt else len(note)])))
    # The wide drawing is the one the note links to rather than shows (its
    # file named "..._D.svg", or "..._D_2.svg" where a name is used twice).
    head = "Dessin en grande largeur :" if ref.group(0).startswith("href") else "Dessin :"
    said = Counter()
    for line in re.findall(re.escape(head) + r"(?:(?!Dessin).)*", part):
        m = re.search(r"les num\u00e9ros des points ([\d, ]+) sont omis", line)
        if m:
            said["numbers"] += len(re.findall(r"\d+", m.group(1)))
        # ", parmi les efforts," is said only where every one left out lies
        # among the efforts' marks.
        m = re.search(r"graduations? (.*?)(?:, parmi les efforts,)? n'y (?:est|sont) pas \u00e9crite", line)
        if m:
            said["graduations"] += len(re.findall(r"[-+]?\d*\.?\d+(?:E[-+]?\d+)?", m.group(1)))
        m = re.search(r"(\d+) efforts n'y sont pas nomm", line)
        if m:
            said["tags"] += int(m.group(1))
        else:
            m = re.search(r"l(?:'effort|es efforts) (.*?) n'y (?:est|sont) pas nomm", line)
            if m:
                said["tags"] += len(tag_names(m.group(1)))
    return said


def places_note(note, drawing):
    """The point (abscissa, ordinate) of each effort named in the legend of
    the drawing's diagram, by its tag name: the legend's third and fourth
    cells."""
    since = note.find(drawing + "'")
    if since < 0:
        return {}
    t = note.find("gende diagramme", since)
    if t < 0:
        return {}
    end = note.find("</TABLE>", t)
    out = {}
    r = note.find("<TR", t)
    head = True
    while r >= 0 and r < end:
        end_row = note.find("</TR>", r)
        cells = re.findall(r"<TD(?: [^>]*)?>(.*?)</TD>", note[r:end_row], re.S)
        if head:
            head = False
        elif len(cells) >= 4:
            try:
                out[cells[1].strip()] = (float(cells[2].replace("D", "E")), float(cells[3].replace("D", "E")))
            except ValueError:
                pass
        r = note.find("<TR", r + 1)
    return out


# ---------------------------------------------------------------- the thin-walled sections


def point_numbers(d):
    """(points drawn, numbers written) of a drawing that numbers its points."""
    points = {(round(cx, 2), round(cy, 2)) for cx, cy, fill in d.circles
              if cx is not None and cy is not None and fill == "rgb(0,0,255)"}
    numbers = {t.text for t in d.texts if t.stroke == "rgb(0,0,255)" and re.fullmatch(r"\d+", t.text)}
    return len(points), numbers


def rule_lines(note):
    """(drawing path, text) of each line of the note that says which point
    numbers a thickness drawing writes: the drawing is the last shown before
    it, None where a table stands between them (a line beside no drawing)."""
    out = []
    for m in re.finditer(r"Dessin[^<:]*: les num(?:&#233;|\u00e9)ros des points o(?:&#249;|\u00f9) une paroi[^<]*", note):
        before = note[:m.start()]
        inc = [x for x in re.finditer(r"(?:data\s*=\s*|href=)'([^']*\.svg)'", before)]
        if not inc or "<TABLE" in before[inc[-1].end():] or "Epaisseurs_parois" not in inc[-1].group(1):
            out.append((None, html.unescape(m.group(0))))
        else:
            out.append((urllib.parse.unquote(inc[-1].group(1)), html.unescape(m.group(0))))
    return out


def cisa_walls(note):
    """For each thin-walled section of the note: (walls' ends, walls named
    for the maximal shear stress, thickness drawings' paths)."""
    heads = [m.start() for m in re.finditer(r"<h\d[^>]*>[^<]*Connectivite et epaisseurs parois equivalentes", note)]
    out = []
    for k, start in enumerate(heads):
        part = note[start:heads[k + 1] if k + 1 < len(heads) else len(note)]
        table = part[:part.find("</TABLE>")] if "</TABLE>" in part else ""
        ends = {}
        for row in re.findall(r"<TR[^>]*>(.*?)</TR>", table, re.S):
            cells = [c.strip() for c in re.findall(r"<TD(?: [^>]*)?>(.*?)</TD>", row, re.S)]
            if len(cells) >= 3:
                ends[cells[0]] = (cells[1], cells[2])
        named = re.findall(r"Pour la paroi:\s*(\d+)", part)
        paths = []
        for m in re.finditer(r"(?:data\s*=\s*|href=)'([^']*Epaisseurs_parois[^']*\.svg)'", part):
            p = urllib.parse.unquote(m.group(1))
            if p not in paths:
                paths.append(p)
        out.append((ends, named, paths))
    return out


def rule_untrue(text, missing, written):
    """What is untrue in a rule line under a thickness drawing, None when
    it is true. It lists every point left out, a named wall's end or another
    point the drawing numbers (where a wall stops or turns): each point it
    lists is unwritten (`written`, the numbers the drawing writes) and each
    named wall's end unwritten (`missing`) is listed."""
    listed = set(re.findall(r"\d+", text.split("sauf ceux des points")[1].split("(")[0])) \
        if "sauf ceux des points" in text else set()
    if not (missing - listed or listed & written):
        return None
    return "the line says %s left out, the drawing lacks %s of the named walls' ends and writes %s" % (
        sorted(listed, key=int) or "none", sorted(missing, key=int) or "none", sorted(listed & written, key=int) or "none")


# ---------------------------------------------------------------- running kvo


def expectation(data):
    """(arguments or None, drawings made unwritable, expected status or
    None) of a case's .expect."""
    expect = os.path.splitext(data)[0] + ".expect"
    args, unwritable, status = None, False, None
    if os.path.exists(expect):
        with open(expect, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                if line == "args:" or line.startswith("args: "):
                    args = line[6:].split()
                elif line.strip() == "drawings: unwritable":
                    unwritable = True
                elif line.startswith("status: "):
                    status = line[8:].strip()
    return args, unwritable, status


def run_case(kvo, data, scratch, timeout):
    """Runs kvo on a copy of the data file in a fresh folder; the folder,
    the exit status and the case's name."""
    name = os.path.splitext(os.path.basename(data))[0]
    folder = tempfile.mkdtemp(prefix=name + "_", dir=scratch)
    shutil.copy(data, folder)
    args, unwritable, expected = expectation(data)
    if args is None:
        args = [os.path.basename(data)]
    args = [os.path.basename(data) if a == "{data}" else a for a in args]
    if unwritable:
        # The case's drawings folder holds a file and cannot be written:
        # the run writes no drawing, as in the test.
        os.makedirs(os.path.join(folder, "Svg_" + name))
        open(os.path.join(folder, "Svg_" + name, "x"), "w").close()
        os.chmod(os.path.join(folder, "Svg_" + name), 0o555)
    try:
        r = subprocess.run([kvo] + args, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=timeout)
        status = r.returncode
    except subprocess.TimeoutExpired:
        status = "timeout"
    return folder, status, name, unwritable, expected


def data_files(root):
    files = [os.path.join(root, "tests", "data", f) for f in sorted(os.listdir(os.path.join(root, "tests", "data")))
             if f.endswith(".kvo")]
    for base, dirs, names in os.walk(os.path.join(root, "examples")):
        dirs.sort()
        files += [os.path.join(base, n) for n in sorted(names) if n.endswith(".kvo")]
    return files


# ---------------------------------------------------------------- the browser

GLYPHS = [chr(c) for c in range(32, 127)]


def glyph_row(extra):
    out = []
    for k, c in enumerate(GLYPHS + sorted(extra)):
        for bold in (False, True):
            # One glyph alone, at 1000 px: a run of one glyph would add the
            # font's kerning of the pair to its advance.
            esc = html.escape(c)
            out.append("<text x='10' y='%d' font-size='1000px' xml:space='preserve' style='white-space:pre'%s "
                       "data-glyph='%s'>%s</text>" % (150, " font-weight='bold'" if bold else "",
                                                       html.escape(("b:" if bold else "") + c, quote=True), esc))
    return "".join(out)


def measure(chromium, page_dir, batch_no, drawings, extra_glyphs, cores, font):
    blocks = "".join("<div class='drawing' id='d%d'>%s</div>\n" % (k, d.inline()) for k, d in drawings)
    with open(PAGE, encoding="utf-8") as f:
        page = f.read().replace("@GLYPHS@", glyph_row(extra_glyphs)).replace("@DRAWINGS@", blocks)
    style = "svg text { font-family: %s !important; }" % json.dumps(font) if font else ""
    page = page.replace("@STYLE@", style)
    path = os.path.join(page_dir, "batch%03d.html" % batch_no)
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)
    cmd = [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
           "--user-data-dir=" + os.path.join(page_dir, "profile%03d" % batch_no), "--dump-dom", "file://" + path]
    if cores:
        cmd = ["taskset", "-c", cores] + cmd
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=1200)
    dom = r.stdout.decode("utf-8", "replace")
    m = re.search(r'<pre id="measures">(.*?)</pre>', dom, re.S)
    if not m or not m.group(1).strip():
        raise RuntimeError("the browser returned no measures for " + path)
    return json.loads(html.unescape(m.group(1)))


NOTE_SCRIPT = os.path.join(HERE, "drawing_counts_note.js")
# The window the notes are read in on screen.
SCREEN_WIDTH = 1366


def broken_numbers(chromium, note_paths, page_dir, batch_no, cores):
    """The numbers in the cells of the notes' tables that the browser draws
    over more than one line, on screen (SCREEN_WIDTH px) and on paper, for
    each note of a batch (None for a note the browser did not read): a copy
    of each note beside it, that finds the same style sheets, with the
    script drawing_counts_note.js appended, each copy in a frame of the
    screen's size on one page, the browser started once for the batch (one
    start a note took most of the time over the whole corpus)."""
    with open(NOTE_SCRIPT, encoding="utf-8") as f:
        script = "<script>\n" + f.read() + "</script>\n"
    frames = []
    for note_path in note_paths:
        with open(note_path, encoding="utf-8", errors="replace") as f:
            page = f.read()
        end = page.rfind("</body>")
        page = page[:end] + script + page[end:] if end >= 0 else page + script
        copy = os.path.join(os.path.dirname(note_path), "_measured_" + os.path.basename(note_path))
        with open(copy, "w", encoding="utf-8") as f:
            f.write(page)
        frames.append("<iframe src=\"%s\" width=\"%d\" height=\"900\" style=\"border:0\"></iframe>\n"
                      % (html.escape("file://" + urllib.parse.quote(copy)), SCREEN_WIDTH))
    # The frames' own results, read once every frame has loaded (the notes
    # are files beside each other: --allow-file-access-from-files lets the
    # page read their documents).
    page = ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">\n"
            + "".join(frames) + "<pre id=\"notes_read\"></pre>\n<script>\n"
            "window.addEventListener('load', function () {\n"
            "  const out = [];\n"
            "  for (const f of document.querySelectorAll('iframe')) {\n"
            "    let r = null;\n"
            "    try {\n"
            "      const pre = f.contentDocument.getElementById('broken_numbers');\n"
            "      if (pre !== null) r = JSON.parse(pre.textContent);\n"
            "    } catch (e) { r = null; }\n"
            "    out.push(r);\n"
            "  }\n"
            "  document.getElementById('notes_read').textContent = JSON.stringify(out);\n"
            "});\n</script>\n</body></html>\n")
    path = os.path.join(page_dir, "notes%03d.html" % batch_no)
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)
    cmd = [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
           "--allow-file-access-from-files", "--window-size=%d,900" % SCREEN_WIDTH,
           "--user-data-dir=" + os.path.join(page_dir, "notes_profile%03d" % batch_no), "--dump-dom",
           "file://" + path]
    if cores:
        cmd = ["taskset", "-c", cores] + cmd
    try:
        r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=1800)
    except subprocess.TimeoutExpired:
        return [None] * len(note_paths)
    m = re.search(r'<pre id="notes_read">(.*?)</pre>', r.stdout.decode("utf-8", "replace"), re.S)
    if not m or not m.group(1).strip():
        return [None] * len(note_paths)
    got = json.loads(html.unescape(m.group(1)))
    return got if len(got) == len(note_paths) else [None] * len(note_paths)


def note_batches(note_paths, most=40, bytes_most=8 << 20):
    """The notes in batches a page reads: at most `most` notes, and no more
    than bytes_most of them but for a note larger alone."""
    batches, cur, size = [], [], 0
    for case, path in note_paths:
        n = os.path.getsize(path)
        if cur and (len(cur) >= most or size + n > bytes_most):
            batches.append(cur)
            cur, size = [], 0
        cur.append((case, path))
        size += n
    if cur:
        batches.append(cur)
    return batches


# ---------------------------------------------------------------- self-check

TICK = "<line x1='%g' y1='%g' x2='%g' y2='%g' style='stroke:rgb( 50, 50, 50);stroke-width:   1.500' />"
AXIS = TICK
GRID = "<line x1='%g' y1='%g' x2='%g' y2='%g' style='stroke:rgb(180,180,180);stroke-width:   0.500' />"
CONTOUR = "<path d=\"M%g %g L%g %g L%g %g Z\" fill=\"rgb(153,153,153)\" stroke=\"rgb(0,0,0)\" stroke-width=\" 2.000\" />"
LEADER = "<line x1='%g' y1='%g' x2='%g' y2='%g' style='stroke:%s;stroke-width:   0.500' />"


def label(x, y, text, dx=0.0, dy=0.0, angle=0.0, stroke="rgb(  0,  0,  0)"):
    return ("<text x='%g' y='%g' dx='%g' dy='%g' transform='rotate(%g %g %g)'   stroke=\"%s\"> %s</text>"
            % (x, y, dx, dy, angle, x, y, stroke, text))


DOT = "<circle cx='%g' cy='%g' r='3' stroke=\"rgb(  0,  0,255)\" stroke-width=\" 2.00\" fill=\"rgb(  0,  0,255)\" />"


def check_drawings():
    """Small drawings 400 x 400 px, each with the faults it must show (one
    kind each), the same whatever font the browser draws with."""
    red, green = "rgb(210,  0,  0)", "rgb(  0,110,  0)"
    # An x axis at y = 300 with its ticks (half-length 4, dy) and a y axis
    # at x = 100 with its ticks (half-length 4, dx): an x graduation's base
    # line starts 0.2 dx from its tick, a y graduation's dy above it.
    xt = lambda x: TICK % (x, 304, x, 296)
    yt = lambda y: TICK % (96, y, 104, y)
    cases = [
        ("two texts apart", [label(20, 50, "ABC"), label(20, 100, "DEF")], {}),
        ("two texts crossing", [label(20, 50, "ABCDEF"), label(40, 55, "GHIJKL")], {"crossing": 1}),
        ("a text written twice at one place", [label(20, 50, "ABC"), label(20, 50, "ABC")], {}),
        ("a text past the left edge", [label(-30, 50, "ABCDEF")], {"outside": 1}),
        ("a text past the bottom", [label(20, 405, "ABC")], {"outside": 1}),
        ("a cross through a text", [label(20, 50, "ABCDEF"),
                                    "<line x1='10' y1='30' x2='90' y2='50' style='stroke:%s;stroke-width:   3.000' />" % red],
         {"mark": 1}),
        ("a diamond beside a text", [label(20, 50, "ABC"),
                                     "<line x1='200' y1='30' x2='220' y2='50' style='stroke:%s;stroke-width:   2.000' />" % green],
         {}),
        ("a leader ending on its tag", [label(200, 100, "E1", stroke=green),
                                        "<line x1='150' y1='150' x2='199.5' y2='97' style='stroke:%s;stroke-width:   0.500' />" % green],
         {}),
        ("a leader ending on empty paper", [label(200, 100, "E1", stroke=green),
                                            "<line x1='100' y1='200' x2='150' y2='150' style='stroke:%s;stroke-width:   0.500' />" % green],
         {"leader_far": 1}),
        ("a leader through a text", [label(200, 100, "E1", stroke=green), label(100, 150, "ABCDEF"),
                                     "<line x1='80' y1='150' x2='199.5' y2='97' style='stroke:%s;stroke-width:   0.500' />" % green],
         {"leader_through": 1}),
        ("a red tag naming a passing effort", [label(200, 100, "E2, E1", stroke=red)], {"tag_colour": 1}),
        ("graduations at their ticks, in order",
         [xt(150), label(150, 300, "1.00", dx=8, dy=-0.8, angle=90), xt(250), label(250, 300, "2.00", dx=8, dy=-0.8, angle=90),
          yt(200), label(104, 200, "5.00", dy=-4), yt(100), label(104, 100, "10.0", dy=-4)], {}),
        ("an x graduation flat at its tick", [xt(150), label(150, 300, "1.00", dx=0, dy=20)], {"not_turned": 1}),
        ("an x graduation turned 10 px off its tick", [xt(150), label(160, 300, "1.00", dx=8, dy=-0.8, angle=90)],
         {"off_tick": 1}),
        ("a y graduation 10 px below its place", [yt(200), label(104, 200, "5.00", dy=10)], {"off_tick": 1, "grad_side": 1}),
        ("a y graduation turned", [yt(200), label(104, 200, "5.00", dy=-4, angle=90)], {"not_turned": 1}),
        ("y graduations out of value order",
         [yt(200), label(104, 200, "10.0", dy=-4), yt(100), label(104, 100, "5.00", dy=-4)], {"order": 1}),
        ("an x graduation flat among the y labels",
         [yt(100), label(104, 100, "10.0", dy=-4), yt(250), label(104, 250, "5.00", dy=-4),
          TICK % (110, 204, 110, 196), label(110, 200, "1.00", dy=-4)], {"not_turned": 1, "y_band": 1, "y_band_flat": 1}),
        # Turned at its tick beside the y axis, between y labels above and
        # below the x axis: inside their box, it reads as one of them.
        ("an x graduation turned within the y labels' box",
         [yt(100), label(104, 100, "10.0", dy=-4), yt(350), label(104, 350, "-5.00", dy=4),
          xt(110), label(110, 296, "1.00", dx=16, dy=-0.8, angle=-90)], {"y_band": 1}),
        ("the same beyond the y labels",
         [yt(100), label(104, 100, "10.0", dy=-4), yt(350), label(104, 350, "-5.00", dy=4),
          xt(200), label(200, 296, "3.00", dx=16, dy=-0.8, angle=-90)], {}),
        # Beside short y labels, a long one far down the axis: the column
        # about the x graduation's height is as wide as the short ones.
        ("an x graduation turned beside short y labels, a long one far below",
         [yt(100), label(104, 100, "10.0", dy=-4), yt(350), label(104, 350, "-5.00", dy=4),
          yt(390), label(104, 390, "-0.100E+04", dy=4),
          xt(175), label(175, 296, "1.00", dx=16, dy=-0.8, angle=-90)], {}),
        ("the same within the short labels' width",
         [yt(100), label(104, 100, "10.0", dy=-4), yt(350), label(104, 350, "-5.00", dy=4),
          yt(390), label(104, 390, "-0.100E+04", dy=4),
          xt(115), label(115, 296, "1.00", dx=16, dy=-0.8, angle=-90)], {"y_band": 1}),
        # A tick 6 px from the top: its label pushed in below the top edge,
        # its height spanning the tick's; lower, it no longer spans it.
        ("a y graduation pushed in below the top, spanning its tick",
         [yt(6), label(104, 17.5, "40.0")], {"grad_side": 1}),
        ("a y graduation below the top, its tick above it",
         [yt(6), label(104, 40, "40.0")], {"off_tick": 1, "grad_side": 1}),
        ("a tick left without its label", [xt(150), label(150, 300, "1.00", dx=8, dy=-0.8, angle=90), xt(250)],
         {"unlabelled": 1, "unlabelled_free": 1, "no_end": 1}),
        # Texts across the tick's line above and below the axis: no place
        # at the tick for a label turned either way.
        ("a tick left without its label, its places taken",
         [xt(150), label(150, 300, "1.00", dx=8, dy=-0.8, angle=90), xt(250),
          label(230, 330, "ABCDEFGH"), label(230, 280, "ABCDEFGH")],
         {"unlabelled": 1, "no_end": 1}),
        ("an axis's middle tick without its label",
         [xt(150), label(150, 300, "1.00", dx=8, dy=-0.8, angle=90), xt(200),
          label(190, 330, "ABC"), label(190, 280, "ABC"),
          xt(250), label(250, 300, "2.00", dx=8, dy=-0.8, angle=90)], {"unlabelled": 1}),
        # An x graduation at its tick's line, but 100 px above its axis
        # (beside an effort's mark, it reads as the effort's value).
        ("an x graduation floated above its axis",
         [xt(150), label(150, 150, "1.00", dx=8, dy=-0.8, angle=90)], {"grad_far": 1}),
        ("a y graduation 30 px right of its axis", [yt(200), label(134, 200, "5.00", dy=-4)], {"grad_far": 1}),
        ("a positive y graduation below its tick", [yt(200), label(104, 200, "5.00", dy=4)], {"grad_side": 1}),
        ("a negative y graduation below its tick", [yt(200), label(104, 200, "-5.00", dy=4)], {}),
        # "1" (8 to 10.2 px at 16 px, by the font) and "2" less than a space
        # after it: "12" reads as one number.
        ("two numbers of a row run together", [label(100, 100, "1"), label(110.5, 100, "2")],
         {"row_together": 1}),
        ("two numbers of a row a space apart", [label(100, 100, "40019"), label(160, 100, "40022")], {}),
        ("two numbers one above the other", [label(100, 100, "40019"), label(100, 122, "40022")], {}),
        # Bars 30 px apart: "1" beside its bar, "2" on the next one's disc.
        ("a number beside its mark", [DOT % (100, 100), DOT % (130, 100), label(85, 96, "1")], {}),
        ("a number on a mark", [DOT % (100, 100), DOT % (130, 100), label(126, 105, "2")], {"number_near": 1}),
        ("two numbers nearest one mark", [DOT % (100, 100), DOT % (160, 100), label(85, 96, "1"), label(106, 96, "2")],
         {"number_near": 1}),
        # "1" apart below right, on a leader from its mark at (100, 100):
        # by proximity it would read as the mark at (130, 100), which "2"
        # stands beside; its leader names its own.
        ("a number on a leader to its mark",
         [DOT % (100, 100), DOT % (130, 100), label(136, 96, "2"), label(140, 140, "1"),
          LEADER % (100, 100, 140, 135, "rgb(  0,  0,  0)")], {}),
        ("a number on a leader ending on no mark",
         [DOT % (100, 100), DOT % (130, 100), label(136, 96, "2"), label(140, 140, "1"),
          LEADER % (100, 160, 140, 135, "rgb(  0,  0,  0)")], {"number_near": 1}),
        ("a number beside the mark another's leader names",
         [DOT % (100, 100), DOT % (130, 100), label(84, 96, "2"), label(140, 140, "1"),
          LEADER % (100, 100, 140, 135, "rgb(  0,  0,  0)")], {"number_near": 1}),
        # Two contours meeting at (200, 200), a point of each there: "2"
        # above and "5" below both read as the spot's; a third, beside it,
        # names a point the spot has not.
        ("two numbers by the spot of two contours' corners",
         [CONTOUR % (100, 100, 200, 200, 100, 200), CONTOUR % (200, 200, 300, 300, 300, 200),
          label(196, 194, "2"), label(196, 218, "5")], {}),
        ("three numbers by the spot of two contours' corners",
         [CONTOUR % (100, 100, 200, 200, 100, 200), CONTOUR % (200, 200, 300, 300, 300, 200),
          label(196, 194, "2"), label(196, 218, "5"), label(180, 212, "7")], {"number_near": 1}),
        ("an x axis with two labels", [GRID % (0, 200, 400, 200), AXIS % (0, 300, 400, 300), xt(150), label(150, 300, "1.00", dx=8, dy=-0.8, angle=90),
                                        xt(250), label(250, 300, "2.00", dx=8, dy=-0.8, angle=90)], {"few_labels": 1, "few_values": 1}),
        ("a section's axis without graduation", [AXIS % (0, 300, 400, 300)], {"few_values": 1}),
        ("an x axis with three labels",
         [GRID % (0, 200, 400, 200), AXIS % (0, 300, 400, 300), xt(150), label(150, 300, "1.00", dx=8, dy=-0.8, angle=90),
          xt(250), label(250, 300, "2.00", dx=8, dy=-0.8, angle=90),
          xt(350), label(350, 300, "3.00", dx=8, dy=-0.8, angle=90)], {}),
        # Leaders from (150, 150) to E1 and from (250, 150) to E3, set
        # right and left of each other: they cross at (200, 125); each ends
        # under its tag's base line, on no text.
        ("two leaders crossing", [label(250, 95, "E1", stroke=green), label(140, 95, "E3", stroke=green),
                                  LEADER % (150, 150, 250, 100, green), LEADER % (250, 150, 150, 100, green)],
         {"leaders_crossing": 1}),
        ("two leaders side by side", [label(150, 95, "E1", stroke=green), label(250, 95, "E3", stroke=green),
                                      LEADER % (150, 150, 151, 100, green), LEADER % (250, 150, 251, 100, green)], {}),
    ]
    # The graduations at their ticks give the page of the world: x = 100 v
    # + 50 (1.00 at 150, 2.00 at 250), y = 300 - 20 v (5.00 at 200, 10.0
    # at 100); E1 at (1, 5) lies at (150, 200), E2 at (2, 10) at (250, 100).
    scale = [xt(150), label(150, 300, "1.00", dx=8, dy=-0.8, angle=90), xt(250), label(250, 300, "2.00", dx=8, dy=-0.8, angle=90),
             yt(200), label(104, 200, "5.00", dy=-4), yt(100), label(104, 100, "10.0", dy=-4)]
    points = {"E1": (1.0, 5.0), "E2": (2.0, 10.0)}
    placed = [
        ("each tag beside its own point", scale + [label(156, 194, "E1", stroke=green), label(256, 94, "E2", stroke=red)],
         {}),
        ("E1 written beside E2's point", scale + [label(256, 120, "E1", stroke=green), label(256, 94, "E2", stroke=red)],
         {"tag_far": 1}),
    ]
    verdicts = {"E1": False, "E2": True}
    page = "<svg height='400' width='400' xmlns='http://www.w3.org/2000/svg' version='1.1'>\n%s\n</svg>"
    return ([(what, page % "\n".join(body), want, verdicts, {}) for what, body, want in cases] +
            [(what, page % "\n".join(body), want, verdicts, points) for what, body, want in placed])


def self_check(chromium, cores):
    """Finds each fault the small drawings hold, with the estimated boxes
    and, when the browser is here, with the browser's; then reads a thin-
    walled section's note and drawing. Prints 'N passed, N failed'."""
    passed = failed = 0

    def judge(ok, what):
        nonlocal passed, failed
        if ok:
            passed += 1
        else:
            failed += 1
            print("FAILED: " + what)

    cases = check_drawings()
    drawings = [Drawing("self-check", "case%d.svg" % k, svg) for k, (_, svg, _, _, _) in enumerate(cases)]
    kinds = ["est"]
    if chromium and os.access(chromium, os.X_OK):
        with tempfile.TemporaryDirectory(prefix="drawing_counts_check_") as page_dir:
            m = measure(chromium, page_dir, 0, list(enumerate(drawings)), set(), cores, "")
        for dm in m["drawings"]:
            d = drawings[int(dm["id"][1:])]
            for t, w in zip(d.texts, dm["texts"]):
                t.web, t.web_start, t.web_angle = tuple(w["box"]), tuple(w["start"]) if w["start"] else None, w["angle"]
        kinds.append("web")
        judge(all(abs(m["glyphs"].get(c, 0.0) - 0.0) > 0.1 for c in "0123456789"), "the browser measures the digits")
    else:
        print("skipped: no browser (%s); the estimated boxes alone" % chromium)
    for (what, _, want, verdicts, points), d in zip(cases, drawings):
        for k in kinds:
            got = Counter(kind for kind, _, _, _ in faults(d, k, verdicts, points))
            judge(dict(got) == want, "%s (%s boxes): found %s, expected %s" % (what, k, dict(got), want))
    # What the note says a drawing leaves out, and the texts left out unsaid:
    # a section drawing of three bars with one number written, the other two
    # said (then one of them only); a tick without its label, said or not.
    note = ("<object data = 'Svg_c/P1.svg'>\n<a href='Svg_c/P1_D.svg'>grande</a>\n"
            "<p>Dessin : les num&#233;ros des points 2, 3 sont omis : aucune place libre [...]</p>\n"
            "<p>Dessin : la graduation My 0.400, parmi les efforts, n'y est pas &#233;crite (aucune place libre).</p>\n"
            "<p>Dessin en grande largeur : les num&#233;ros des points 3 sont omis : [...]</p>\n"
            "<p>Dessin en grande largeur : les graduations My -0.500E-01, 0.100 et N 5.0 n'y sont pas "
            "&#233;crites (aucune place libre).</p>\n"
            "<object data = 'Svg_c/P1_2.svg'>\n<a href='Svg_c/P1_D_2.svg'>grande</a>\n"
            "<p>Dessin en grande largeur : les graduations Z 0.1, 0.2 n'y sont pas "
            "&#233;crites (aucune place libre).</p>\n"
            "<object data = 'Svg_c/P2.svg'>\n<p>Dessin : l'effort E2 n'y est pas nomm&#233; ; [...]</p>\n"
            "<p>Dessin : 25 efforts n'y sont pas nomm&#233;s ; [...]</p>\n")
    # A wide drawing whose name is used twice ("P1_D_2.svg") is the linked
    # one, told by "Dessin en grande largeur".
    said = {rel: dict(statements_note(note, rel))
            for rel in ("Svg_c/P1.svg", "Svg_c/P1_D.svg", "Svg_c/P1_2.svg", "Svg_c/P1_D_2.svg", "Svg_c/P2.svg")}
    judge(said == {"Svg_c/P1.svg": {"numbers": 2, "graduations": 1}, "Svg_c/P1_D.svg": {"numbers": 1, "graduations": 3},
                   "Svg_c/P1_2.svg": {}, "Svg_c/P1_D_2.svg": {"graduations": 2}, "Svg_c/P2.svg": {"tags": 26}},
          "what the note says each drawing leaves out: %r" % (said,))
    bars = "".join(DOT % (x, 200) for x in (100, 200, 300)) + label(96, 190, "1")
    tick = AXIS % (0, 300, 400, 300) + TICK % (150, 295, 150, 305)
    for what, svg, told, want in (("two numbers left out, said", bars, {"numbers": 2}, 0),
                                  ("two numbers left out, one said", bars, {"numbers": 1}, 1),
                                  ("a tick without its label, said", tick, {"graduations": 1}, 0),
                                  ("a tick without its label, unsaid", tick, {}, 1)):
        d = Drawing("self-check", "P.svg", "<svg height='400' width='400'>%s</svg>" % svg)
        got = sum(1 for kind, _, _, _ in faults(d, "est", {}, None, told) if kind == "unsaid")
        judge(got == want, "%s: %d texts left out unsaid, expected %d" % (what, got, want))
    # A thin-walled section: its wall 2 named for the maximal shear stress,
    # running from point 2 to point 3, and a drawing numbering 1 and 2 only.
    note = ("<h4 id='4'>1.1.2. Connectivite et epaisseurs parois equivalentes - section S</h4>\n<TABLE>\n"
            "<TR><TH>Paroi(*)</TH></TR>\n<TR ALIGN=LEFT>\n<TD>1</TD>\n<TD>1</TD>\n<TD>2</TD>\n</TR>\n"
            "<TR ALIGN=LEFT>\n<TD>2</TD>\n<TD>2</TD>\n<TD>3</TD>\n</TR>\n</TABLE>\n"
            "<object data = 'Svg_c/S1_Epaisseurs_parois.svg'>\n"
            "<p>    ==&#62; Contrainte tangente maximale(**) :24.4898        Pour la paroi:2</p>\n")
    judge(cisa_walls(note) == [({"1": ("1", "2"), "2": ("2", "3")}, ["2"], ["Svg_c/S1_Epaisseurs_parois.svg"])],
          "the note's walls, named wall and thickness drawing: %r" % (cisa_walls(note),))
    dot = "<circle cx='%g' cy='50' r='3'\n stroke=\"rgb(\n  0,  0,255)\" stroke-width=\" 2.00\"  fill=\"\nrgb(  0,  0,255)\" />"
    svg = ("<svg height='400' width='400'>%s%s%s%s%s</svg>"
           % (dot % 50, dot % 150, dot % 250, label(50, 50, "1", stroke="rgb(  0,  0,255)"),
              label(150, 50, "2", stroke="rgb(  0,  0,255)")))
    p, n = point_numbers(Drawing("self-check", "S1_Epaisseurs_parois.svg", svg))
    judge((p, n) == (3, {"1", "2"}), "points and numbers of a thickness drawing: %r" % ((p, n),))
    # The rule line: point 3 left out, an end of the named wall 2; point 25
    # left out, where a wall turns.
    line = ("Dessin : les num\u00e9ros des points o\u00f9 une paroi s'arr\u00eate ou tourne [...] sont \u00e9crits, "
            "sauf ceux des points %s (aucune place libre), \u00e0 l'\u00e9cart [...]")
    for what, text, missing, written, untrue in (
            ("all written, none listed", line.replace("sauf ceux des points %s (aucune place libre), ", ""), set(), {"1", "2", "3"}, False),
            ("a turn left out and listed", line % "25", set(), {"1", "2", "3"}, False),
            ("a named end left out and listed", line % "3, 25", {"3"}, {"1", "2"}, False),
            ("a named end left out, unlisted", line % "25", {"3"}, {"1", "2"}, True),
            ("a point listed but written", line % "2, 25", set(), {"1", "2", "3"}, True)):
        got = rule_untrue(text, missing, written)
        judge((got is not None) == untrue, "rule line, %s: %r" % (what, got))
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


# ---------------------------------------------------------------- main


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--kvo", help="the kvo binary to run")
    ap.add_argument("--root", default=".", help="the checkout whose tests/data and examples are run (default .)")
    ap.add_argument("files", nargs="*", help="data files (default: every case and example of --root)")
    ap.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    ap.add_argument("--font", default="", help="a font family the drawings' texts are drawn with (default: the "
                    "browser's own, as a drawing opened alone is drawn)")
    ap.add_argument("--cores", default="0-4", help="cores for kvo and the browser (taskset list; '' for any)")
    ap.add_argument("--jobs", type=int, default=2, help="runs and browsers at once (default 2)")
    ap.add_argument("--batch", type=int, default=400, help="drawings a page holds (default 400)")
    ap.add_argument("--timeout", type=float, default=600.0, help="seconds a run may take (default 600)")
    ap.add_argument("--examples", type=int, default=3, help="example lines printed per fault (default 3)")
    ap.add_argument("--keep", help="folder to keep the runs and pages in (default: a temporary one, removed)")
    ap.add_argument("--json", help="file to write every fault found, with its boxes, as JSON")
    ap.add_argument("--no-browser", action="store_true", help="count with the estimated boxes only")
    ap.add_argument("--no-notes", action="store_true", help="do not read the notes' tables in the browser")
    ap.add_argument("--compare", help="a --json file of another run: print both counts over the data files both ran")
    ap.add_argument("--self-check", action="store_true", help="find the faults of small drawings made to hold them "
                    "(with the browser when it is here) and print 'N passed, N failed'")
    a = ap.parse_args()
    if a.self_check:
        return self_check(a.chromium, a.cores)
    if not a.kvo:
        ap.error("--kvo is needed")

    started = time.time()
    if not a.no_browser and not (a.chromium and os.access(a.chromium, os.X_OK)):
        print("no browser found (--chromium): the boxes are the estimate's alone")
        a.no_browser = True
    kvo = os.path.abspath(a.kvo)
    root = os.path.abspath(a.root)
    files = [os.path.abspath(f) for f in a.files] or [f for f in data_files(root)]
    files = [f for f in files if os.sep + "fuzz" + os.sep not in os.path.relpath(f, root)]
    scratch = os.path.abspath(a.keep) if a.keep else tempfile.mkdtemp(prefix="drawing_counts_")
    os.makedirs(scratch, exist_ok=True)
    if a.cores:
        os.sched_setaffinity(0, {c for part in a.cores.split(",") for c in
                                 (range(int(part.split("-")[0]), int(part.split("-")[-1]) + 1))})
    try:
        return count(a, kvo, root, files, scratch, started)
    finally:
        if not a.keep:
            shutil.rmtree(scratch, ignore_errors=True)


def count(a, kvo, root, files, scratch, started):
    runs = os.path.join(scratch, "runs")
    os.makedirs(runs, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        results = list(pool.map(lambda f: run_case(kvo, f, runs, a.timeout), files))
    ran = time.time()
    statuses = Counter(str(r[1]) for r in results)

    drawings = []
    notes = {}
    note_paths = []
    cisa = []
    # A case whose drawings folder the test makes unwritable ends otherwise
    # when run as root here; its drawings are left out either way.
    unexpected = [(os.path.relpath(data, root), r[1], r[4]) for r, data in zip(results, files)
                  if r[4] is not None and str(r[1]) != r[4] and not r[3]]
    unwritable_cases = sum(1 for r in results if r[3])
    for (folder, status, name, unwritable, _), data in zip(results, files):
        case = os.path.relpath(data, root)
        note_path = os.path.join(folder, name + ".html")
        note = ""
        if os.path.exists(note_path):
            with open(note_path, encoding="utf-8", errors="replace") as f:
                note = f.read()
        notes[case] = note
        if note:
            note_paths.append((case, note_path))
        for base, dirs, names in os.walk(folder):
            dirs.sort()
            if unwritable and os.path.relpath(base, folder).split(os.sep)[0] == "Svg_" + name:
                # A drawings folder the case makes unwritable holds no
                # drawing of the run's (a run as root writes there anyway).
                continue
            for n in sorted(names):
                if n.endswith(".svg"):
                    path = os.path.join(base, n)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        drawings.append(Drawing(case, os.path.relpath(path, folder).replace(os.sep, "/"), f.read()))
        if note:
            for ends, named, paths in cisa_walls(note):
                cisa.append((case, ends, named, paths))

    # The browser's boxes, batch by batch, and the notes' tables as the
    # browser draws them (numbers broken in a cell), on one set of workers:
    # the largest notes' page first, the drawings' pages, then the other
    # notes' largest first, so that the longest page runs beside the rest.
    unmeasured = 0
    glyphs = {}
    fonts = Counter()
    broken = {"screen": [], "paper": []}
    notes_read = 0
    if not a.no_browser:
        extra = {c for d in drawings for t in d.texts for c in html.unescape(t.raw).strip() if not (" " <= c <= "~")}
        page_dir = os.path.join(scratch, "pages")
        os.makedirs(page_dir, exist_ok=True)
        indexed = list(enumerate(drawings))
        batches = [indexed[k:k + a.batch] for k in range(0, len(indexed), a.batch)]
        notes_batches = [] if a.no_notes else note_batches(note_paths)
        largest = sorted(range(len(notes_batches)),
                         key=lambda k: -sum(os.path.getsize(p) for _, p in notes_batches[k]))
        notes_read_in = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            def read_notes(k):
                notes_read_in[k] = pool.submit(broken_numbers, a.chromium, [p for _, p in notes_batches[k]],
                                               page_dir, k, a.cores)
            for k in largest[:1]:
                read_notes(k)
            drawn = [pool.submit(measure, a.chromium, page_dir, k, b, extra, a.cores, a.font)
                     for k, b in enumerate(batches)]
            for k in largest[1:]:
                read_notes(k)
            measured = [f.result() for f in drawn]
            got = [notes_read_in[k].result() for k in range(len(notes_batches))]
        for m in measured:
            glyphs.update(m["glyphs"])
            for dm in m["drawings"]:
                d = drawings[int(dm["id"][1:])]
                if len(dm["texts"]) != len(d.texts):
                    d.error = "the browser read %d texts, the file %d" % (len(dm["texts"]), len(d.texts))
                    unmeasured += 1
                    continue
                for t, w in zip(d.texts, dm["texts"]):
                    t.web = tuple(w["box"])
                    t.web_start = tuple(w["start"]) if w["start"] else None
                    t.web_angle = w["angle"]
                    t.web_advance = w["advance"]
                    t.web_height = w["height"]
                    t.web_font = w["font"]
                    if t.text:
                        fonts[(w["font"], w["size"])] += 1
        seen = [(case, m) for batch, ms in zip(notes_batches, got) for (case, _), m in zip(batch, ms)]
        for case, m in seen:
            if m is None:
                continue
            notes_read += 1
            for where in ("screen", "paper"):
                broken[where] += [(case, n) for n in m[where]]
    measured_at = time.time()

    kinds = ["est"] if a.no_browser else ["web", "stroked", "est"]
    found = {k: defaultdict(list) for k in kinds}  # kind -> fault -> [(drawing, key, description, texts)]
    for d in drawings:
        if d.error and d.error.startswith("no svg"):
            continue
        v = verdicts_note(notes.get(d.case, ""), d.relative) if any(
            l.kind == "leader" for l in d.lines) or tags(d) else {}
        pl = places_note(notes.get(d.case, ""), d.relative) if tags(d) else {}
        said = statements_note(notes.get(d.case, ""), d.relative)
        for k in kinds:
            if k != "est" and any(t.web is None for t in d.texts if t.readable):
                continue
            for kind, key, desc, texts in faults(d, k, v, pl, said):
                found[k][kind].append((d, key, desc, texts))

    # The thin-walled sections: point numbers written, walls named.
    by_path = {(d.case, d.relative): d for d in drawings}
    points = numbers = thick = 0
    per_drawing = []
    walls_named = 0
    cisa_faults = []
    for d in drawings:
        if "Epaisseurs_parois" in d.relative:
            p, n = point_numbers(d)
            per_drawing.append({"file": d.case, "drawing": d.relative, "points": p, "numbers": len(n)})
            thick += 1
            points += p
            numbers += len(n)
    for case, ends, named, paths in cisa:
        for wall in sorted(set(named), key=int):
            walls_named += 1
            if wall not in ends:
                cisa_faults.append((case, paths[0] if paths else "?", wall, "wall %s not in the connectivity table" % wall))
                continue
            for path in paths:
                d = by_path.get((case, path))
                if d is None:
                    continue
                _, n = point_numbers(d)
                missing = [e for e in ends[wall] if e not in n]
                if missing:
                    cisa_faults.append((case, path, wall, "wall %s from %s to %s: %s unnumbered"
                                        % (wall, ends[wall][0], ends[wall][1], ", ".join(missing))))
    # The rule line under each thickness drawing: true of that drawing
    # (every named end written or listed as left out, every point listed
    # unnumbered), and beside a drawing (no table between).
    rule_faults = []
    for case in sorted({c for c, _, _, _ in cisa}):
        for path, text in rule_lines(notes.get(case, "")):
            if path is None:
                rule_faults.append((case, "?", "a rule line beside no drawing: " + text[:80]))
                continue
            d = by_path.get((case, path))
            if d is None:
                continue
            missing = {m for c, p, _, why in cisa_faults if c == case and p == path
                       for m in re.findall(r"(\d+)", why.split(":")[-1])}
            why = rule_untrue(text, missing, point_numbers(d)[1])
            if why:
                rule_faults.append((case, path, why))
    done = time.time()

    # ---- the table
    texts_total = sum(len(d.texts) for d in drawings)
    main_kind = kinds[0]
    print("kvo: %s" % kvo)
    print("files: %d data files of %s (statuses: %s)" % (len(files), root,
                                                         ", ".join("%s x%d" % kv for kv in sorted(statuses.items()))))
    for f, got, want in unexpected:
        print("  %s ended with status %s, its .expect says %s" % (f, got, want))
    if unwritable_cases:
        print("  %d cases whose drawings folder the test makes unwritable: their drawings left out" % unwritable_cases)
    print("drawings: %d, texts: %d%s" % (len(drawings), texts_total,
                                         "" if a.no_browser else ", measured by the browser: %d drawings"
                                         % (len(drawings) - unmeasured)))
    if fonts:
        print("browser fonts: " + ", ".join("%s %gpx x%d" % (f, s, n) for (f, s), n in fonts.most_common(6)))
    print()
    print("boxes: %s" % ("the browser's glyph boxes; beside, occurrences / drawings with the boxes grown by the "
                         "texts' 1 px outline, and with the estimated boxes" if main_kind == "web" else "the estimate's"))
    print("%-48s %9s %9s %11s %11s" % ("fault", "occurr.", "drawings", "+outline", "estimate"))
    for kind, label in FAULTS:
        if kind == "cisa_wall":
            occ = len(cisa_faults)
            nd = len({(c, p) for c, p, _, _ in cisa_faults})
            print("%-48s %9d %9d %11s %11s" % (label, occ, nd, "same", "same"))
            continue
        if kind == "rule_untrue":
            print("%-48s %9d %9d %11s %11s" % (label, len(rule_faults), len({(c, p) for c, p, _ in rule_faults}),
                                                "same", "same"))
            continue
        l = found[main_kind][kind]
        others = ["%d / %d" % (len(found[k][kind]), len({id(x[0]) for x in found[k][kind]})) if main_kind == "web" else ""
                  for k in ("stroked", "est")]
        print("%-48s %9d %9d %11s %11s" % (label, len(l), len({id(x[0]) for x in l}), others[0], others[1]))
    print("%-48s %9s %9d" % ("CISA point numbers written / points", "%d/%d" % (numbers, points), thick))
    for where in ("screen", "paper"):
        label = "number broken in a table cell (HTML, %s)" % where
        if a.no_browser or a.no_notes:
            print("%-48s %9s" % (label, "unread"))
        else:
            print("%-48s %9d %9d  (notes: %d read)" % (label, len(broken[where]), len({c for c, _ in broken[where]}),
                                                        notes_read))
    own, written = 0, 0
    for d in drawings:
        if d.error is None and not any("rgb(180,180,180)" in ln.style for ln in d.lines):
            o, w = numbers_read_as_own(d, (lambda t: t.web) if main_kind == "web" else (lambda t: t.est))
            own, written = own + o, written + w
    print("%-48s %9s" % ("point numbers reading as their own / written", "%d/%d" % (own, written)))
    print("%-48s %9d" % ("CISA walls named by the note (maximal shear)", walls_named))
    print()
    print("time: runs %.0f s, browser %.0f s, counting %.0f s, total %.0f s"
          % (ran - started, measured_at - ran, done - measured_at, done - started))

    # ---- examples
    print("\nexamples (file, drawing: text)")
    for kind, label in FAULTS:
        if kind == "cisa_wall":
            lines = ["%s, %s: %s" % (c, p, s) for c, p, _, s in cisa_faults]
        elif kind == "rule_untrue":
            lines = ["%s, %s: %s" % (c, p, s) for c, p, s in rule_faults]
        else:
            lines = ["%s, %s: %s" % (d.case, d.relative, desc) for d, _, desc, _ in found[main_kind][kind]]
        if not lines:
            continue
        print("- %s" % label)
        # A few from different files first.
        seen, shown = set(), []
        for line in lines:
            f = line.split(",")[0]
            if f not in seen:
                seen.add(f)
                shown.append(line)
            if len(shown) >= a.examples:
                break
        for line in shown:
            print("    " + line)

    # ---- the browser against the estimate
    if main_kind == "web":
        print("\nbrowser against estimate: faults one finds and the other does not")
        for seen_as, name in (("web", "browser"), ("stroked", "browser with outline")):
            for kind, label in FAULTS:
                if kind not in BOXED:
                    continue
                web = {(id(d), key): (d, desc, texts) for d, key, desc, texts in found[seen_as][kind]}
                est = {(id(d), key): (d, desc, texts) for d, key, desc, texts in found["est"][kind]}
                only_web = [web[k] for k in web if k not in est]
                only_est = [est[k] for k in est if k not in web]
                if not only_web and not only_est:
                    continue
                print("- %s: %s only %d, estimate only %d" % (label, name, len(only_web), len(only_est)))
                for who, lst in ((name + " only", only_web), ("estimate only", only_est)):
                    for d, desc, texts in lst[:a.examples]:
                        print("    %s: %s, %s: %s" % (who, d.case, d.relative, desc))
                        for t in texts:
                            if t is not None:
                                print('        "%s" estimate %s, browser %s' % (t.text, fmt_box(t.est), fmt_box(t.web)))
        # Widths: the browser's advance along the base line against the
        # estimate's, over every text measured.
        ratios = []
        for d in drawings:
            for t in d.texts:
                if t.web_advance is None or not t.text or not t.readable:
                    continue
                est = sum(advance_em(c) for c in t.text) * t.size * (BOLD if t.bold else 1.0)
                if est > 0:
                    ratios.append((t.web_advance / est, t, d))
        if ratios:
            ratios.sort(key=lambda r: r[0])
            rs = [r[0] for r in ratios]
            print("\nadvance browser / estimate over %d texts: min %.3f, median %.3f, max %.3f; wider than the estimate: %d"
                  % (len(rs), rs[0], rs[len(rs) // 2], rs[-1], sum(1 for r in rs if r > 1.0 + 1e-3)))
            for r, t, d in ratios[-a.examples:]:
                print('    %.3f "%s" (%s, %s)' % (r, t.text, d.case, d.relative))
        heights = Counter(round(t.web_height / t.size, 3) for d in drawings for t in d.texts
                          if t.web_height and t.text and t.size)
        if heights:
            print("glyph box height / font size (browser): %s; estimate 1.300 (1 em above the base line, 0.3 below)"
                  % ", ".join("%.3f x%d" % hv for hv in heights.most_common(3)))
        narrow = []
        classes = defaultdict(list)
        for g, em in sorted(glyphs.items()):
            bold = g.startswith("b:")
            c = g[2:] if bold else g
            est = advance_em(c) * (BOLD if bold else 1.0)
            if est > 0:
                classes[(glyph_class(c), bold)].append(em / est)
            if em > est + 0.005:
                narrow.append("%s%r browser %.3f em > estimate %.3f" % ("bold " if bold else "", c, em, est))
        print("glyph advance browser / estimate per class (least, greatest):")
        for (name, bold), rs in sorted(classes.items()):
            print("    %-22s %.3f %.3f" % (name + (" bold" if bold else ""), min(rs), max(rs)))
        print("glyphs the estimate draws narrower than the browser: %s" % (len(narrow) or "none"))
        for line in narrow:
            print("    " + line)

    out = {"kvo": kvo, "root": root, "files": [os.path.relpath(f, root) for f in files],
           "drawings": len(drawings), "texts": texts_total,
           "points": points, "numbers": numbers, "walls_named": walls_named,
           "faults": {k: {kind: [{"file": d.case, "drawing": d.relative, "fault": desc,
                                  "texts": [{"text": t.text, "estimate": t.est, "browser": t.web}
                                            for t in texts if t is not None]}
                                 for d, _, desc, texts in found[k][kind]] for kind, _ in FAULTS}
                      for k in kinds},
           "cisa": [{"file": c, "drawing": p, "wall": w, "fault": s} for c, p, w, s in cisa_faults],
           "rules": [{"file": c, "drawing": p, "fault": s} for c, p, s in rule_faults],
           "glyphs": glyphs, "thickness_drawings": per_drawing,
           "broken_numbers": {w: [{"file": c, "number": n} for c, n in broken[w]] for w in broken},
           "numbers_own": own, "numbers_written": written,
           "drawing_list": [{"file": d.case, "drawing": d.relative, "texts": len(d.texts)} for d in drawings]}
    if a.json:
        with open(a.json, "w", encoding="utf-8") as f:
            json.dump(out, f, indent=1)
    if a.compare:
        with open(a.compare, encoding="utf-8") as f:
            compare(json.load(f), out, a.compare, main_kind)
    return 0


def compare(other, this, name, kind):
    """Both runs' counts over the data files both ran."""
    common = set(other["files"]) & set(this["files"])
    print("\nover the %d data files both ran (%s | this run)" % (len(common), name))
    for run in (other, this):
        ds = [d for d in run["drawing_list"] if d["file"] in common]
        run["_d"], run["_t"] = len(ds), sum(d["texts"] for d in ds)
    print("%-48s %19s %19s" % ("drawings, texts", "%d, %d" % (other["_d"], other["_t"]), "%d, %d" % (this["_d"], this["_t"])))
    print("%-48s %19s %19s" % ("fault (occurrences / drawings)", "that run", "this run"))
    for fault, label in FAULTS:
        cells = []
        for run in (other, this):
            if fault == "cisa_wall":
                l = [x for x in run["cisa"] if x["file"] in common]
            elif fault == "rule_untrue":
                l = [x for x in run.get("rules", []) if x["file"] in common]
            else:
                l = [x for x in run["faults"].get(kind, run["faults"].get("est", {})).get(fault, []) if x["file"] in common]
            cells.append("%d / %d" % (len(l), len({(x["file"], x["drawing"]) for x in l})))
        print("%-48s %19s %19s" % (label, cells[0], cells[1]))
    for where in ("screen", "paper"):
        cells = []
        for run in (other, this):
            l = [x for x in run.get("broken_numbers", {}).get(where, []) if x["file"] in common]
            cells.append("%d / %d" % (len(l), len({x["file"] for x in l})) if "broken_numbers" in run else "unread")
        print("%-48s %19s %19s" % ("number broken in a table cell (HTML, %s)" % where, cells[0], cells[1]))
    cells = []
    for run in (other, this):
        l = [x for x in run["thickness_drawings"] if x["file"] in common]
        cells.append("%d/%d in %d" % (sum(x["numbers"] for x in l), sum(x["points"] for x in l), len(l)))
    print("%-48s %19s %19s" % ("CISA point numbers written / points", cells[0], cells[1]))


if __name__ == "__main__":
    sys.exit(main())
