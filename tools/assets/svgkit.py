"""Tiny SVG writer shared by the art scripts: shapes the game's nanosvg loader draws
(paths, circles, ellipses, rects, polylines, fill/stroke attributes, group transforms)."""

OUT = "#3a2e2a"   # the one outline colour of all world and UI art
W = 3.5           # outline width in reference pixels (1334 x 750 screen)
PX_PER_UNIT = 37.5  # reference pixels per world unit at camera size 10


def num(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attrs(a):
    names = {"sw": "stroke-width", "cap": "stroke-linecap", "join": "stroke-linejoin",
             "fo": "fill-opacity", "so": "stroke-opacity", "op": "opacity", "tf": "transform"}
    out = []
    for k, v in a.items():
        if v is None:
            continue
        out.append(f'{names.get(k, k)}="{num(v) if isinstance(v, (int, float)) else v}"')
    return (" " + " ".join(out)) if out else ""


def circle(cx, cy, r, **a):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{_attrs(a)}/>'


def ellipse(cx, cy, rx, ry, **a):
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"{_attrs(a)}/>'


def rect(x, y, w, h, rx=0, **a):
    r = f' rx="{num(rx)}"' if rx else ""
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r}{_attrs(a)}/>'


def path(d, **a):
    return f'<path d="{d}"{_attrs(a)}/>'


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def polygon(points, **a):
    return f'<polygon points="{pts(points)}"{_attrs(a)}/>'


def polyline(points, **a):
    a.setdefault("fill", "none")
    return f'<polyline points="{pts(points)}"{_attrs(a)}/>'


def group(children, tf=None, **a):
    a["tf"] = tf
    return f"<g{_attrs(a)}>" + "".join(children) + "</g>"


def rot(angle, cx, cy):
    return f"translate({num(cx)} {num(cy)}) rotate({num(angle)}) translate({num(-cx)} {num(-cy)})"


def outlined(shape_fn, fill, w=W, **a):
    """One shape, filled and outlined."""
    return shape_fn(fill=fill, stroke=OUT, sw=w, join="round", **a)


def puff(circles, fill, w=W):
    """A cloud of circles outlined as one silhouette: dark discs grown by the outline width,
    then the fill discs on top, so inner overlaps show no lines."""
    back = [circle(x, y, r + w, fill=OUT) for x, y, r in circles]
    front = [circle(x, y, r, fill=fill) for x, y, r in circles]
    return "".join(back + front)


def thick(points, width, fill, w=W):
    """A rounded limb: a dark wide stroke under a narrower coloured one."""
    return (polyline(points, stroke=OUT, sw=width + 2 * w, cap="round", join="round") +
            polyline(points, stroke=fill, sw=width, cap="round", join="round"))


def svg(view_box, body):
    x, y, w, h = view_box
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{num(x)} {num(y)} {num(w)} {num(h)}" '
            f'width="{num(w)}" height="{num(h)}">' + "".join(body) + "</svg>\n")
