"""The run chapter's own look: the dusk road under the running sheep, its rocks, and a far plane
wide enough for every landscape screen. World art in reference pixels (37.5 px = 1 unit)."""
import art_ui
from svgkit import OUT, W, circle, ellipse, path, rect

U = 37.5
ROAD = "#b9937a"
ROAD_DARK = "#9a7663"
VERGE = "#8a6aa0"
VERGE_DARK = "#6c5184"
EARTH = "#86627a"
EARTH_DARK = "#6f4f66"
ROCK = "#a79fb4"
ROCK_DARK = "#857d95"
ROCK_LIGHT = "#c9c2d4"
WAVE = "M0,11 C6,14 12.75,14 18.75,11 C24.75,8 31.5,8 37.5,11"  # period one tile: seamless


def dots(spots, fill):
    return "".join(ellipse(x, y, rx, ry, fill=fill) for x, y, rx, ry in spots)


def add_tiles(reg):
    # The road: dusty ruts under a thin dusk verge; outlined on top only, so tiles abut cleanly.
    body = [rect(0, 0, U, U, fill=ROAD),
            rect(0, 20, U, 2.2, fill=ROAD_DARK), rect(0, 29, U, 1.6, fill=ROAD_DARK),
            dots([(8, 25, 1.6, 1.1), (28, 33, 1.3, 1), (21, 15.5, 1.1, 0.8)], ROAD_DARK),
            path(WAVE + " L37.5,0 L0,0 Z", fill=VERGE),
            path(WAVE, fill="none", stroke=VERGE_DARK, sw=2.2),
            rect(0, 0, U, W, fill=OUT)]
    reg.world("Tiles/Road_Top.svg", (0, 0, U, U), body,
              "run chapter road top tile, 1 x 1 unit: dusty ruts under a violet verge; repeats left-right",
              anchor=(0, 0))
    body = [rect(0, 0, U, U, fill=EARTH),
            dots([(8, 9, 2.4, 1.7), (26, 14, 2, 1.4), (15, 27, 2.8, 1.9), (30, 31, 1.4, 1.1), (20, 5, 1.2, 1)],
                 EARTH_DARK)]
    reg.world("Tiles/Road_Fill.svg", (0, 0, U, U), body,
              "run chapter earth fill tile at dusk, 1 x 1 unit; repeats both ways", anchor=(0, 0))
    w, h = U, U
    body = [path(f"M{W},{h - W} C{W},12 7,{W + 2} 18,{W + 2} C30,{W + 2} {w - W},10 {w - W},{h - W} Z",
                 fill=ROCK, stroke=OUT, sw=W, join="round"),
            path("M9,15 q4,-6 10,-6", fill="none", stroke=ROCK_LIGHT, sw=2.5, cap="round"),
            path("M24,13 l2,6 l-3,5", fill="none", stroke=ROCK_DARK, sw=1.8, cap="round", join="round"),
            ellipse(12, 27, 3, 1.6, fill=ROCK_DARK)]
    reg.world("Tiles/Road_Stone.svg", (0, 0, w, h), body,
              "run chapter rock to jump over, 1 x 1 unit (drawn at the obstacle's size)", anchor=(0.5, 1))


def add_backdrop(reg):
    # 2.4:1, so a 21:9 view is covered by height and narrower screens crop only the sides; no
    # outlines and low contrast, so the road, the wolves and the bird stand out in front of it.
    w, h = 1800, 750
    body = [art_ui.gradient("rundusk", [(0, "#4e4180"), (40, "#b96b97"), (72, "#ef9f78"), (100, "#f6c98c")]),
            rect(0, 0, w, h, fill="url(#rundusk)"),
            circle(1240, 430, 120, fill="#ffd98a", fo=0.4), circle(1240, 430, 80, fill="#ffe1a0"),
            art_ui.cloud(300, 200, 1.5, "#f3b1a6", 0.55), art_ui.cloud(980, 150, 1.1, "#f3b1a6", 0.5),
            art_ui.cloud(1560, 240, 1.3, "#f3b1a6", 0.45),
            art_ui.hills(w, 470, 46, 1.7, 0.4, "#9a6f9c", h), art_ui.hills(w, 560, 34, 2.6, 2.2, "#7b5a88", h),
            art_ui.hills(w, 650, 22, 1.4, 1.1, "#5e4a78", h)]
    for x, y in ((150, 90), (520, 60), (760, 110), (1100, 70), (1460, 100), (1700, 60)):
        body.append(circle(x, y, 2.4, fill="#ffffff", fo=0.85))
    for i in range(13):  # far fence posts along the road's far verge
        x = 60 + i * 140
        body.append(rect(x, 652 - (i % 2) * 5, 8, 36, fill="#4a3b62"))
    body.append(rect(40, 662, w - 80, 6, fill="#4a3b62"))
    reg.ui("Backgrounds/Bg_RunDusk.svg", (0, 0, w, h), body,
           "run chapter play background, 2.4:1: dusk sky, low sun, purple hills and a far fence")


def add_all(reg):
    add_tiles(reg)
    add_backdrop(reg)
