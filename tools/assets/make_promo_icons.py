#!/usr/bin/env python3
"""Icons of the maker's other titles (UI/Art/ICON/) and the promotion pages (UI/Art/AdsImage/).
Each icon is a rounded tile in one palette colour with hills and a simple emblem, so the
cross-promotion cards read as one family with the game's own icon. Run from the repository root."""
import math
import os

OUT = "#3a2e2a"
SKIES = ["#8ccbe8", "#9bd46f", "#f5c542", "#f28b7d", "#cfc9c0", "#d9a064", "#bdb8b0", "#8e97aa"]
HILLS = ["#6fb152", "#8fcf6a", "#a27448", "#c08f5f", "#98928a"]
TITLES = ["WoolRush", "MeadowMaze", "LanternFox", "PebblePost", "CloudFerry", "OwlObservatory",
          "TinyTractor", "HoneyHive", "SnowyStamps", "PaperBoats", "MoleMiner", "KiteCatcher",
          "BerryBakery", "TurtleTrain", "GoatGlide", "AcornArcade", "FrogFountain", "CandleCastle",
          "MarbleMill", "BadgerBand", "SeedSower", "PuffinPier", "RaccoonRadio", "DuckDocks",
          "OrchardTales"]


def star(cx, cy, r, points=5):
    pts = []
    for i in range(points * 2):
        a = math.pi / points * i - math.pi / 2
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="#fff4d6" stroke="{OUT}" stroke-width="8"/>'


def emblem(i, cx, cy):
    kind = i % 5
    if kind == 0:  # sun
        return f'<circle cx="{cx}" cy="{cy}" r="70" fill="#f5c542" stroke="{OUT}" stroke-width="8"/>'
    if kind == 1:
        return star(cx, cy, 90)
    if kind == 2:  # leaf
        return (f'<path d="M{cx - 80},{cy + 60} C{cx - 80},{cy - 60} {cx + 20},{cy - 90} {cx + 80},{cy - 80} '
                f'C{cx + 90},{cy - 10} {cx + 40},{cy + 80} {cx - 80},{cy + 60} Z" fill="#9bd46f" '
                f'stroke="{OUT}" stroke-width="8"/>')
    if kind == 3:  # drop
        return (f'<path d="M{cx},{cy - 95} C{cx + 40},{cy - 30} {cx + 70},{cy} {cx + 70},{cy + 30} '
                f'A70,70 0 0 1 {cx - 70},{cy + 30} C{cx - 70},{cy} {cx - 40},{cy - 30} {cx},{cy - 95} Z" '
                f'fill="#8ccbe8" stroke="{OUT}" stroke-width="8"/>')
    return (f'<rect x="{cx - 75}" y="{cy - 60}" width="150" height="120" rx="26" fill="#fff4d6" '
            f'stroke="{OUT}" stroke-width="8"/><circle cx="{cx}" cy="{cy}" r="30" fill="#f28b7d" '
            f'stroke="{OUT}" stroke-width="8"/>')


def icon(i):
    sky = SKIES[i % len(SKIES)]
    hill = HILLS[i % len(HILLS)]
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512" width="512" height="512">'
            f'<rect x="4" y="4" width="504" height="504" rx="110" fill="{sky}" stroke="{OUT}" stroke-width="8"/>'
            f'<path d="M8,390 C140,330 360,340 504,380 L504,400 C504,462 462,508 402,508 L110,508 '
            f'C50,508 8,462 8,402 Z" fill="{hill}"/>' + emblem(i, 256, 220) + '</svg>')


def page(i, sky, hill, art):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 900 500" width="900" height="500">'
            f'<rect x="0" y="0" width="900" height="500" fill="{sky}"/>'
            f'<path d="M0,380 C220,320 600,330 900,370 L900,500 L0,500 Z" fill="{hill}"/>' + art + '</svg>')


def main():
    icon_dir = "data/UI/Art/ICON"
    ads_dir = "data/UI/Art/AdsImage"
    os.makedirs(ads_dir, exist_ok=True)
    for i, name in enumerate(TITLES):
        with open(f"{icon_dir}/{name}.svg", "w") as f:
            f.write(icon(i))
    # The carousel's pages: the promoted title, and the player group (two figures side by side).
    with open(f"{ads_dir}/WoolRush.svg", "w") as f:
        f.write(page(0, "#8ccbe8", "#6fb152", star(450, 200, 120)))
    group = "".join(
        f'<circle cx="{x}" cy="230" r="55" fill="#fbf7ee" stroke="{OUT}" stroke-width="8"/>'
        f'<circle cx="{x}" cy="225" r="22" fill="#5b4a44"/>' for x in (330, 450, 570))
    with open(f"{ads_dir}/QQ.svg", "w") as f:
        f.write(page(1, "#9bd46f", "#8fcf6a", group))


if __name__ == "__main__":
    main()
