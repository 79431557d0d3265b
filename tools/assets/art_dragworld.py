"""Props of the levels where the world itself is dragged: the hasp a padlock hangs on, the posts
that carry a plank bridge, and the dashed outline of a bridge's missing piece."""
from art_world import STEEL, STEEL_DARK, U, WOOD, WOOD_DARK, WOOD_LIGHT
from svgkit import OUT, W, circle, path, polyline, rect


def add_hasp(reg):
    # A plate screwed to the door and the staple the padlock's shackle passes through.
    w, h = 0.5 * U, 0.4 * U
    body = [path(f"M{w / 2 - 5},{h * 0.55} L{w / 2 - 5},{W + 2} A5,5 0 0 1 {w / 2 + 5},{W + 2} L{w / 2 + 5},{h * 0.55}",
                 fill="none", stroke=OUT, sw=3 + 2 * 2.2, cap="round"),
            path(f"M{w / 2 - 5},{h * 0.55} L{w / 2 - 5},{W + 2} A5,5 0 0 1 {w / 2 + 5},{W + 2} L{w / 2 + 5},{h * 0.55}",
                 fill="none", stroke=STEEL, sw=3, cap="round"),
            rect(W / 2, h * 0.5, w - W, h * 0.5 - W / 2, rx=2, fill=STEEL_DARK, stroke=OUT, sw=W * 0.8),
            circle(4.5, h * 0.75, 1.2, fill=OUT), circle(w - 4.5, h * 0.75, 1.2, fill=OUT)]
    reg.world("Props/Door/Door_Hasp.svg", (0, 0, w, h), body,
              "hasp on a door: plate and staple a padlock hangs from, 0.5 x 0.4 units", anchor=(0.5, 0.5))


def add_bridge(reg):
    # Post under a plank bridge, tiled downward: a squared log with a rope lashing at the top tile.
    w, h = 0.4 * U, U
    body = [rect(W / 2, 0, w - W, h, fill=WOOD, stroke=OUT, sw=W),
            polyline([(w * 0.35, 4), (w * 0.35, h - 4)], stroke=WOOD_DARK, sw=1.6, cap="round"),
            polyline([(w * 0.7, 10), (w * 0.7, h - 12)], stroke=WOOD_LIGHT, sw=1.4, cap="round"),
            rect(0, 0, W, h, fill=OUT), rect(w - W, 0, W, h, fill=OUT)]
    reg.world("Tiles/Bridge_Post.svg", (0, 0, w, h), body,
              "bridge post, 0.4 x 1 unit, outlined left and right; stacks seamlessly downward", anchor=(0, 0))

    # Where the missing piece belongs: its outline, dashed, so the gap reads as a place to fill.
    w, h = 2 * U, 0.45 * U
    dash = []
    x = 3
    while x < w - 3:
        dash.append(polyline([(x, 2), (min(x + 6, w - 3), 2)], stroke=OUT, sw=2.2, cap="round", so=0.55))
        dash.append(polyline([(x, h - 2), (min(x + 6, w - 3), h - 2)], stroke=OUT, sw=2.2, cap="round", so=0.55))
        x += 10
    dash += [polyline([(2, 3), (2, h - 3)], stroke=OUT, sw=2.2, cap="round", so=0.55),
             polyline([(w - 2, 3), (w - 2, h - 3)], stroke=OUT, sw=2.2, cap="round", so=0.55)]
    reg.world("Props/Bridge_Gap.svg", (0, 0, w, h), dash,
              "dashed outline of the missing bridge piece, 2 x 0.45 units, drawn in the gap", anchor=(0, 0))


def add_all(reg):
    add_hasp(reg)
    add_bridge(reg)
