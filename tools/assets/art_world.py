"""Tiles and level props. World art is drawn in reference pixels: 37.5 px = 1 world unit."""
from svgkit import (OUT, W, circle, ellipse, group, path, polygon, polyline, rect, rot, thick)

U = 37.5
GRASS = "#8fcf6a"
GRASS_DARK = "#6fb152"
EARTH = "#c08f5f"
EARTH_DARK = "#a27448"
STONE = "#bdb8b0"
STONE_DARK = "#98928a"
STONE_LIGHT = "#dcd8d1"
WOOD = "#d9a064"
WOOD_DARK = "#a8713f"
WOOD_LIGHT = "#ebc08c"
GOLD = "#f5c542"
GOLD_DARK = "#d49a22"
STEEL = "#cfd6dc"
STEEL_DARK = "#97a1aa"
RED = "#e8675a"
DOORWAY = "#ffe7a0"
CRACK = "#ffffff"

WAVE = "M0,13 C6,17 12.75,17 18.75,13 C24.75,9 31.5,9 37.5,13"  # period one tile: seamless


def pebbles(spots):
    return "".join(ellipse(x, y, rx, ry, fill=EARTH_DARK) for x, y, rx, ry in spots)


def add_tiles(reg):
    # Ground top: grass over earth; the outline runs along the top only, so tiles abut cleanly.
    body = [rect(0, 0, U, U, fill=EARTH),
            pebbles([(9, 26, 2.5, 1.8), (27, 31, 2, 1.5), (20, 22, 1.4, 1.1)]),
            path(WAVE + " L37.5,0 L0,0 Z", fill=GRASS),
            path(WAVE, fill="none", stroke=GRASS_DARK, sw=2.5),
            path("M7,8 q2,-3 4,0 M24,6 q2,-3 4,0", fill="none", stroke=GRASS_DARK, sw=1.6, cap="round"),
            rect(0, 0, U, W, fill=OUT)]
    reg.world("Tiles/Ground_Top.svg", (0, 0, U, U), body,
              "ground top tile, 1 x 1 unit, grass edge on top; repeats seamlessly left-right", anchor=(0, 0))
    body = [rect(0, 0, U, U, fill=EARTH),
            pebbles([(8, 9, 2.5, 1.8), (26, 14, 2, 1.5), (15, 27, 3, 2), (30, 31, 1.4, 1.1), (20, 6, 1.2, 1)])]
    reg.world("Tiles/Ground_Fill.svg", (0, 0, U, U), body,
              "earth fill tile, 1 x 1 unit, under the ground top; repeats seamlessly both ways", anchor=(0, 0))

    w, h = 3 * U, 0.5 * U
    body = [rect(W / 2, W / 2, w - W, h - W, rx=7, fill=EARTH, stroke=OUT, sw=W),
            path(f"M{W},{W + 3} L{w - W},{W + 3} L{w - W},9 C{w - 20},13 {w - 34},13 {w - 47},9 "
                 f"C{w - 60},5 {w - 72},13 {w - 86},10 C{w - 95},8 {W + 8},13 {W},9 Z", fill=GRASS),
            rect(W / 2, W / 2, w - W, 6, rx=3, fill=GRASS),
            rect(W / 2, W / 2, w - W, h - W, rx=7, fill="none", stroke=OUT, sw=W),
            pebbles([(30, 14, 2, 1.2), (74, 13.5, 2.4, 1.4)])]
    reg.world("Tiles/Platform_Floating.svg", (0, 0, w, h), body, "floating platform, 3 x 0.5 units", anchor=(0, 0))

    w, h = U, 0.7 * U
    body = [path(f"M{W},{h - W} C{W},9 8,{W} 17,{W} C27,{W} {w - W},7 {w - W},{h - W} Z", fill=STONE, stroke=OUT,
                 sw=W, join="round"),
            path("M9,12 q4,-5 9,-5", fill="none", stroke=STONE_LIGHT, sw=2.5, cap="round"),
            polyline([(23, 9), (25, 14), (22, 18)], stroke=STONE_DARK, sw=1.8, cap="round", join="round")]
    reg.world("Tiles/Stone.svg", (0, 0, w, h), body, "stone obstacle to jump over, 1 x 0.7 units", anchor=(0.5, 1))

    # Weak plank and its halves share one outline so the halves fall from where the plank was.
    w, h = U, 0.3 * U
    cut = [(19, 0), (16.5, 4), (20.5, 7), (18, h)]
    plank = [rect(W / 2, W / 2, w - W, h - W, rx=2, fill=WOOD, stroke=OUT, sw=W),
             polyline([(6, 5.5), (14, 5.5)], stroke=WOOD_DARK, sw=1.4, cap="round"),
             polyline([(16, 3), (19, 6), (22, 4.5), (25, 8)], stroke=WOOD_DARK, sw=1.4, cap="round", join="round"),
             circle(4.5, h / 2, 1.1, fill=OUT), circle(w - 4.5, h / 2, 1.1, fill=OUT)]
    reg.world("Tiles/Plank_Weak.svg", (0, 0, w, h), plank, "weak bridge plank (cracked), 1 x 0.3 units",
              anchor=(0, 0))
    left = [(W / 2, W / 2)] + [(x, max(W / 2, min(h - W / 2, y))) for x, y in cut] + [(W / 2, h - W / 2)]
    lw = 21 + W
    reg.world("Tiles/Plank_Weak_BrokenL.svg", (0, 0, lw, h),
              [polygon(left, fill=WOOD, stroke=OUT, sw=W, join="round"),
               polyline([(6, 5.5), (12, 5.5)], stroke=WOOD_DARK, sw=1.4, cap="round"),
               circle(4.5, h / 2, 1.1, fill=OUT)],
              "weak plank, left broken half", anchor=(0, 0), offset=(0, 0))
    x0 = 15 - W
    right = [(x - x0, max(W / 2, min(h - W / 2, y))) for x, y in cut] + [(w - W / 2 - x0, h - W / 2),
                                                                          (w - W / 2 - x0, W / 2)]
    reg.world("Tiles/Plank_Weak_BrokenR.svg", (0, 0, w - x0, h),
              [polygon(right, fill=WOOD, stroke=OUT, sw=W, join="round"),
               polyline([(26 - x0, 6), (30 - x0, 6)], stroke=WOOD_DARK, sw=1.4, cap="round"),
               circle(w - 4.5 - x0, h / 2, 1.1, fill=OUT)],
              "weak plank, right broken half", anchor=(0, 0), offset=(x0 / U, 0))

    w, h = U, 0.5 * U
    spikes = []
    for i in range(3):
        x = 2 + i * 11.2
        spikes.append(polygon([(x, h - 5), (x + 5.6, W), (x + 11.2, h - 5)], fill=STEEL, stroke=OUT, sw=W,
                              join="round"))
        spikes.append(polyline([(x + 5.6, W + 3), (x + 3.6, h - 7)], stroke="#ffffff", sw=1.4, cap="round"))
    body = spikes + [rect(W / 2, h - 6.5, w - W, 5, rx=2, fill=STEEL_DARK, stroke=OUT, sw=W)]
    reg.world("Tiles/Spikes.svg", (0, 0, w, h), body, "spikes trap, 1 x 0.5 units; deadly on touch",
              anchor=(0.5, 1))

    # Wall: two brick rows per tile, so stacked tiles keep the alternating bond.
    body = [rect(0, 0, U, U, fill=STONE)]
    for row, y in enumerate((0, U / 2)):
        off = 0 if row == 0 else U / 4
        body.append(rect(0, y + U / 2 - 1, U, 2, fill=STONE_DARK))
        for x in (off, off + U / 2):
            body.append(rect(x - 1, y, 2, U / 2, fill=STONE_DARK))
        body.append(rect(off + 4, y + 3, 8, 2.5, rx=1.2, fill=STONE_LIGHT))
    body += [rect(0, 0, W, U, fill=OUT), rect(U - W, 0, W, U, fill=OUT)]
    reg.world("Tiles/Wall.svg", (0, 0, U, U), body,
              "stone wall segment, 1 x 1 unit, outlined left and right; stacks seamlessly upward", anchor=(0, 0))

    # Cellar back wall: dim bricks behind the cellar, no outline (it is scenery the sheep never touches),
    # two rows per tile so the bond alternates; a damp patch keeps large walls from looking printed.
    body = [rect(0, 0, U, U, fill="#6e5646")]
    for row, y in enumerate((0, U / 2)):
        off = 0 if row == 0 else U / 4
        body.append(rect(0, y + U / 2 - 1.5, U, 3, fill="#4a3a31"))
        for x in (off, off + U / 2):
            body.append(rect(x - 1.5, y, 3, U / 2, fill="#4a3a31"))
        body.append(rect(off + 4, y + 3, 9, 2, rx=1, fill="#7f6654"))
    body.append(circle(27, 29, 3, fill="#5f4a3d"))
    reg.world("Tiles/Cellar_Wall.svg", (0, 0, U, U), body,
              "cellar back wall, 1 x 1 unit, dim bricks without outline; repeats seamlessly both ways",
              anchor=(0, 0))


DOOR_VIEW = (0, 0, 1.4 * U, 2.2 * U)


def door_arch(x0, y0, x1, y1):
    r = (x1 - x0) / 2
    return f"M{x0},{y1} L{x0},{y0 + r} A{r},{r} 0 0 1 {x1},{y0 + r} L{x1},{y1} Z"


def add_door(reg):
    w, h = DOOR_VIEW[2], DOOR_VIEW[3]
    frame = [path(door_arch(W / 2, W / 2, w - W / 2, h - W / 2), fill=STONE, stroke=OUT, sw=W, join="round"),
             path("M8,30 q4,-6 10,-8 M40,24 q4,3 5,8", fill="none", stroke=STONE_LIGHT, sw=2.5, cap="round")]
    inner = door_arch(8, 8, w - 8, h - W / 2)
    doorway = [path(inner, fill=DOORWAY, stroke=OUT, sw=W, join="round"),
               polygon([(w / 2 - 6, h - 4), (w / 2 + 6, h - 4), (w / 2 + 16, h - 30), (w / 2 - 16, h - 30)],
                       fill="#fff6d2", fo=0.8)]
    leaf = [path(inner, fill=WOOD, stroke=OUT, sw=W, join="round"),
            polyline([(w / 2 - 9, 14), (w / 2 - 9, h - 5)], stroke=WOOD_DARK, sw=2),
            polyline([(w / 2 + 9, 14), (w / 2 + 9, h - 5)], stroke=WOOD_DARK, sw=2),
            rect(11, 38, w - 22, 4, fill=WOOD_DARK), rect(11, 62, w - 22, 4, fill=WOOD_DARK)]
    handle = [circle(w - 15, h / 2 + 8, 3.2, fill=GOLD, stroke=OUT, sw=2.5)]
    what = "door, 1.4 x 2.2 units"
    reg.world("Props/Door/Door_Closed.svg", DOOR_VIEW, frame + leaf + handle, f"{what}: closed (frame, leaf, handle)",
              anchor=(0.5, 1))
    reg.world("Props/Door/Door_Open.svg", DOOR_VIEW, frame + doorway, f"{what}: open, lit doorway (back layer)",
              anchor=(0.5, 1))
    reg.world("Props/Door/Door_Leaf.svg", DOOR_VIEW, leaf, f"{what}: leaf alone, drawn over the open door",
              anchor=(0.5, 1))
    reg.world("Props/Door/Door_Handle.svg", DOOR_VIEW, handle, f"{what}: handle alone, drawn over the leaf",
              anchor=(0.5, 1))


def padlock(open_):
    shackle = "M6,14 L6,9 A6.25,6.25 0 0 1 18.5,9 L18.5,14"
    if open_:
        shackle = "M6,14 L6,4 A6.25,6.25 0 0 1 18.5,4 L18.5,6"
    return [path(shackle, fill="none", stroke=OUT, sw=4 + 2 * W, cap="round"),
            path(shackle, fill="none", stroke=STEEL, sw=4, cap="round"),
            rect(W / 2, 13, 24.5 - W, 15, rx=3.5, fill=GOLD, stroke=OUT, sw=W),
            circle(12.25, 19.5, 2.2, fill=OUT), rect(11.25, 20, 2, 4.5, fill=OUT),
            rect(4, 15.5, 2.5, 9, rx=1.2, fill="#fde28a")]


def add_small_props(reg):
    view = (-4, -4, 32.5, 34)
    reg.world("Props/Padlock_Closed.svg", view, padlock(False), "padlock on a door, closed, about 0.85 x 0.9 units",
              anchor=(0.5, 0.5))
    reg.world("Props/Padlock_Open.svg", (-4, -9, 32.5, 39), padlock(True),
              "padlock, open (shackle raised), about 0.85 x 1.05 units", anchor=(0.5, 0.6))
    body = [circle(9, 9, 6.5, fill=GOLD, stroke=OUT, sw=W), circle(9, 9, 2.6, fill=OUT),
            polygon([(15, 7), (33, 7), (33, 11), (31, 11), (31, 15), (27.5, 15), (27.5, 11), (25, 11), (25, 14),
                     (22, 14), (22, 11), (15, 11)], fill=GOLD, stroke=OUT, sw=W, join="round"),
            path("M5,6 q2,-2 4,-2", fill="none", stroke="#fde28a", sw=1.8, cap="round")]
    reg.world("Props/Key.svg", (-1, -1, 37, 20), body, "key, about 1 x 0.55 units", anchor=(0.5, 0.5))

    # Wooden box and four fragments cut along the same jagged lines.
    c = (18.5, 19)
    top, bottom = [(19, 0), (21, 8)], [(16, 28), (18, U)]
    lft, rgt = [(0, 18), (9, 21)], [(28, 16), (U, 19)]
    pieces = {"TL": [(0, 0)] + top + [c] + lft[::-1], "TR": top[::-1] + [(U, 0)] + rgt[::-1] + [c],
              "BR": [c] + rgt + [(U, U)] + bottom[::-1], "BL": lft + [c] + bottom + [(0, U)]}
    m = W / 2
    box = [rect(m, m, U - W, U - W, rx=2, fill=WOOD, stroke=OUT, sw=W),
           rect(6, 6, U - 12, U - 12, fill=WOOD_LIGHT, stroke=WOOD_DARK, sw=2),
           polyline([(8, U - 8), (U - 8, 8)], stroke=WOOD_DARK, sw=4, cap="round"),
           rect(m, m, U - W, U - W, rx=2, fill="none", stroke=OUT, sw=W)]
    reg.world("Props/Box/Box.svg", (0, 0, U, U), box, "wooden box, 1 x 1 unit; breaks when bumped from below",
              anchor=(0.5, 0.5))
    for name, poly in pieces.items():
        inset = [(min(max(x, m), U - m), min(max(y, m), U - m)) for x, y in poly]
        xs, ys = [p[0] for p in inset], [p[1] for p in inset]
        x0, y0 = min(xs) - m, min(ys) - m
        local = [(x - x0, y - y0) for x, y in inset]
        cx = sum(p[0] for p in local) / len(local)
        cy = sum(p[1] for p in local) / len(local)
        body = [polygon(local, fill=WOOD, stroke=OUT, sw=W, join="round"),
                polyline([(cx - 4, cy + 1), (cx + 3, cy - 2)], stroke=WOOD_DARK, sw=2.5, cap="round")]
        reg.world(f"Props/Box/Box_Piece_{name}.svg", (0, 0, max(xs) - x0 + m, max(ys) - y0 + m), body,
                  f"wooden box fragment ({name}); offset is its place inside the box", anchor=(0.5, 0.5),
                  offset=(x0 / U, y0 / U))

    # Sky cracks: white lines with a dark rim, read on any sky colour.
    def crack(lines, width):
        return "".join(polyline(l, stroke=OUT, sw=width + 3, cap="round", join="round") +
                       polyline(l, stroke=CRACK, sw=width, cap="round", join="round") for l in lines)
    cx, cy = 75, 20
    small = [[(cx, cy), (cx - 20, cy + 6), (cx - 34, cy + 4)], [(cx, cy), (cx + 18, cy + 10), (cx + 30, cy + 8)],
             [(cx, cy), (cx - 4, cy + 18), (cx - 12, cy + 26)], [(cx, cy), (cx + 8, cy - 12)]]
    reg.world("Props/Sky/SkyCrack_1.svg", (0, 0, 150, 60), [crack(small, 2.2)],
              "sky crack overlay, first knock, 4 x 1.6 units; top edge sits on the sky border", anchor=(0.5, 0))
    big = small + [[(cx - 34, cy + 4), (cx - 52, cy - 4), (cx - 66, cy + 6)], [(cx + 30, cy + 8), (cx + 50, cy)],
                   [(cx + 30, cy + 8), (cx + 42, cy + 26), (cx + 60, cy + 32)], [(cx - 12, cy + 26), (cx - 30, cy + 34)],
                   [(cx - 20, cy + 6), (cx - 24, cy + 22)], [(cx + 18, cy + 10), (cx + 14, cy + 30)]]
    hole = polygon([(cx - 14, cy - 8), (cx + 4, cy - 14), (cx + 20, cy - 4), (cx + 16, cy + 12), (cx - 2, cy + 16),
                    (cx - 18, cy + 6)], fill="#2e2a4a", stroke=OUT, sw=W, join="round")
    shards = [polygon([(cx - 44, cy + 40), (cx - 36, cy + 36), (cx - 38, cy + 46)], fill="#e8f6fc", stroke=OUT, sw=2,
                      join="round"),
              polygon([(cx + 30, cy + 42), (cx + 38, cy + 40), (cx + 34, cy + 48)], fill="#e8f6fc", stroke=OUT, sw=2,
                      join="round")]
    reg.world("Props/Sky/SkyCrack_2.svg", (0, 0, 150, 75), [crack(big, 2.6), hole] + shards,
              "sky crack overlay, second knock (hole and falling shards), 4 x 2 units", anchor=(0.5, 0))

    # Sky ceiling: a band of deeper sky with glints, outlined along both long edges so the sheep sees
    # the ceiling it is about to knock; repeats left-right.
    w, h = U, 0.5 * U
    body = [rect(0, 0, w, h, fill="#7cc4ea", opacity=0.85),
            rect(0, h * 0.3, w, 2, fill="#e8f6fc"),
            polyline([(6, h - 5), (12, 5)], stroke="#e8f6fc", sw=1.6, cap="round"),
            polyline([(24, h - 4), (28, 7)], stroke="#e8f6fc", sw=1.2, cap="round"),
            rect(0, 0, w, 2.5, fill=OUT), rect(0, h - 2.5, w, 2.5, fill=OUT)]
    reg.world("Props/Sky/SkyCeiling.svg", (0, 0, w, h), body,
              "sky ceiling band, 1 x 0.5 units, outlined top and bottom; repeats left-right", anchor=(0, 0))

    # Sign: a door crossed out, so it reads without words.
    body = [rect(22, 30, 8, 34, fill=WOOD_DARK, stroke=OUT, sw=W),
            rect(W / 2, W / 2, 52 - W, 34, rx=4, fill=WOOD, stroke=OUT, sw=W),
            path(door_arch(19, 6, 33, 30), fill="#7c5a3a", stroke=OUT, sw=2.5, join="round"),
            polyline([(12, 8), (40, 30)], stroke=OUT, sw=8, cap="round"),
            polyline([(40, 8), (12, 30)], stroke=OUT, sw=8, cap="round"),
            polyline([(12, 8), (40, 30)], stroke=RED, sw=4, cap="round"),
            polyline([(40, 8), (12, 30)], stroke=RED, sw=4, cap="round")]
    reg.world("Props/Sign_NoNextLevel.svg", (0, 0, 52, 64), body,
              "signpost with a crossed-out door: there is no next level, about 1.4 x 1.7 units", anchor=(0.5, 1))

    w, h = 2 * U, 0.45 * U
    body = [rect(W / 2, 6, w - W, h - 6 - W / 2, rx=2, fill=WOOD_DARK, stroke=OUT, sw=W)]
    for i in range(5):
        x = W / 2 + i * (w - W) / 5
        body.append(rect(x + 1, W / 2, (w - W) / 5 - 2, 10, rx=2, fill=WOOD, stroke=OUT, sw=2.5))
        body.append(circle(x + (w - W) / 10, 7, 1, fill=OUT))
    reg.world("Props/Bridge_Piece.svg", (0, 0, w, h), body, "missing bridge piece, 2 x 0.45 units; draggable",
              anchor=(0, 0))


def add_all(reg):
    add_tiles(reg)
    add_door(reg)
    add_small_props(reg)
