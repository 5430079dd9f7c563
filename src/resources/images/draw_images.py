#!/usr/bin/env python3
"""Draws Folioset's pictures and writes them as XPM files beside this script.

The program's icon, the toolbar strip (sixteen 24 x 24 images in at most
sixteen colours) and the eight faces of the view form's picture buttons are
drawn here from simple shapes and a small pixel font. The build uses only the
XPM files; run this script again after changing a drawing:

    python3 src/resources/images/draw_images.py
"""

import math
import os

# One character per colour in every XPM file. The toolbar keeps to these
# sixteen; the faces and the icon use the same set plus transparency.
PALETTE = {
    ".": "#C0C0C0",  # light grey, the background of every button
    "k": "#000000",
    "w": "#FFFFFF",
    "g": "#808080",
    "r": "#FF0000",
    "R": "#800000",
    "y": "#FFFF00",
    "Y": "#808000",
    "b": "#0000FF",
    "B": "#000080",
    "G": "#00FF00",
    "n": "#008000",
    "c": "#00FFFF",
    "C": "#008080",
    "m": "#FF00FF",
    "M": "#800080",
    " ": "None",
}

BACKGROUND = "."
TRANSPARENT = " "


class Canvas:
    """A grid of palette characters with a few drawing primitives.

    Every shape is given in the picture's own pixels. A canvas of scale 2
    holds twice as many pixels each way and draws the same shapes at that
    resolution: edges, outlines and lines keep their width in picture
    pixels while curves and slants come out finer; the pixel fonts and the
    sprites are enlarged pixel by pixel.
    """

    def __init__(self, width, height, fill=BACKGROUND, scale=1):
        self.width = width  # in picture pixels
        self.height = height
        self.scale = scale
        self.rows = [[fill] * (width * scale) for _ in range(height * scale)]

    def pixel(self, x, y):
        """The colour of one pixel of the grid, in the canvas's own resolution."""
        return self.rows[y][x]

    def set_pixel(self, x, y, colour):
        if 0 <= y < len(self.rows) and 0 <= x < len(self.rows[0]) and colour != TRANSPARENT:
            self.rows[y][x] = colour

    def put(self, x, y, colour):
        """Sets one picture pixel: scale x scale pixels of the grid."""
        s = self.scale
        for dy in range(s):
            for dx in range(s):
                self.set_pixel(x * s + dx, y * s + dy, colour)

    def fill_rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both included."""
        s = self.scale
        for y in range(min(y0, y1) * s, (max(y0, y1) + 1) * s):
            for x in range(min(x0, x1) * s, (max(x0, x1) + 1) * s):
                self.set_pixel(x, y, colour)

    def frame_rect(self, x0, y0, x1, y1, colour):
        self.fill_rect(x0, y0, x1, y0, colour)
        self.fill_rect(x0, y1, x1, y1, colour)
        self.fill_rect(x0, y0, x0, y1, colour)
        self.fill_rect(x1, y0, x1, y1, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        """A straight line; a width above one stamps a square pen along it."""
        s = self.scale
        steps = max(abs(x1 - x0), abs(y1 - y0), 1) * s
        lo = -(width // 2) * s
        for i in range(steps + 1):
            x = round((x0 + (x1 - x0) * i / steps) * s)
            y = round((y0 + (y1 - y0) * i / steps) * s)
            for dy in range(lo, lo + width * s):
                for dx in range(lo, lo + width * s):
                    self.set_pixel(x + dx, y + dy, colour)

    def polygon(self, points, colour):
        """Fills a polygon: every pixel whose centre lies inside."""
        self.fill_where(lambda px, py: _inside_polygon(points, px, py), colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        """Fills the ellipse centred on (cx, cy) with radii rx and ry."""
        self.fill_where(lambda px, py: ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0,
                        colour)

    def fill_where(self, inside, colour):
        """Sets every pixel whose centre is inside; TRANSPARENT cuts holes.

        inside is asked in picture pixels, at the centre of each pixel of
        the grid."""
        s = self.scale
        for y, row in enumerate(self.rows):
            for x in range(len(row)):
                if inside((x + 0.5) / s, (y + 0.5) / s):
                    row[x] = colour

    def text(self, x, y, words, colour, font, spacing=1):
        """Writes words left to right from (x, y), the top of the cell."""
        for ch in words:
            glyph = font[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "#":
                        self.put(x + gx, y + gy, colour)
            x += len(glyph[0]) + spacing

    def text_down(self, x, y, words, colour, font, spacing=1):
        """Writes words top to bottom, one letter under the other, centred on x."""
        for ch in words:
            glyph = font[ch]
            width = len(glyph[0])
            self.text(x - width // 2, y, ch, colour, font)
            y += len(glyph) + spacing

    def sprite(self, x, y, art, colours=None):
        """Copies ASCII art; each character is a palette key or a key of colours."""
        for sy, row in enumerate(art):
            for sx, ch in enumerate(row):
                if colours and ch in colours:
                    ch = colours[ch]
                self.put(x + sx, y + sy, ch)

    def stamp(self, layer, outline="k", diagonal=False):
        """Copies a layer's opaque pixels, ringing them with an outline one
        picture pixel wide."""
        for y, row in enumerate(layer.rows):
            for x, ch in enumerate(row):
                if ch == TRANSPARENT and outline and _touches(layer, x, y, diagonal):
                    self.set_pixel(x, y, outline)
        for y, row in enumerate(layer.rows):
            for x, ch in enumerate(row):
                self.set_pixel(x, y, ch)

    def blit(self, other, x, y):
        """Copies another canvas of the same scale with its top left at (x, y)."""
        self.copy_area(other, 0, 0, other.width - 1, other.height - 1, x, y)

    def copy_area(self, other, x0, y0, x1, y1, to_x, to_y):
        """Copies the rectangle (x0, y0)-(x1, y1) of another canvas of the same
        scale so that its top left lands on (to_x, to_y)."""
        s = self.scale
        for y in range(y0 * s, (y1 + 1) * s):
            for x in range(x0 * s, (x1 + 1) * s):
                self.set_pixel(x + (to_x - x0) * s, y + (to_y - y0) * s, other.pixel(x, y))

    def colours(self):
        return sorted({ch for row in self.rows for ch in row})


def _touches(layer, x, y, diagonal):
    """Whether an opaque pixel of the layer lies within one picture pixel of
    the grid's pixel (x, y): beside it, above or below it, or also
    diagonally."""
    s = layer.scale
    for dy in range(-s, s + 1):
        for dx in range(-s, s + 1):
            if (dx == 0 and dy == 0) or (not diagonal and dx and dy):
                continue
            nx, ny = x + dx, y + dy
            if 0 <= ny < len(layer.rows) and 0 <= nx < len(layer.rows[0]):
                if layer.pixel(nx, ny) != TRANSPARENT:
                    return True
    return False


def _inside_polygon(points, px, py):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > py) != (yj > py):
            cross = xi + (py - yi) * (xj - xi) / (yj - yi)
            if px < cross:
                inside = not inside
        j = i
    return inside


def layer_like(canvas):
    return Canvas(canvas.width, canvas.height, TRANSPARENT, canvas.scale)


# ---------------------------------------------------------------------------
# Fonts: each glyph a list of rows, "#" for ink.

SMALL_FONT = {  # 3 x 5 capitals for the toolbar
    "E": ["###", "#..", "##.", "#..", "###"],
    "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
}

BALLOON_FONT = {  # 6 rows: capitals and ascenders from row 0, descenders to row 5
    "H": ["#.#", "#.#", "###", "#.#", "#.#", "..."],
    "e": ["...", ".#.", "#.#", "##.", ".##", "..."],
    "l": ["#", "#", "#", "#", "#", "."],
    "p": ["...", "##.", "#.#", "#.#", "##.", "#.."],
    "!": ["#", "#", "#", ".", "#", "."],
}

FACE_FONT = {  # 5 x 7 capitals for the button faces
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#.#.#", "#..##", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
}

DOS_FONT = {  # bold 7 x 10 capitals for the DOS button
    "D": ["#####..", "######.", "##..###", "##...##", "##...##",
          "##...##", "##...##", "##..###", "######.", "#####.."],
    "O": [".#####.", "#######", "###.###", "##...##", "##...##",
          "##...##", "##...##", "###.###", "#######", ".#####."],
    "S": [".#####.", "#######", "##...##", "###....", ".####..",
          "..####.", "....###", "##...##", "#######", ".#####."],
}


# ---------------------------------------------------------------------------
# Shared motifs


def diskette(c, x, y, body="B"):
    """A 3.5-inch diskette, 16 x 16, top-left corner at (x, y)."""
    c.fill_rect(x, y, x + 15, y + 15, "k")
    c.fill_rect(x + 1, y + 1, x + 14, y + 14, body)
    c.put(x + 15, y, BACKGROUND)  # the cut corner
    c.put(x + 14, y + 1, "k")
    c.fill_rect(x + 4, y + 1, x + 11, y + 6, "g")  # the metal shutter
    c.fill_rect(x + 4, y + 1, x + 11, y + 1, "w")
    c.fill_rect(x + 8, y + 2, x + 9, y + 5, body)  # its window
    c.fill_rect(x + 3, y + 9, x + 12, y + 14, "w")  # the label
    c.fill_rect(x + 4, y + 11, x + 11, y + 11, "g")
    c.fill_rect(x + 4, y + 13, x + 9, y + 13, "g")


def arrow(c, tail, head, colour, shaft=2, barb=4):
    """A straight arrow from tail to head, with a black-ringed head and shaft."""
    layer = layer_like(c)
    (tx, ty), (hx, hy) = tail, head
    length = math.hypot(hx - tx, hy - ty)
    ux, uy = (hx - tx) / length, (hy - ty) / length
    nx, ny = -uy, ux
    bx, by = hx - ux * barb * 1.2, hy - uy * barb * 1.2
    half = shaft / 2
    layer.polygon([(tx + nx * half, ty + ny * half), (bx + nx * half, by + ny * half),
                   (bx + nx * barb, by + ny * barb), (hx, hy),
                   (bx - nx * barb, by - ny * barb), (bx - nx * half, by - ny * half),
                   (tx - nx * half, ty - ny * half)], colour)
    c.stamp(layer)


def block_arrow(c, direction, x0, y0, x1, y1, colour):
    """A broad arrow filling the box (x0, y0)-(x1, y1), pointing left, right or down."""
    layer = layer_like(c)
    w, h = x1 - x0 + 1, y1 - y0 + 1
    if direction in ("left", "right"):
        head = h * 0.9
        shaft = h * 0.28
        mid = y0 + h / 2
        pts = [(0, mid - shaft), (w - head, mid - shaft), (w - head, y0), (w, mid),
               (w - head, y0 + h), (w - head, mid + shaft), (0, mid + shaft)]
        if direction == "left":
            pts = [(x1 + 1 - px, py) for px, py in pts]
        else:
            pts = [(x0 + px, py) for px, py in pts]
    else:
        head = w * 0.6
        shaft = w * 0.22
        mid = x0 + w / 2
        pts = [(mid - shaft, y0), (mid + shaft, y0), (mid + shaft, y1 + 1 - head),
               (x1 + 1, y1 + 1 - head), (mid, y1 + 1), (x0, y1 + 1 - head),
               (mid - shaft, y1 + 1 - head)]
    layer.polygon(pts, colour)
    c.stamp(layer)


def runner(c, x, y, scale, colour, thickness):
    """A running figure: head, body, arms and legs in mid-stride."""
    joints = {
        "head": (6.2, 1.6), "neck": (5.6, 3.6), "hip": (4.4, 8.0),
        "elbow_f": (7.6, 5.0), "hand_f": (9.2, 3.8),
        "elbow_b": (3.4, 5.8), "hand_b": (1.8, 7.2),
        "knee_f": (7.0, 10.0), "foot_f": (6.8, 13.0), "toe_f": (8.2, 13.0),
        "knee_b": (3.0, 10.4), "foot_b": (0.6, 11.6),
    }
    p = {k: (x + vx * scale, y + vy * scale) for k, (vx, vy) in joints.items()}
    bones = [("neck", "hip"), ("neck", "elbow_f"), ("elbow_f", "hand_f"),
             ("neck", "elbow_b"), ("elbow_b", "hand_b"), ("hip", "knee_f"),
             ("knee_f", "foot_f"), ("foot_f", "toe_f"), ("hip", "knee_b"),
             ("knee_b", "foot_b")]
    for a, b in bones:
        (ax, ay), (bx, by) = p[a], p[b]
        c.line(round(ax), round(ay), round(bx), round(by), colour, thickness)
    hx, hy = p["head"]
    r = 1.5 * scale
    c.ellipse(hx, hy, r, r, colour)


def capsule(layer, x0, y0, x1, y1, r, colour):
    """A rounded bar of radius r between two points: a finger, a handle."""
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= r
    layer.fill_where(inside, colour)


def stamp_capsule(c, x0, y0, x1, y1, r, colour="w"):
    layer = layer_like(c)
    capsule(layer, x0, y0, x1, y1, r, colour)
    c.stamp(layer)


def pen(c, tip, end, nib=5):
    """A pen with a yellow nib at tip and its blue barrel up to end."""
    layer = layer_like(c)
    (tx, ty), (ex, ey) = tip, end
    length = math.hypot(ex - tx, ey - ty)
    ux, uy = (ex - tx) / length, (ey - ty) / length
    bx, by = tx + ux * nib, ty + uy * nib
    capsule(layer, bx, by, ex, ey, 1.6, "b")
    layer.polygon([(tx, ty), (bx - uy * 1.8, by + ux * 1.8), (bx + uy * 1.8, by - ux * 1.8)], "y")
    c.stamp(layer)
    c.put(tx, ty, "k")
    c.put(tx + 1, ty - 1, "k")


# ---------------------------------------------------------------------------
# The toolbar images, 24 x 24 each, in strip order


def tool_read(c):
    diskette(c, 1, 7)
    arrow(c, (11, 11), (22, 1), "r", shaft=3, barb=4)


def tool_write(c):
    diskette(c, 1, 7)
    arrow(c, (22, 1), (12, 11), "b", shaft=3, barb=4)


def tool_view(c):
    lens = layer_like(c)
    # The eye is where two circles, one centred below and one above, overlap.
    lens.fill_where(lambda x, y: math.hypot(x - 12, y - 19.1) <= 13.1
                    and math.hypot(x - 12, y - 4.9) <= 13.1, "w")
    c.stamp(lens)
    c.ellipse(12, 12, 5, 5, "k")
    c.ellipse(12, 12, 4, 4, "C")
    c.ellipse(12, 12, 3, 3, "c")
    c.ellipse(12, 12, 1.6, 1.6, "k")
    c.put(13, 10, "w")
    c.fill_rect(1, 12, 2, 12, "k")  # the corners of the lids
    c.fill_rect(21, 12, 22, 12, "k")
    for x0, y0, x1, y1 in ((6, 6, 5, 4), (9, 5, 8, 3), (12, 5, 12, 3), (15, 5, 16, 3),
                           (18, 6, 19, 4)):
        c.line(x0, y0, x1, y1, "k")  # lashes


def tool_print(c):
    c.fill_rect(6, 1, 17, 9, "k")  # paper in the feed
    c.fill_rect(7, 2, 16, 9, "w")
    for y in (4, 6):
        c.fill_rect(8, y, 15, y, "g")
    c.fill_rect(1, 9, 22, 19, "k")  # body
    c.fill_rect(2, 10, 21, 18, "g")
    c.fill_rect(2, 10, 21, 11, "w")
    c.fill_rect(3, 12, 20, 12, ".")
    c.fill_rect(4, 15, 19, 15, "k")  # paper slot
    c.fill_rect(18, 13, 19, 13, "G")  # lamp
    c.fill_rect(5, 16, 18, 22, "k")  # printed sheet
    c.fill_rect(6, 16, 17, 22, "w")
    for y in (18, 20):
        c.fill_rect(7, y, 16, y, "B")


def tool_size(c):
    dome = layer_like(c)
    dome.fill_where(lambda x, y: y <= 13 and math.hypot(x - 12, y - 13) <= 8.2, "c")
    c.stamp(dome)
    c.fill_where(lambda x, y: y <= 13 and math.hypot(x - 9.5, y - 10.5) <= 2.6, "w")
    c.line(12, 1, 12, 4, "k")  # the spire
    c.put(12, 0, "r")
    c.frame_rect(2, 14, 21, 23, "k")  # the brick base
    c.fill_rect(3, 15, 20, 22, "R")
    for row, y in enumerate((15, 18, 21)):
        if y > 15:
            c.fill_rect(3, y - 1, 20, y - 1, ".")  # mortar between the courses
        for x in range(5 + 3 * (row % 2), 21, 6):
            c.fill_rect(x, y, x, y + 1, ".")

def tool_klear(c):
    bolt = layer_like(c)
    bolt.polygon([(14, 1), (5, 13), (11, 13), (7, 23), (19, 9), (13, 9), (18, 1)], "y")
    c.stamp(bolt)


def tool_input(c):
    c.line(1, 22, 8, 22, "B")  # the line it has written
    stamp_capsule(c, 17, 19, 12, 19, 1.4)  # the fingers curled under the pen
    palm = layer_like(c)
    palm.ellipse(18, 14, 5, 5.5, "w")
    c.stamp(palm)
    stamp_capsule(c, 17, 16, 11, 16, 1.4)
    pen(c, (3, 21), (22, 2))
    stamp_capsule(c, 18, 11, 12, 12.5, 1.5)  # the thumb over it
    c.fill_rect(22, 9, 23, 21, "B")  # the sleeve
    c.fill_rect(21, 9, 21, 21, "k")

def tool_modify(c):
    diskette(c, 1, 1)
    handle = layer_like(c)
    capsule(handle, 8, 22, 16, 14, 1.3, "Y")
    c.stamp(handle)
    head = layer_like(c)  # across the handle's end
    head.polygon([(14.5, 7.5), (22.5, 15.5), (20.5, 17.5), (12.5, 9.5)], "g")
    c.stamp(head)
    c.line(14, 9, 20, 15, "w")  # light along the head


def index_card(c, x, y, w=15, h=11):
    c.frame_rect(x, y, x + w - 1, y + h - 1, "k")
    c.fill_rect(x + 1, y + 1, x + w - 2, y + h - 2, "w")
    c.fill_rect(x + 1, y + 3, x + w - 2, y + 3, "r")
    for ly in range(y + 5, y + h - 1, 2):
        c.fill_rect(x + 1, ly, x + w - 2, ly, "c")


def tool_find(c):
    index_card(c, 7, 3, 16, 12)
    index_card(c, 1, 9, 16, 12)


def tool_sort(c):
    for x, y, fill in ((1, 1, "n"), (1, 8, "b")):
        c.frame_rect(x, y, x + 5, y + 5, "k")
        c.fill_rect(x + 1, y + 1, x + 4, y + 4, fill)
    c.frame_rect(12, 12, 22, 22, "k")
    c.fill_rect(13, 13, 21, 21, "r")
    c.fill_rect(13, 13, 21, 13, "w")
    arrow(c, (8, 4), (16, 10), "r", shaft=2, barb=3)


def tool_utilities(c):
    spanner = layer_like(c)
    capsule(spanner, 4, 19, 14, 9, 1.6, "g")  # the handle
    spanner.ellipse(16.5, 6.5, 5.5, 5.5, "g")  # the head
    # the jaw: a round mouth with a slot opening to the top right
    spanner.fill_where(lambda x, y: math.hypot(x - 18.5, y - 4.5) < 2.8
                       or (x > 17.5 and y < 6.5 and math.hypot(x - 21, y - 2) < 4), TRANSPARENT)
    c.stamp(spanner)
    c.line(5, 19, 13, 11, "w")  # light along the handle
    c.ellipse(4.5, 19.5, 1.0, 1.0, ".")  # the hole to hang it by

def tool_dos(c):
    for i, (letter, colour) in enumerate((("D", "r"), ("O", "n"), ("S", "b"))):
        c.text(1 + 8 * i, 7, letter, colour, DOS_FONT)


def tool_about(c):
    leaning = layer_like(c)  # against the last upright book
    leaning.polygon([(23, 19.5), (20.2, 20.5), (16.4, 10.2), (19.2, 9.2)], "C")
    c.stamp(leaning)
    books = [(1, 7, 3, "R"), (4, 3, 3, "b"), (7, 9, 3, "n"), (10, 5, 3, "Y"), (13, 6, 3, "M")]
    for x, top, width, colour in books:
        c.frame_rect(x, top, x + width, 19, "k")
        c.fill_rect(x + 1, top + 1, x + width - 1, 18, colour)
        c.fill_rect(x + 1, top + 3, x + width - 1, top + 3, "y")  # bands on the spines
        c.fill_rect(x + 1, 16, x + width - 1, 16, "y")
    c.fill_rect(0, 20, 23, 23, "k")  # the shelf
    c.fill_rect(0, 20, 23, 21, "Y")
    c.fill_rect(0, 20, 23, 20, "y")


def tool_help(c):
    balloon = layer_like(c)
    balloon.fill_where(lambda x, y: ((x - 12) / 11.0) ** 2 + ((y - 9) / 8.0) ** 2 <= 1.0, "y")
    balloon.polygon([(5, 14), (3, 23), (11, 16)], "y")
    c.stamp(balloon)
    c.text(5, 5, "Help!", "k", BALLOON_FONT)


SMALL_RUNNER = [
    "........gg..",
    ".......gggg.",
    ".......gggg.",
    "........gg..",
    "....ggggg...",
    "...gg.gggg.g",
    "..gg..ggg.gg",
    "......ggg...",
    ".....ggggg..",
    "....gg...gg.",
    "..ggg.....g.",
    "..g.......gg",
]


def tool_exit(c):
    c.frame_rect(2, 1, 21, 16, "k")
    c.fill_rect(3, 2, 20, 15, "y")
    c.fill_rect(16, 3, 19, 15, "w")  # the doorway
    c.frame_rect(16, 3, 19, 15, "g")
    c.sprite(3, 3, SMALL_RUNNER, {".": TRANSPARENT})
    c.text(5, 18, "EXIT", "R", SMALL_FONT)

def tool_blank(c):
    pass


TOOLBAR = [tool_read, tool_write, tool_view, tool_print, tool_size, tool_klear,
           tool_input, tool_modify, tool_find, tool_sort, tool_utilities, tool_dos,
           tool_about, tool_help, tool_exit, tool_blank]


def toolbar_strip(scale):
    strip = Canvas(24 * len(TOOLBAR), 24, scale=scale)
    for i, draw in enumerate(TOOLBAR):
        tile = Canvas(24, 24, scale=scale)
        draw(tile)
        strip.blit(tile, 24 * i, 0)
    return strip


# ---------------------------------------------------------------------------
# The picture-button faces, 64 x 40. The motif stays inside x 3..60, y 3..36
# of the up face; the down face shows it one pixel right and down inside a
# sunk edge, so that nothing of the motif is lost when pressed.

FACE_W, FACE_H = 64, 40
MOTIF = (3, 3, 60, 36)


def face_prev(c):
    block_arrow(c, "left", 5, 7, 43, 32, "b")
    c.text_down(53, 5, "PREV", "B", FACE_FONT)


def face_next(c):
    block_arrow(c, "right", 20, 7, 58, 32, "b")
    c.text_down(10, 5, "NEXT", "B", FACE_FONT)


def face_goto(c):
    c.text(21, 4, "GOTO", "B", FACE_FONT)
    block_arrow(c, "down", 19, 13, 44, 35, "b")


def face_exit(c):
    c.frame_rect(5, 4, 34, 35, "k")
    c.fill_rect(6, 5, 33, 34, "y")
    c.fill_rect(27, 8, 32, 33, "w")  # the doorway
    c.frame_rect(27, 8, 32, 33, "g")
    runner(c, 7, 7, 2.0, "g", 3)
    c.text(38, 16, "EXIT", "R", FACE_FONT)


def up_face(draw, scale):
    motif = Canvas(FACE_W, FACE_H, scale=scale)
    draw(motif)
    x0, y0, x1, y1 = MOTIF
    face = Canvas(FACE_W, FACE_H, scale=scale)
    face.copy_area(motif, x0, y0, x1, y1, x0, y0)
    # raised edge: white along top and left, dark along bottom and right
    face.fill_rect(0, 0, FACE_W - 1, 0, "w")
    face.fill_rect(0, 0, 0, FACE_H - 1, "w")
    face.fill_rect(1, FACE_H - 2, FACE_W - 2, FACE_H - 2, "g")
    face.fill_rect(FACE_W - 2, 1, FACE_W - 2, FACE_H - 2, "g")
    face.fill_rect(0, FACE_H - 1, FACE_W - 1, FACE_H - 1, "k")
    face.fill_rect(FACE_W - 1, 0, FACE_W - 1, FACE_H - 1, "k")
    return face


def down_face(up):
    face = Canvas(FACE_W, FACE_H, scale=up.scale)
    face.copy_area(up, 2, 2, FACE_W - 4, FACE_H - 4, 3, 3)
    # sunk edge: dark along top and left, light along bottom and right
    face.fill_rect(0, 0, FACE_W - 1, 0, "k")
    face.fill_rect(0, 0, 0, FACE_H - 1, "k")
    face.fill_rect(1, 1, FACE_W - 2, 1, "g")
    face.fill_rect(1, 1, 1, FACE_H - 2, "g")
    face.fill_rect(1, FACE_H - 1, FACE_W - 1, FACE_H - 1, "w")
    face.fill_rect(FACE_W - 1, 1, FACE_W - 1, FACE_H - 1, "w")
    return face


FACES = [("prev", face_prev), ("next", face_next), ("goto", face_goto), ("exit", face_exit)]


# ---------------------------------------------------------------------------
# The program's icon, 32 x 32: an open magazine


def program_icon(scale):
    c = Canvas(32, 32, TRANSPARENT, scale)
    cover = layer_like(c)  # the red cover, showing under the open pages
    cover.polygon([(0.5, 8), (9, 7), (16, 9), (23, 7), (31.5, 8), (31.5, 29), (23, 28),
                   (16, 30), (9, 28), (0.5, 29)], "r")
    c.stamp(cover, diagonal=True)
    spread = layer_like(c)  # two pages, sagging a little towards the spine
    spread.polygon([(3, 5), (9, 4), (15, 6), (15, 27), (9, 25), (3, 26)], "w")
    spread.polygon([(17, 6), (23, 4), (29, 5), (29, 26), (23, 25), (17, 27)], "w")
    c.stamp(spread, diagonal=True)
    c.line(16, 6, 16, 28, "g")  # the fold
    c.fill_rect(5, 8, 13, 14, "b")  # a picture on the left page
    c.fill_rect(5, 12, 13, 14, "n")
    c.ellipse(11.5, 9.5, 1.5, 1.5, "y")
    for y in (17, 19, 21, 23):
        c.fill_rect(5, y, 13 if y != 23 else 10, y, "g")
    c.fill_rect(19, 8, 27, 9, "R")  # a headline on the right page
    for y in range(12, 25, 2):
        c.fill_rect(19, y, 27 if y != 24 else 23, y, "g")
    return c


# ---------------------------------------------------------------------------
# XPM output


def write_xpm(path, name, canvas):
    keys = canvas.colours()
    lines = ["/* XPM */", f"static const char* const {name}[] = {{",
             f'"{len(canvas.rows[0])} {len(canvas.rows)} {len(keys)} 1",']
    lines += [f'"{k} c {PALETTE[k]}",' for k in keys]
    rows = ['"' + "".join(row) + '"' for row in canvas.rows]
    lines += [r + "," for r in rows[:-1]] + [rows[-1], "};"]
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


# Each picture is written as drawn pixel for pixel, and again at twice its
# size under the name with "_2x", for screens with two device pixels to a
# pixel or more.
SCALES = [(1, ""), (2, "_2x")]


def main():
    here = os.path.dirname(os.path.abspath(__file__))

    def write(name, canvas):
        write_xpm(os.path.join(here, f"{name}.xpm"), f"{name}_xpm", canvas)

    for scale, suffix in SCALES:
        write("icon" + suffix, program_icon(scale))
        write("toolbar" + suffix, toolbar_strip(scale))
        for name, draw in FACES:
            up = up_face(draw, scale)
            write(f"{name}_up{suffix}", up)
            write(f"{name}_down{suffix}", down_face(up))


if __name__ == "__main__":
    main()
