"""Screen art: buttons, panels, level items, chapter cards, logo, icon and backgrounds.
Sizes are reference pixels of the 1334 x 750 screen; UI outlines are 4 px."""
import math

import art_characters as ch
from art_world import GOLD, STEEL
from svgkit import OUT, circle, ellipse, group, path, polygon, polyline, rect, rot

UW = 4.0
CREAM = "#fff4d6"
GREEN = "#9bd46f"
BLUE = "#8ccbe8"
RED = "#f28b7d"
GREY = "#cfc9c0"
LEAF = "#bfe59f"
PINK = "#f2a7a0"


def gradient(gid, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return (f'<defs><linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">{s}</linearGradient></defs>')


def base(color, size=120):
    c, r = size / 2, size / 2 - 8
    return [circle(c, c + 3, r + 2, fill=OUT), circle(c, c - 1, r, fill=color, stroke=OUT, sw=UW),
            path(f"M{c - r * 0.6},{c - r * 0.55} a{r * 0.8},{r * 0.8} 0 0 1 {r * 0.9},{-r * 0.3}", fill="none",
                 stroke="#ffffff", sw=5, cap="round", so=0.6)]


def solid(points):
    return polygon(points, fill=OUT, stroke=OUT, sw=5, join="round")


def arrow_right(cy=58):
    return solid([(86, cy), (62, cy - 22), (62, cy - 10), (36, cy - 10), (36, cy + 10), (62, cy + 10),
                  (62, cy + 22)])


def mirror(points, c=60):
    return [(2 * c - x, y) for x, y in points]


def speaker():
    return solid([(34, 50), (44, 50), (58, 38), (58, 78), (44, 66), (34, 66)])


def note():
    return (ellipse(46, 76, 9, 7, fill=OUT) + rect(50, 36, 5, 41, fill=OUT) +
            path("M52,36 q14,4 16,18 q-6,-8 -16,-8 z", fill=OUT))


def gear(cx=60, cy=58, r_out=26, r_in=19, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return [solid(pts), circle(cx, cy, 8, fill=BLUE)]


def ui_padlock(cx, cy, s):
    """A padlock glyph of height about 2*s, centred on (cx, cy)."""
    return [path(f"M{cx - s * 0.5},{cy} L{cx - s * 0.5},{cy - s * 0.45} A{s * 0.5},{s * 0.5} 0 0 1 {cx + s * 0.5},"
                 f"{cy - s * 0.45} L{cx + s * 0.5},{cy}", fill="none", stroke=OUT, sw=s * 0.22 + 2 * UW, cap="round"),
            path(f"M{cx - s * 0.5},{cy} L{cx - s * 0.5},{cy - s * 0.45} A{s * 0.5},{s * 0.5} 0 0 1 {cx + s * 0.5},"
                 f"{cy - s * 0.45} L{cx + s * 0.5},{cy}", fill="none", stroke=STEEL, sw=s * 0.22, cap="round"),
            rect(cx - s * 0.8, cy - s * 0.1, s * 1.6, s * 1.1, rx=s * 0.2, fill=GOLD, stroke=OUT, sw=UW),
            circle(cx, cy + s * 0.35, s * 0.14, fill=OUT), rect(cx - s * 0.06, cy + s * 0.38, s * 0.12, s * 0.3,
                                                                 fill=OUT)]


def check(cx, cy, s, color="#ffffff"):
    pts = [(cx - s, cy), (cx - s * 0.3, cy + s * 0.7), (cx + s, cy - s * 0.7)]
    return (polyline(pts, stroke=OUT, sw=s * 0.45 + 2 * UW, cap="round", join="round") +
            polyline(pts, stroke=color, sw=s * 0.45, cap="round", join="round"))


def sheep_face(w):
    """Front view of the sheep's head in a 100 x 100 box; w is the outline width in box units."""
    wool = "#fbf7ee"
    face = ch.FACE
    return "".join([
        group([ellipse(20, 54, 15, 7, fill=face, stroke=OUT, sw=w), ellipse(20, 54, 8, 3, fill=PINK)],
              tf=rot(25, 20, 54)),
        group([ellipse(80, 54, 15, 7, fill=face, stroke=OUT, sw=w), ellipse(80, 54, 8, 3, fill=PINK)],
              tf=rot(-25, 80, 54)),
        ellipse(50, 62, 22, 27, fill=face, stroke=OUT, sw=w),
        ch.puff([(32, 33, 12), (50, 26, 14), (68, 33, 12), (40, 42, 10), (60, 42, 10)], wool, w),
        circle(41, 58, 6, fill="#ffffff"), circle(42.5, 58.5, 3.4, fill=OUT), circle(44, 57, 1.2, fill="#ffffff"),
        circle(59, 58, 6, fill="#ffffff"), circle(60.5, 58.5, 3.4, fill=OUT), circle(62, 57, 1.2, fill="#ffffff"),
        circle(35, 70, 3.5, fill=PINK, fo=0.85), circle(65, 70, 3.5, fill=PINK, fo=0.85),
        path("M45,76 q2.5,3 5,0 q2.5,3 5,0", fill="none", stroke="#ffffff", sw=w * 0.55, cap="round"),
    ])


def add_buttons(reg):
    left = [(34, 58), (58, 36), (58, 48), (84, 48), (84, 68), (58, 68), (58, 80)]
    up = [(60, 30), (84, 54), (70, 54), (70, 82), (50, 82), (50, 54), (36, 54)]
    r, cx, cy = 20, 60, 58
    a = math.radians(-60)
    end = (cx + r * math.cos(a), cy + r * math.sin(a))
    tan, nrm = (-math.sin(a), math.cos(a)), (math.cos(a), math.sin(a))
    head = [(end[0] + 10 * tan[0], end[1] + 10 * tan[1]), (end[0] + 10 * nrm[0], end[1] + 10 * nrm[1]),
            (end[0] - 10 * nrm[0], end[1] - 10 * nrm[1])]
    replay = [path(f"M{cx + r},{cy} A{r},{r} 0 1 1 {end[0]:.2f},{end[1]:.2f}", fill="none", stroke=OUT, sw=9,
                   cap="round"), solid(head)]
    bulb = [circle(60, 50, 18, fill=GOLD, stroke=OUT, sw=UW), rect(51, 66, 18, 14, rx=3, fill=STEEL, stroke=OUT, sw=UW),
            polyline([(53, 72), (67, 72)], stroke=OUT, sw=2.5),
            path("M53,46 q3,-7 9,-8", fill="none", stroke="#fff3b0", sw=3.5, cap="round")]
    house = [solid([(60, 32), (86, 56), (78, 56), (78, 82), (42, 82), (42, 56), (34, 56)]),
             rect(54, 64, 12, 18, rx=2, fill=BLUE)]
    x_lines = (polyline([(42, 40), (78, 76)], stroke=OUT, sw=12, cap="round") +
               polyline([(78, 40), (42, 76)], stroke=OUT, sw=12, cap="round"))
    waves = path("M66,48 q8,10 0,20 M72,40 q14,18 0,36", fill="none", stroke=OUT, sw=6, cap="round")
    mute = (polyline([(68, 48), (84, 68)], stroke=OUT, sw=7, cap="round") +
            polyline([(84, 48), (68, 68)], stroke=OUT, sw=7, cap="round"))
    slash = (polyline([(34, 36), (86, 84)], stroke=BLUE, sw=14, cap="round") +
             polyline([(34, 36), (86, 84)], stroke=OUT, sw=7, cap="round"))
    back = [path("M80,78 L80,60 A16,16 0 0 0 64,44 L52,44", fill="none", stroke=OUT, sw=10, cap="round",
                 join="round"), solid([(52, 30), (36, 44), (52, 58)])]
    buttons = [
        ("Btn_WalkLeft", CREAM, [solid(left)], "play screen: hold to walk left"),
        ("Btn_WalkRight", CREAM, [solid(mirror(left))], "play screen: hold to walk right"),
        ("Btn_Jump", CREAM, [solid(up)], "play screen: jump"),
        ("Btn_Pause", BLUE, [rect(43, 38, 12, 40, rx=4, fill=OUT), rect(65, 38, 12, 40, rx=4, fill=OUT)],
         "play screen: pause"),
        ("Btn_Hint", BLUE, bulb, "play screen: hint (light bulb)"),
        ("Btn_Replay", BLUE, replay, "play screen and result: replay (circular arrow)"),
        ("Btn_Play", GREEN, [solid([(50, 36), (50, 80), (84, 58)])], "play / continue"),
        ("Btn_Back", BLUE, back, "back (return arrow)"),
        ("Btn_Settings", BLUE, gear(), "settings (gear)"),
        ("Btn_Close", RED, [x_lines], "close (x)"),
        ("Btn_Next", GREEN, [arrow_right()], "next level (arrow)"),
        ("Btn_Home", BLUE, house, "main menu (house)"),
        ("Btn_SoundOn", BLUE, [speaker(), waves], "sound effects on (speaker with waves)"),
        ("Btn_SoundOff", GREY, [speaker(), mute], "sound effects off (speaker with a cross)"),
        ("Btn_MusicOn", BLUE, [note()], "music on (note)"),
        ("Btn_MusicOff", GREY, [note(), slash], "music off (note struck through)"),
    ]
    for name, color, glyph, what in buttons:
        reg.ui(f"UI/Buttons/{name}.svg", (0, 0, 120, 120), base(color) + glyph, f"round button, {what}")

    reg.ui("UI/Buttons/Btn_Wide.svg", (0, 0, 320, 110),
           [rect(4, 10, 312, 96, rx=48, fill=OUT), rect(6, 4, 308, 96, rx=46, fill=GREEN, stroke=OUT, sw=UW),
            path("M40,26 L180,26", fill="none", stroke="#ffffff", sw=6, cap="round", so=0.6)],
           "wide pill button for a text label (main menu start, result and hint actions); stretches across its "
           "middle", slice_px=[56, 56, 56, 56])
    chevron = [(58, 14), (22, 60), (58, 106), (72, 94), (46, 60), (72, 26)]
    reg.ui("UI/Buttons/Btn_PageLeft.svg", (0, 0, 80, 120),
           [polygon(chevron, fill=CREAM, stroke=OUT, sw=UW + 2, join="round")], "level selection: previous page")
    reg.ui("UI/Buttons/Btn_PageRight.svg", (0, 0, 80, 120),
           [polygon(mirror(chevron, 40), fill=CREAM, stroke=OUT, sw=UW + 2, join="round")],
           "level selection: next page")
    reg.ui("UI/Buttons/Btn_Blank.svg", (0, 0, 120, 120), base(CREAM),
           "round button without a glyph: the play controls, whose arrow and lock marks are separate pictures")
    for name, glyph, what in (("Icon_ArrowLeft", left, "walk left"), ("Icon_ArrowRight", mirror(left), "walk right"),
                              ("Icon_ArrowUp", up, "jump")):
        reg.ui(f"UI/Icons/{name}.svg", (0, 0, 120, 120), [solid(glyph)],
               f"arrow mark of the play screen's {what} control, drawn over Btn_Blank while the control works")
    reg.ui("UI/Icons/Icon_Lock.svg", (0, 0, 64, 76), ui_padlock(32, 38, 28),
           "padlock mark: over a locked chapter card or a locked play control")
    reg.ui("UI/Icons/Icon_Check.svg", (0, 0, 64, 64), [check(32, 32, 20, GREEN)], "check mark: a cleared level")


def add_panels(reg):
    reg.ui("UI/Panel.svg", (0, 0, 192, 192),
           [rect(2, 2, 188, 188, rx=36, fill=CREAM, stroke=OUT, sw=UW),
            rect(14, 14, 164, 164, rx=26, fill="none", stroke="#f2dcae", sw=3)],
           "dialog panel background, plain rounded rectangle with even borders", slice_px=[48, 48, 48, 48])
    reg.ui("UI/Plate.svg", (0, 0, 128, 96), [rect(0, 0, 128, 96, rx=32, fill=OUT, fo=0.55)],
           "soft dark pill behind a cream screen label that sits over the sky art", slice_px=[32, 32, 32, 32])

    def item(face, extra):
        return [rect(6, 12, 128, 124, rx=26, fill=OUT),
                rect(8, 6, 124, 124, rx=24, fill=face, stroke=OUT, sw=UW),
                path("M28,20 L80,20", fill="none", stroke="#ffffff", sw=5, cap="round", so=0.6)] + extra
    reg.ui("UI/LevelItem_Open.svg", (0, 0, 140, 140), item(LEAF, []),
           "level selection item, open (the level number is drawn on it)")
    reg.ui("UI/LevelItem_Cleared.svg", (0, 0, 140, 140),
           item(LEAF, [circle(110, 108, 22, fill=GOLD, stroke=OUT, sw=UW), check(110, 108, 11)]),
           "level selection item, cleared: check mark badge (number drawn on it)")
    reg.ui("UI/LevelItem_Locked.svg", (0, 0, 140, 140), item(GREY, ui_padlock(70, 66, 30)),
           "level selection item, locked: padlock, no number")


def hills(width, base_y, amp, waves, phase, color, bottom):
    pts = []
    for i in range(0, 41):
        x = width * i / 40
        y = base_y - amp * (0.6 * math.sin(waves * math.pi * 2 * i / 40 + phase) +
                            0.4 * math.sin(waves * 2.3 * math.pi * 2 * i / 40 + phase * 1.7))
        pts.append(f"{x:.0f},{y:.0f}")
    return path("M0," + f"{bottom} L" + " L".join(pts) + f" L{width},{bottom} Z", fill=color)


def cloud(x, y, s, color="#ffffff", op=0.9):
    circles = [(x, y, 22 * s), (x + 26 * s, y - 12 * s, 26 * s), (x + 56 * s, y, 22 * s), (x + 28 * s, y + 6 * s, 20 * s)]
    return group([circle(cx, cy, r, fill=color) for cx, cy, r in circles] +
                 [rect(x - 4 * s, y, 64 * s, 22 * s, rx=11 * s, fill=color)], op=op)


def meadow(gid, flowers, w=1334, clouds=True):
    h = 750
    dx = (w - 1334) / 2  # a wider picture keeps the reference picture's sky in its middle
    body = [gradient(gid, [(0, "#8fd3f4"), (70, "#d8f1fa"), (100, "#eef9fc")]),
            rect(0, 0, w, h, fill=f"url(#{gid})"),
            circle(1110 + dx, 130, 90, fill="#fff6c9", fo=0.5), circle(1110 + dx, 130, 60, fill="#fff1a8"),
            hills(w, 480, 40, 1.5, 0.3, "#cfe9c0", h), hills(w, 560, 36, 2.2, 1.8, "#addd95", h),
            hills(w, 640, 26, 1.2, 4.0, "#94d07c", h)]
    if clouds:
        body[4:4] = [cloud(160 + dx, 140, 1.6), cloud(620 + dx, 90, 1.1, op=0.8), cloud(880 + dx, 220, 1.3, op=0.85)]
    if flowers:
        for i in range(int(w / 93)):
            x, y = 60 + i * 93 + (i % 3) * 17, 690 + (i * 37) % 40
            body.append(circle(x, y, 6, fill=["#fbf7ee", "#f6d36b", "#f2a7a0"][i % 3]))
            body.append(circle(x, y, 2.2, fill="#f5c542" if i % 3 != 1 else "#e8675a"))
    return body


def add_backgrounds(reg):
    reg.ui("Backgrounds/Bg_Meadow.svg", (0, 0, 1334, 750), meadow("sky", False),
           "chapter one play background: meadow sky with soft hills (no outlines, stays behind the tiles)")
    w, h = 1334, 750
    dusk = [gradient("dusk", [(0, "#5b4b8a"), (45, "#c9739a"), (75, "#f2a477"), (100, "#f8cf8e")]),
            rect(0, 0, w, h, fill="url(#dusk)"),
            circle(360, 470, 110, fill="#ffd98a", fo=0.45), circle(360, 470, 74, fill="#ffe3a3"),
            circle(1000, 80, 2.5, fill="#ffffff"), circle(1180, 140, 2, fill="#ffffff"),
            circle(760, 60, 2, fill="#ffffff"), circle(200, 100, 2.5, fill="#ffffff"),
            cloud(900, 220, 1.4, "#f6b8a8", 0.6), cloud(120, 250, 1.0, "#f6b8a8", 0.5),
            hills(w, 500, 40, 1.4, 2.0, "#9a6f9c", h), hills(w, 580, 34, 2.0, 0.7, "#7b5a88", h),
            path("M560,750 C620,680 720,650 820,600 C880,575 930,570 960,560 L972,566 C950,580 900,590 860,615 "
                 "C780,660 720,700 700,750 Z", fill="#c9a27e", fo=0.85),
            hills(w, 670, 20, 1.1, 3.0, "#5e4a78", h)]
    for i in range(9):
        x = 80 + i * 140
        dusk.append(rect(x, 668 - (i % 2) * 6, 8, 40, fill="#4a3b62"))
    dusk.append(rect(60, 678, 1180, 6, fill="#4a3b62"))
    reg.ui("Backgrounds/Bg_DuskRoad.svg", (0, 0, w, h), dusk,
           "chapter two play background: dusk sky over a winding road and fence")
    # Wider than any landscape screen up to 21:9 (2.4:1), so the menu always fits it by height and
    # crops only the sides; the fence and the sheep stand inside the part a 4:3 screen shows
    # (x 400..1400).
    mw = 1800
    # The menu's clouds and sheep are pictures of their own, so they can move.
    menu = meadow("msky", True, mw, clouds=False)
    menu += [rect(440 + i * 60, 620, 10, 70, rx=3, fill="#d9a064", stroke=OUT, sw=3) for i in range(5)]
    menu += [rect(430, 636, 260, 10, rx=4, fill="#d9a064", stroke=OUT, sw=3),
             rect(430, 664, 260, 10, rx=4, fill="#d9a064", stroke=OUT, sw=3)]
    reg.ui("Backgrounds/Bg_MainMenu.svg", (0, 0, mw, h), menu,
           "main menu background, 2.4:1: meadow with fence and flowers inside the middle 1000 px; centre kept "
           "clear for logo and buttons; its clouds and sheep are separate pictures that move over it")
    reg.ui("Backgrounds/Cloud.svg", (-26, -40, 112, 70), [cloud(0, 0, 1.0, op=1)],
           "one white cloud of the menu sky (tinted and sized per use, drifts across the sky)")


def card(gid, sky, scene):
    return ([gradient(gid, sky), rect(10, 16, 340, 440, rx=30, fill=OUT),
             rect(12, 10, 336, 440, rx=28, fill=CREAM, stroke=OUT, sw=UW),
             rect(32, 30, 296, 300, rx=18, fill=f"url(#{gid})")] + scene +
            [rect(32, 30, 296, 300, rx=18, fill="none", stroke=OUT, sw=UW)])


def add_cards_and_logo(reg):
    one = card("c1", [(0, "#8fd3f4"), (100, "#e6f7fb")],
               [circle(270, 80, 26, fill="#fff1a8"),
                path("M34,250 C110,200 210,215 326,240 L326,326 L34,326 Z", fill="#94d07c"),
                group([ch.sheep(ch.straight((0, 0), hips=(10, 26)), ch.straight((0, 0), hips=(14, 31)))[0]],
                      tf="translate(110 178) scale(2.6)")])
    reg.ui("UI/Chapter_1.svg", (0, 0, 360, 460), one,
           "chapter card, first chapter (meadow and sheep); the lower band holds the chapter name")
    two = card("c2", [(0, "#5b4b8a"), (60, "#e08a88"), (100, "#f8cf8e")],
               [circle(100, 200, 34, fill="#ffe3a3"),
                path("M34,250 C120,220 220,230 326,250 L326,326 L34,326 Z", fill="#7b5a88"),
                path("M150,326 C170,290 230,270 326,262 L326,276 C250,284 210,300 196,326 Z", fill="#c9a27e"),
                group([ch.wolf(((-8, 8, -6, 10), (37, 37)))[0]], tf="translate(110 172) scale(1.9)")])
    reg.ui("UI/Chapter_2.svg", (0, 0, 360, 460), two,
           "chapter card, second chapter (dusk road and wolf); the lower band holds the chapter name")
    reg.ui("UI/Logo.svg", (0, 0, 300, 270),
           [ellipse(150, 246, 110, 16, fill=OUT, fo=0.15),
            group([sheep_face(UW / 2.9)], tf="translate(5 -20) scale(2.9)")],
           "title logo: sheep head, no lettering (the game name is drawn as text beside it)")
    reg.ui("ICON/AppIcon.svg", (0, 0, 512, 512),
           [gradient("ic", [(0, "#8fd3f4"), (100, "#d8f1fa")]), rect(0, 0, 512, 512, rx=110, fill="url(#ic)"),
            path("M0,400 C140,350 360,350 512,390 L512,402 C512,462 462,512 402,512 L110,512 C50,512 0,462 0,402 Z",
                 fill="#94d07c"),
            group([sheep_face(3.2)], tf="translate(46 40) scale(4.2)")],
           "app icon: sheep head on a sky tile, 512 x 512 (scale down for each store size)")


def add_all(reg):
    add_buttons(reg)
    add_panels(reg)
    add_backgrounds(reg)
    add_cards_and_logo(reg)
