"""World boxes that follow the play screen's own buttons: a wooden crate wearing the button's
badge (hint, pause, replay, jump) and a signboard plank for the level-number label."""
import math

from art_ui import BLUE, CREAM, base, solid
from art_world import GOLD, STEEL, U, WOOD, WOOD_DARK, WOOD_LIGHT
from svgkit import OUT, W, circle, group, path, polyline, rect


def glyphs():
    """The button marks, in the 120 px frame of the round buttons."""
    up = [(60, 30), (84, 54), (70, 54), (70, 82), (50, 82), (50, 54), (36, 54)]
    r, cx, cy = 20, 60, 58
    a = math.radians(-60)
    end = (cx + r * math.cos(a), cy + r * math.sin(a))
    tan, nrm = (-math.sin(a), math.cos(a)), (math.cos(a), math.sin(a))
    head = [(end[0] + 10 * tan[0], end[1] + 10 * tan[1]), (end[0] + 10 * nrm[0], end[1] + 10 * nrm[1]),
            (end[0] - 10 * nrm[0], end[1] - 10 * nrm[1])]
    return {
        "Hint": (BLUE, [circle(60, 50, 18, fill=GOLD, stroke=OUT, sw=4),
                        rect(51, 66, 18, 14, rx=3, fill=STEEL, stroke=OUT, sw=4),
                        polyline([(53, 72), (67, 72)], stroke=OUT, sw=2.5)]),
        "Pause": (BLUE, [rect(43, 38, 12, 40, rx=4, fill=OUT), rect(65, 38, 12, 40, rx=4, fill=OUT)]),
        "Replay": (BLUE, [path(f"M{cx + r},{cy} A{r},{r} 0 1 1 {end[0]:.2f},{end[1]:.2f}", fill="none", stroke=OUT,
                               sw=9, cap="round"), solid(head)]),
        "Jump": (CREAM, [solid(up)]),
    }


def crate(color, glyph):
    m = W / 2
    frame = [rect(m, m, U - W, U - W, rx=2, fill=WOOD, stroke=OUT, sw=W),
             rect(5, 5, U - 10, U - 10, fill=WOOD_LIGHT, stroke=WOOD_DARK, sw=2),
             rect(m, m, U - W, U - W, rx=2, fill="none", stroke=OUT, sw=W)]
    nails = [circle(x, y, 1.1, fill=OUT) for x in (3.4, U - 3.4) for y in (3.4, U - 3.4)]
    s = 26 / 120  # the badge is 26 px across inside the 37.5 px crate
    badge = group(base(color) + glyph, tf=f"translate({(U - 26) / 2} {(U - 26) / 2}) scale({s:.4f})")
    return frame + nails + [badge]


def plank(w, h):
    m = W / 2
    body = [rect(m, m, w - W, h - W, rx=3, fill=WOOD_LIGHT, stroke=OUT, sw=W),
            polyline([(8, h * 0.7), (w * 0.18, h * 0.7)], stroke=WOOD_DARK, sw=1.6, cap="round"),
            polyline([(w * 0.82, h * 0.3), (w - 10, h * 0.3)], stroke=WOOD_DARK, sw=1.6, cap="round"),
            path(f"M{m + 3},{m + 3} L{w - m - 3},{m + 3}", fill="none", stroke=WOOD_LIGHT, sw=2.5, cap="round")]
    # Plain in the middle: the label's own number is drawn over it.
    nails = [circle(x, h / 2, 1.3, fill=OUT) for x in (5, w - 5)]
    return body + nails


def add_all(reg):
    for name, (color, glyph) in glyphs().items():
        reg.world(f"DragUI/Crate_{name}.svg", (0, 0, U, U), crate(color, glyph),
                  f"crate that follows the play screen's {name.lower()} button, 1 x 1 unit", anchor=(0.5, 0.5))
    w, h = 4 * U, 0.6 * U
    reg.world("DragUI/Plank_LevelId.svg", (0, 0, w, h), plank(w, h),
              "signboard plank that follows the level-number label, 4 x 0.6 units", anchor=(0.5, 0.5))
