"""Props of the first chapter's trick levels: the glass path that shows only once trodden, the balloon
a key hangs from, and the signpost that points home. World art in reference pixels (37.5 px = 1 unit)."""
from svgkit import OUT, W, circle, ellipse, path, polygon, polyline, rect

U = 37.5
GLASS = "#d8f0fa"
GLASS_EDGE = "#8ccbe8"
GLINT = "#ffffff"
RED = "#f28b7d"
RED_DARK = "#d8685b"
WOOD = "#d9a064"
WOOD_DARK = "#a8713f"
WOOL = "#fbf7ee"
ROOF = "#e8675a"


def add_glass_platform(reg):
    # Pale and see-through enough that the pit shows behind it, but outlined like every other
    # thing the sheep stands on, so once it appears it reads as solid.
    w, h = 3 * U, 0.5 * U
    body = [rect(W / 2, W / 2, w - W, h - W, rx=6, fill=GLASS, fo=0.8, stroke=OUT, sw=W),
            rect(W + 3, W + 2, w - 2 * W - 6, 3, rx=1.5, fill=GLINT, fo=0.9),
            polyline([(18, h - 5), (26, 7)], stroke=GLINT, sw=2, cap="round"),
            polyline([(30, h - 5), (34, 9)], stroke=GLINT, sw=1.4, cap="round"),
            polyline([(78, h - 5), (86, 7)], stroke=GLINT, sw=2, cap="round"),
            rect(W, h - W - 3, w - 2 * W, 2, fill=GLASS_EDGE)]
    reg.world("Tiles/Platform_Glass.svg", (0, 0, w, h), body,
              "glass platform of a hidden path, 3 x 0.5 units; shown once the sheep has stepped on it",
              anchor=(0, 0))


def add_balloon(reg):
    # The balloon floats at the top of the picture and its string hangs to the bottom edge,
    # where the key is tied.
    w, h = 1.0 * U, 1.6 * U
    cx, cy, rx, ry = w / 2, 17.5, 13, 15.5
    body = [path(f"M{cx},{cy + ry} C{cx - 5},{cy + ry + 8} {cx + 5},{cy + ry + 16} {cx},{h - 1}",
                 fill="none", stroke=OUT, sw=1.8, cap="round"),
            polygon([(cx - 4, cy + ry + 4), (cx + 4, cy + ry + 4), (cx, cy + ry - 2)], fill=RED_DARK, stroke=OUT,
                    sw=2.5, join="round"),
            ellipse(cx, cy, rx, ry, fill=RED, stroke=OUT, sw=W),
            path(f"M{cx - 7},{cy - 6} q2,-5 7,-6", fill="none", stroke=GLINT, sw=2.6, cap="round"),
            circle(cx - 8, cy + 1, 1.4, fill=GLINT)]
    reg.world("Props/Balloon.svg", (0, 0, w, h), body,
              "red balloon on a string, 1 x 1.6 units; the string's end (bottom centre) holds a key",
              anchor=(0.5, 1))


def add_home_sign(reg):
    # Signpost with a little house: the way home, without words.
    body = [rect(22, 30, 8, 34, fill=WOOD_DARK, stroke=OUT, sw=W),
            rect(W / 2, W / 2, 52 - W, 34, rx=4, fill=WOOD, stroke=OUT, sw=W),
            rect(17, 17, 18, 13, fill=WOOL, stroke=OUT, sw=2.5, join="round"),
            polygon([(13, 18), (26, 7), (39, 18)], fill=ROOF, stroke=OUT, sw=2.5, join="round"),
            rect(23.5, 22, 5, 8, fill=WOOD_DARK)]
    reg.world("Props/Sign_Home.svg", (0, 0, 52, 64), body,
              "signpost with a little house: this way home, about 1.4 x 1.7 units", anchor=(0.5, 1))


def add_all(reg):
    add_glass_platform(reg)
    add_balloon(reg)
    add_home_sign(reg)
