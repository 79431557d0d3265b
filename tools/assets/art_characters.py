"""Sheep, wolf and bird frames. Every frame of one character shares one canvas so frames
swap without jitter; the anchor is the point between the feet on the ground."""
from svgkit import (OUT, W, circle, num, ellipse, group, path, polygon, polyline, puff, rot, thick)

WOOL = "#fbf7ee"
WOOL_SHADE = "#e4dccd"
FACE = "#5b4a44"
FAR_LEG = "#6a5a53"
PINK = "#f2a7a0"
WHITE = "#ffffff"
SWEAT = "#bfe6f7"

# Sheep body: one woolly cloud, tail puff on the left (the sheep faces right).
SHEEP_CLOUD = [(11, 17, 7.5), (16, 9.5, 7.5), (25, 8, 8), (33, 12, 7), (34, 21, 7), (25, 25, 7.5),
               (15, 25, 7.5), (8, 22, 6), (22, 17, 11), (3.5, 15, 3.5)]
SHEEP_GROUND = 37.5
SHEEP_VIEW = (-8, -14, 62, 52)
SHEEP_LIFT = 5.0  # the body sits this high above the hips so the legs show (px)


def sheep_eye(x, y, style):
    if style == "blink":
        return polyline([(x - 2.6, y), (x, y + 1.2), (x + 2.6, y)], stroke=WHITE, sw=1.6, cap="round")
    if style == "x":
        return (polyline([(x - 2.2, y - 2.2), (x + 2.2, y + 2.2)], stroke=WHITE, sw=1.6, cap="round") +
                polyline([(x - 2.2, y + 2.2), (x + 2.2, y - 2.2)], stroke=WHITE, sw=1.6, cap="round"))
    if style == "wide":
        return circle(x, y, 3.4, fill=WHITE) + circle(x + 0.6, y - 0.4, 1.0, fill=OUT)
    return circle(x, y, 2.7, fill=WHITE) + circle(x + 1.0, y, 1.5, fill=OUT) + circle(x + 1.5, y - 0.6, 0.5, fill=WHITE)


def sheep_head(eye="open", ear="back", mouth=None, dy=0.0):
    hx, hy = 40, 17 + dy
    parts = []
    if ear == "up":
        parts.append(group([ellipse(34.5, 8 + dy, 5.2, 2.4, fill=FACE, stroke=OUT, sw=W)], tf=rot(-55, 34.5, 8 + dy)))
    elif ear == "down":
        parts.append(group([ellipse(33.5, 17 + dy, 5.2, 2.4, fill=FACE, stroke=OUT, sw=W)], tf=rot(35, 33.5, 17 + dy)))
    else:
        parts.append(group([ellipse(33.5, 12 + dy, 5.2, 2.4, fill=FACE, stroke=OUT, sw=W)], tf=rot(-15, 33.5, 12 + dy)))
    parts.append(group([ellipse(hx, hy, 7, 8.8, fill=FACE, stroke=OUT, sw=W)], tf=rot(-20, hx, hy)))
    parts.append(puff([(37, 9.2 + dy, 3.4), (41.2, 8.6 + dy, 3.2)], WOOL))
    parts.append(circle(44.5, 21.5 + dy, 1.5, fill=PINK, fo=0.8))
    parts.append(sheep_eye(42.3, 15.8 + dy, eye))
    if mouth == "o":
        parts.append(ellipse(45.2, 23.2 + dy, 1.3, 1.6, fill=OUT, stroke=WHITE, sw=0.8))
    return "".join(parts)


def sheep_legs(legs, color):
    """legs: (hip x, foot dx, foot y) for each leg of one side."""
    return "".join(polyline([(x, 26 - SHEEP_LIFT), (x + dx, fy)], stroke=color, sw=5, cap="round") for x, dx, fy in legs)


def sheep(far, near, eye="open", ear="back", mouth=None, body_dy=0.0, tilt=0.0, extra=""):
    body = [sheep_legs(far, FAR_LEG), sheep_legs(near, OUT),
            group([puff(SHEEP_CLOUD, WOOL),
                   path("M14,13 q3,-3 6,0 M24,12 q3,-3 6,0 M17,21 q3,-3 6,0", fill="none", stroke=WOOL_SHADE, sw=1.5,
                        cap="round"),
                   sheep_head(eye, ear, mouth)], tf=f"translate(0 {num(body_dy - SHEEP_LIFT)})"), extra]
    return [group(body, tf=rot(tilt, 24, 22)) if tilt else "".join(body)]


def straight(dxs, fy=35.0, hips=(14, 30)):
    return [(h, dx, fy) for h, dx in zip(hips, dxs)]


def add_sheep(reg):
    far_hips, near_hips = (10, 26), (14, 31)
    anchor = ((22 - SHEEP_VIEW[0]) / SHEEP_VIEW[2], (SHEEP_GROUND - SHEEP_VIEW[1]) / SHEEP_VIEW[3])
    what = "player sheep, faces right; body about 1.2 x 1.0 units"

    def save(name, body, desc):
        reg.world(f"Characters/Sheep/{name}.svg", SHEEP_VIEW, body, f"{what}: {desc}", anchor=anchor)

    save("Sheep_Idle_0", sheep(straight((0, 0), hips=far_hips), straight((0, 0), hips=near_hips)), "idle frame 1")
    save("Sheep_Idle_1", sheep(straight((0, 0), hips=far_hips), straight((0, 0), hips=near_hips), eye="blink",
                               body_dy=0.8), "idle frame 2 (breath, blink)")
    walk = [((4, -4), (-4, 4), 0), ((0, 0), (0, 0), -1), ((-4, 4), (4, -4), 0), ((0, 0), (0, 0), -1)]
    for i, (fd, nd, dy) in enumerate(walk):
        lift_near = (33.0 if i == 1 else 35.0)
        lift_far = (33.0 if i == 3 else 35.0)
        far = [(h, d, lift_far if j == 0 else 35.0) for j, (h, d) in enumerate(zip(far_hips, fd))]
        near = [(h, d, lift_near if j == 1 else 35.0) for j, (h, d) in enumerate(zip(near_hips, nd))]
        save(f"Sheep_Walk_{i}", sheep(far, near, body_dy=dy), f"walk frame {i + 1} of 4")
    tucked_far = [(10, -5, 32), (26, 5, 32)]
    tucked_near = [(14, -5, 32.5), (31, 5, 32.5)]
    save("Sheep_Jump", sheep(tucked_far, tucked_near, ear="up", tilt=-10), "rising")
    save("Sheep_Fall", sheep([(10, -3, 36), (26, 3, 36)], [(14, -3, 36), (31, 3, 36)], eye="wide", ear="up",
                             mouth="o", tilt=6), "falling")
    drop = path("M49,-3 q3,4 0,6 q-3,-2 0,-6 z", fill=SWEAT, stroke=OUT, sw=1.8, join="round")
    shiver = path("M-3,4 l-2,2 l2,2 l-2,2 M-2,16 l-2,2 l2,2", fill="none", stroke=OUT, sw=1.5, cap="round",
                  join="round")
    save("Sheep_Fear", sheep([(10, 3, 34), (26, -2, 34)], [(14, 3, 34), (31, -2, 34)], eye="wide", ear="down",
                             body_dy=1.5, extra=drop + shiver), "afraid (crouched, sweat drop)")
    save("Sheep_Dying_0", sheep([(10, -6, 34), (26, 6, 34)], [(14, -6, 34), (31, 6, 34)], eye="x", ear="up",
                                mouth="o", tilt=18), "dying frame 1 (struck)")
    upside = sheep([(10, -3, 34), (26, 3, 34)], [(14, -4, 34), (31, 4, 34)], eye="x", ear="down", mouth="o")
    stars = "".join(polygon(star(cx, cy, 3.2, 1.4), fill="#f5c542", stroke=OUT, sw=1.2, join="round")
                    for cx, cy in ((6, -9), (36, -10)))
    save("Sheep_Dying_1", [group(upside, tf="translate(46 33) rotate(180)"), stars], "dying frame 2 (on its back)")


def star(cx, cy, r_out, r_in, n=5):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# Wolf -----------------------------------------------------------------------------------
WOLF = "#8e97aa"
WOLF_LIGHT = "#d3d8e1"
WOLF_DARK = "#6c748a"
WOLF_VIEW = (-6, -4, 86, 52)
WOLF_GROUND = 45.0


def wolf_head(sleeping=False, dy=0.0):
    hx, hy = 53, 16 + dy
    p = [polygon([(45, 12 + dy), (47, 1 + dy), (53, 9 + dy)], fill=WOLF_DARK, stroke=OUT, sw=W, join="round"),
         polygon([(51, 9 + dy), (56, 0 + dy), (59, 11 + dy)], fill=WOLF, stroke=OUT, sw=W, join="round"),
         polygon([(53, 7 + dy), (55.5, 3 + dy), (57, 9 + dy)], fill=PINK),
         path(f"M{hx - 8},{hy} a9,9 0 0 1 12,-8 l15,6 q2,3 -1,6 l-14,4 a9,9 0 0 1 -12,-8 z", fill=WOLF, stroke=OUT,
              sw=W, join="round"),
         path(f"M{hx + 1},{hy + 6} l12,-2 q1,2 -1,3 l-11,2 z", fill=WOLF_LIGHT),
         circle(67.5, hy - 1.8, 2.3, fill=OUT)]
    if sleeping:
        p.append(path(f"M{hx - 1},{hy - 3} q3,2.5 6,0", fill="none", stroke=OUT, sw=1.8, cap="round"))
    else:
        p += [path(f"M{hx - 2},{hy - 3} q4,-3 7,0 q-3,3 -7,0 z", fill="#fff6c9", stroke=OUT, sw=1.2),
              circle(hx + 2.6, hy - 3, 1.3, fill=OUT),
              polyline([(hx - 3, hy - 7), (hx + 5, hy - 5)], stroke=OUT, sw=2.2, cap="round"),
              polygon([(hx + 9, hy + 5), (hx + 10.5, hy + 8), (hx + 12, hy + 4.6)], fill=WHITE, stroke=OUT, sw=1,
                      join="round")]
    return "".join(p)


def wolf_tail(dy=0.0, curl=0.0):
    return (path(f"M14,{20 + dy} q-10,{-2 + curl} -13,{-12 + curl} q8,{2 - curl} 15,{8} z", fill=WOLF, stroke=OUT,
                 sw=W, join="round") +
            path(f"M1,{8 + dy + curl} q2,{4} 5,{5}", fill="none", stroke=WOLF_LIGHT, sw=2.5, cap="round"))


def wolf_leg(hip_x, dx, back, fy=40.0, color=WOLF_DARK):
    if back:
        pts = [(hip_x, 29), (hip_x + dx * 0.4 - 3, 35), (hip_x + dx, fy)]
    else:
        pts = [(hip_x, 29), (hip_x + dx * 0.6, 35), (hip_x + dx, fy)]
    return thick(pts, 3.5, color)


def wolf(legs, body_dy=0.0, tilt=0.0):
    """legs: (back dx, front dx) for far and near sides, plus foot heights."""
    (fb, ff, nb, nf), (yb, yf) = legs
    body = [wolf_leg(18, fb, True, yb, WOLF_DARK), wolf_leg(42, ff, False, yf, WOLF_DARK),
            wolf_tail(body_dy),
            ellipse(30, 24 + body_dy, 19, 10, fill=WOLF, stroke=OUT, sw=W),
            ellipse(33, 29 + body_dy, 11, 3.8, fill=WOLF_LIGHT),
            path(f"M20,{18 + body_dy} q4,-2 8,0 M30,{17 + body_dy} q4,-2 8,0", fill="none", stroke=WOLF_DARK, sw=1.6,
                 cap="round"),
            wolf_leg(22, nb, True, yb, WOLF), wolf_leg(46, nf, False, yf, WOLF),
            puff([(45, 24 + body_dy, 5.5), (48, 21 + body_dy, 5)], WOLF_LIGHT),
            wolf_head(dy=body_dy)]
    return [group(body, tf=rot(tilt, 34, 26)) if tilt else "".join(body)]


def wolf_sleeping(breath):
    bubble_r = 2.5 + 2.5 * breath
    body = [path("M10,40 q-8,-2 -6,-8 q3,-3 8,0", fill=WOLF, stroke=OUT, sw=W, join="round"),
            ellipse(32, 35 - breath, 21, 9 + breath, fill=WOLF, stroke=OUT, sw=W),
            ellipse(35, 40, 12, 3, fill=WOLF_LIGHT),
            path(f"M22,{30 - breath} q4,-2 8,0 M32,{29 - breath} q4,-2 8,0", fill="none", stroke=WOLF_DARK, sw=1.6,
                 cap="round"),
            ellipse(58, 42, 7, 3, fill=WOLF_DARK, stroke=OUT, sw=W),
            group([wolf_head(sleeping=True, dy=0)], tf=f"translate(-6 {19 - breath * 0.5})"),
            circle(70 + breath, 22 - 3 * breath, bubble_r, fill=SWEAT, fo=0.85, stroke=OUT, sw=1.6),
            circle(69 + breath - bubble_r * 0.3, 21 - 3 * breath - bubble_r * 0.3, bubble_r * 0.3, fill=WHITE)]
    return body


def add_wolf(reg):
    anchor = ((32 - WOLF_VIEW[0]) / WOLF_VIEW[2], (WOLF_GROUND - WOLF_VIEW[1]) / WOLF_VIEW[3])
    what = "wolf, faces right; body about 1.8 x 1.2 units"

    def save(name, body, desc):
        reg.world(f"Characters/Wolf/{name}.svg", WOLF_VIEW, body, f"{what}: {desc}", anchor=anchor)

    save("Wolf_Idle", wolf(((0, 0, 0, 0), (40, 40))), "standing")
    run = [((-8, 8, -6, 10), (37, 37), 0, 0), ((4, -3, 6, -5), (39, 39), -2, -3),
           ((-2, -8, 0, -6), (40, 38), -1, 4), ((6, 4, 8, 2), (38, 36), -2, -2)]
    for i, (dxs, ys, dy, tilt) in enumerate(run):
        save(f"Wolf_Run_{i}", wolf((dxs, ys), body_dy=dy, tilt=tilt), f"run frame {i + 1} of 4")
    save("Wolf_Sleep_0", wolf_sleeping(0.0), "sleeping frame 1 (breath out)")
    save("Wolf_Sleep_1", wolf_sleeping(1.0), "sleeping frame 2 (breath in)")


# Bird -----------------------------------------------------------------------------------
BIRD = "#f3c44f"
BIRD_LIGHT = "#fbe7a6"
BIRD_WING = "#e3a43a"
BEAK = "#f08a3c"
BIRD_VIEW = (-4, -12, 44, 40)


def add_bird(reg):
    for i, angle in enumerate((-55, -5, 40)):
        body = [polygon([(10, 12), (1, 7), (3, 13), (0, 17), (10, 17)], fill=BIRD_WING, stroke=OUT, sw=W,
                        join="round"),
                circle(18, 14, 9.5, fill=BIRD, stroke=OUT, sw=W),
                ellipse(20, 18, 6, 4, fill=BIRD_LIGHT),
                polygon([(26.5, 11), (34, 14.5), (26.5, 17.5)], fill=BEAK, stroke=OUT, sw=2.5, join="round"),
                circle(22, 10.5, 2.2, fill=WHITE), circle(22.8, 10.5, 1.3, fill=OUT),
                circle(24.5, 15.5, 1.3, fill=PINK, fo=0.8),
                group([ellipse(8, 12, 8.5, 4.2, fill=BIRD_WING, stroke=OUT, sw=W)], tf=rot(angle, 15, 12))]
        reg.world(f"Characters/Bird/Bird_Fly_{i}.svg", BIRD_VIEW, body,
                  f"bird, faces right, about 1 x 0.7 units: fly frame {i + 1} of 3 (wing {'up mid down'.split()[i]})",
                  anchor=((18 + 4) / 44, (14 + 12) / 40))


def add_all(reg):
    add_sheep(reg)
    add_wolf(reg)
    add_bird(reg)
