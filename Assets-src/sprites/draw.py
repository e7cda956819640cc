#!/usr/bin/env python3
"""Writes the SVG drawings of this folder (one file per sprite of the UI atlas) and of ../text_sprites.

The SVG files are committed and are what the build rasterises; this script is how they were drawn.
Run it again after changing a shape or a palette here: python3 draw.py
Style: flat cartoon, bright fills, a thick plum outline, one soft highlight per shape.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TEXT_SPRITES = os.path.join(HERE, "..", "text_sprites")
INK = "#4A2C5E"  # the outline of everything
WHITE = "#FFFFFF"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}</svg>\n')


def write(name, text, folder=HERE):
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)


def rrect(x, y, w, h, r, fill, stroke=INK, sw=5, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{s}{extra}/>\n'


def circle(cx, cy, r, fill, stroke=INK, sw=5, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{extra}/>\n'


def path(d, fill, stroke=INK, sw=5, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>\n'


def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def highlight(d, opacity=0.45):
    return path(d, WHITE, stroke=None, extra=f' opacity="{opacity}"')


# ---------------------------------------------------------------- coin, hint

def coin(body_only=False):
    b = circle(48, 48, 41, "#FFC93C")
    b += circle(48, 48, 30, "#FFD95A", stroke="#E39B17", sw=4)
    b += path(star_points(48, 49, 17, 7.5), "#F2A516", stroke="#D98A0B", sw=2)
    b += highlight("M22 38 A28 28 0 0 1 44 18 L46 25 A22 22 0 0 0 29 40 Z", 0.6)
    return b if body_only else svg(96, 96, b)


def text_coin():
    # The coin inside a text line: the quad is a line high, so the coin is drawn smaller and a little
    # low, to sit on the baseline at the height of the capitals.
    return svg(96, 96, f'<g transform="translate(48 54) scale(0.72) translate(-48 -48)">\n{coin(True)}</g>\n')


def hint():
    # A pointing hand (a white cartoon glove) with a tap ripple at the fingertip.
    b = circle(65, 34, 27, "none", stroke=INK, sw=4, extra=' opacity="0.35"')
    b += circle(65, 34, 17, "none", stroke=INK, sw=4, extra=' opacity="0.55"')
    b += path("M58 36 C58 28 72 28 72 36 L72 86 L58 86 Z", WHITE, sw=6)           # index finger
    b += path("M50 150 C34 142 30 122 32 104 C33 94 44 88 52 94 L58 98 L58 76 "
              "C58 70 72 70 72 76 L72 84 C74 78 88 78 88 86 L88 92 C90 86 104 86 104 96 "
              "L104 104 C106 98 120 100 120 110 L120 124 C120 138 112 150 98 150 Z", WHITE, sw=6)
    b += path("M72 86 L72 104 M88 92 L88 106 M104 104 L104 112", "none", sw=5)
    b += path("M58 96 L58 112", "none", sw=5)
    return svg(160, 160, b)


# ---------------------------------------------------------------- settings

def setting_bg(fill, shade, light):
    b = rrect(6, 8, 108, 106, 30, shade, sw=5)
    b += rrect(6, 6, 108, 98, 30, fill, sw=5)
    b += highlight("M22 22 Q22 16 30 16 L90 16 Q98 16 98 22 L98 28 L22 28 Z", 0.5)
    b += f'<rect x="18" y="74" width="84" height="18" rx="9" fill="{light}" opacity="0.35"/>\n'
    return svg(120, 120, b)


def speaker(on):
    b = path("M18 38 L34 38 L54 20 L54 76 L34 58 L18 58 Z", WHITE, sw=6)
    if on:
        b += path("M64 34 Q72 48 64 62", "none", stroke=WHITE, sw=10)
        b += path("M64 34 Q72 48 64 62", "none", sw=4)
        b += path("M72 24 Q86 48 72 72", "none", stroke=WHITE, sw=10)
        b += path("M72 24 Q86 48 72 72", "none", sw=4)
    else:
        b += path("M64 34 L84 62 M84 34 L64 62", "none", sw=12)
        b += path("M64 34 L84 62 M84 34 L64 62", "none", stroke="#FF5A5F", sw=6)
    return svg(96, 96, b)


def vibration(on):
    b = rrect(32, 14, 32, 68, 8, WHITE, sw=6)
    b += rrect(40, 70, 16, 4, 2, INK, stroke=None)
    if on:
        for side in (-1, 1):
            x = 48 + side * 26
            b += path(f"M{x} 30 L{x + side * 6} 38 L{x} 46 L{x + side * 6} 54 L{x} 62", "none", sw=5)
    else:
        b += path("M18 80 L78 16", "none", sw=12)
        b += path("M18 80 L78 16", "none", stroke="#FF5A5F", sw=6)
    return svg(96, 96, b)


# ---------------------------------------------------------------- panels and cells

def skin_bg(fill, light):
    b = rrect(6, 6, 188, 188, 34, fill, sw=6)
    b += rrect(20, 20, 160, 160, 26, light, stroke=None)
    for i in range(4):
        for j in range(4):
            b += circle(44 + i * 37, 44 + j * 37, 4, WHITE, stroke=None, extra=' opacity="0.35"')
    return svg(200, 200, b)


def cell(fill, border, inner, check=False, lock=False):
    b = rrect(6, 6, 168, 168, 30, border, sw=5)
    b += rrect(16, 16, 148, 148, 22, fill, stroke=None)
    b += highlight("M28 24 L152 24 Q156 24 156 30 L156 36 L24 36 L24 30 Q24 24 28 24 Z", 0.5)
    b += rrect(24, 120, 132, 36, 18, inner, stroke=None, extra=' opacity="0.5"')
    if check:
        b += circle(150, 150, 20, "#6BD66B", sw=5)
        b += path("M140 150 L148 158 L161 142", "none", stroke=WHITE, sw=6)
    if lock:
        b += padlock(150, 150, 0.9)
    return svg(180, 180, b)


def frame(color, light, deep):
    # The frame of the skin reward: a bordered card with a gem at each corner.
    b = rrect(8, 8, 284, 284, 40, color, sw=6)
    b += rrect(30, 30, 240, 240, 26, light, stroke=deep, sw=4)
    b += highlight("M40 38 L260 38 Q264 38 264 44 L264 52 L36 52 L36 44 Q36 38 40 38 Z", 0.55)
    for (x, y) in ((20, 20), (280, 20), (20, 280), (280, 280)):
        b += circle(x, y, 13, WHITE, sw=5)
        b += circle(x - 3, y - 3, 4, color, stroke=None)
    return svg(300, 300, b)


def rays(color):
    # Light behind a reward: soft rays fading outwards.
    b = ('<defs><radialGradient id="fade" cx="50%" cy="50%" r="50%">'
         f'<stop offset="0" stop-color="{color}" stop-opacity="0.95"/>'
         f'<stop offset="0.55" stop-color="{color}" stop-opacity="0.5"/>'
         f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient></defs>\n')
    parts = []
    for i in range(12):
        a0 = math.radians(i * 30 - 7)
        a1 = math.radians(i * 30 + 7)
        parts.append(f"M180 180 L{180 + 180 * math.cos(a0):.1f} {180 + 180 * math.sin(a0):.1f} "
                     f"L{180 + 180 * math.cos(a1):.1f} {180 + 180 * math.sin(a1):.1f} Z")
    b += path(" ".join(parts), "url(#fade)", stroke=None)
    b += circle(180, 180, 70, "url(#fade)", stroke=None)
    return svg(360, 360, b)


def podium(top, body, rim):
    b = path("M12 46 L12 86 Q150 128 288 86 L288 46 Z", body, sw=6)
    b += path("M12 86 Q150 128 288 86", "none", stroke=rim, sw=6)
    b += f'<ellipse cx="150" cy="46" rx="138" ry="32" fill="{top}" stroke="{INK}" stroke-width="6"/>\n'
    b += f'<ellipse cx="150" cy="44" rx="100" ry="18" fill="{WHITE}" opacity="0.35"/>\n'
    return svg(300, 124, b)


def panel(fill, light, deep):
    b = rrect(6, 6, 428, 348, 40, fill, sw=6)
    b += rrect(24, 24, 392, 312, 28, light, stroke=None)
    for i in range(7):
        x = 40 + i * 60
        b += path(f"M{x} 336 L{x + 60} 24", "none", stroke=deep, sw=18, extra=' opacity="0.08"')
    b += highlight("M40 34 L400 34 Q406 34 406 40 L406 48 L34 48 L34 40 Q34 34 40 34 Z", 0.5)
    return svg(440, 360, b)


def tab_frame(color, deep):
    # The shop tab's frame: a thick border with a clear middle.
    b = rrect(8, 8, 424, 344, 40, "none", stroke=INK, sw=22)
    b += rrect(8, 8, 424, 344, 40, "none", stroke=color, sw=12)
    b += rrect(22, 22, 396, 316, 28, "none", stroke=deep, sw=4, extra=' opacity="0.6"')
    return svg(440, 360, b)


# ---------------------------------------------------------------- faces

def face(fill, mouth, eyes="dots", cheeks=None):
    b = circle(48, 48, 40, fill, sw=5)
    b += highlight("M22 32 A30 30 0 0 1 44 14 L45 22 A22 22 0 0 0 29 36 Z", 0.5)
    if eyes == "dots":
        b += circle(35, 42, 5, INK, stroke=None) + circle(61, 42, 5, INK, stroke=None)
    elif eyes == "happy":
        b += path("M29 44 Q35 36 41 44 M55 44 Q61 36 67 44", "none", sw=5)
    elif eyes == "hearts":
        for x in (35, 61):
            b += path(f"M{x} 48 C{x - 10} 40 {x - 6} 32 {x} 38 C{x + 6} 32 {x + 10} 40 {x} 48 Z",
                      "#FF3E6C" if fill != "#C9C9D4" else "#9A9AAE", stroke=INK, sw=3)
    if mouth == "flat":
        b += path("M34 64 L62 64", "none", sw=5)
    elif mouth == "smile":
        b += path("M32 60 Q48 74 64 60", "none", sw=5)
    elif mouth == "grin":
        b += path("M28 58 Q48 84 68 58 Z", "#FFFFFF", sw=5)
        b += path("M36 68 Q48 76 60 68", "none", stroke="#FF8FA3", sw=4)
    if cheeks:
        b += circle(24, 58, 6, cheeks, stroke=None, extra=' opacity="0.6"')
        b += circle(72, 58, 6, cheeks, stroke=None, extra=' opacity="0.6"')
    return svg(96, 96, b)


# ---------------------------------------------------------------- skins

GREY_FILL = "#C3C6D2"
GREY_LINE = "#9A9EB0"
SILHOUETTE = "#D2CEE2"
SILHOUETTE_LINE = "#A39EBD"

CONES = {
    1: dict(body="#F2B25C", line="#C9822F", rim="#E59A3C"),
    2: dict(body="#F2B25C", line="#C9822F", rim="#7B4A2E", drip="#7B4A2E"),
    3: dict(body="#FF9EBB", line="#E0668C", rim="#FF7FA5"),
    4: dict(body="#8FE3C0", line="#4DBE92", rim="#6FD6AC"),
    5: dict(body="#F2B25C", line="#C9822F", rim="#E59A3C",
            sprinkles=["#FF5A8A", "#3FB6FF", "#FFE14D", "#7DDB5A", "#B67DFF"]),
    6: dict(body="#7CC8FF", line="#3F9BE0", rim="#5BB5F5"),
    7: dict(body="#FFD54A", line="#E0A800", rim="#FFC300", stars="#FFFFFF"),
    8: dict(body="#FFF3F3", line="#FF5A6E", rim="#FF5A6E", stripes=True),
    9: dict(body="#6B4FC8", line="#4B33A0", rim="#8A6FE0", stars="#FFF6B0"),
}

TOPS = {
    2: dict(cream="#FFF6E0", shade="#EBD3A4", cherry="#E83A4E"),
    3: dict(cream="#FF9EC4", shade="#EC6E9C", drizzle="#FFFFFF"),
    4: dict(cream="#B07048", shade="#8A5232", wafer="#F2C98A",
            sprinkles=["#FF5A8A", "#3FB6FF", "#FFE14D", "#7DDB5A", "#FFFFFF"]),
    5: dict(cream="#A8D672", shade="#7DB444", leaf="#3E9B3A"),
    6: dict(cream="#FFC23D", shade="#EE9A12", star="#FFF3A0"),
    7: dict(cream="#8C9DFF", shade="#6272E0", berries="#3B4CC0"),
}


def cone(n, s, mode="color"):
    def k(v):
        return f"{v * s:.1f}"
    body = "M{0} {1} L{2} {1} L{3} {4} Q{5} {6} {7} {4} Z".format(
        k(22), k(34), k(106), k(70), k(112), k(64), k(120), k(58))
    rim = (k(16), k(22), k(96), k(20), k(10))
    sw = 5 * s
    if mode == "silhouette":
        return (path(body, SILHOUETTE, stroke=SILHOUETTE_LINE, sw=sw) +
                rrect(*rim, SILHOUETTE, stroke=SILHOUETTE_LINE, sw=sw))
    c = CONES[n]
    if mode == "grey":
        c = dict(body=GREY_FILL, line=GREY_LINE, rim=GREY_FILL)
    clip = f"cone{n}{mode}{int(s * 100)}"
    out = f'<defs><clipPath id="{clip}"><path d="{body}"/></clipPath></defs>\n'
    out += path(body, c["body"], stroke=None)
    lines = ""
    if c.get("stripes") and mode == "color":
        for i in range(-4, 8):
            x = 22 + i * 16
            lines += path(f"M{k(x)} {k(34)} L{k(x + 8)} {k(34)} L{k(x + 48)} {k(124)} L{k(x + 40)} {k(124)} Z",
                          c["line"], stroke=None)
    else:
        for i in range(-3, 8):
            x = 22 + i * 15
            lines += path(f"M{k(x)} {k(34)} L{k(x + 60)} {k(124)}", "none", stroke=c["line"], sw=3.5 * s)
            lines += path(f"M{k(x + 60)} {k(34)} L{k(x)} {k(124)}", "none", stroke=c["line"], sw=3.5 * s)
    out += f'<g clip-path="url(#{clip})">\n{lines}'
    out += path(f"M{k(64)} {k(34)} L{k(106)} {k(34)} L{k(64)} {k(124)} Z", INK, stroke=None,
                extra=' opacity="0.10"')
    if mode == "color" and c.get("sprinkles"):
        for i, (x, y, a) in enumerate(((40, 46, 30), (70, 50, -40), (88, 44, 70), (56, 62, 10), (78, 70, -20),
                                       (62, 84, 60), (48, 52, -70))):
            col = c["sprinkles"][i % len(c["sprinkles"])]
            out += (f'<rect x="{k(x - 6)}" y="{k(y - 2)}" width="{k(12)}" height="{k(4.5)}" rx="{k(2.2)}" '
                    f'fill="{col}" transform="rotate({a} {k(x)} {k(y)})"/>\n')
    if mode == "color" and c.get("stars"):
        for (x, y, r) in ((44, 48, 6), (78, 56, 5), (62, 78, 4.5), (86, 42, 3.5)):
            out += path(star_points(x * s, y * s, r * s, r * s * 0.45, 4, -90), c["stars"], stroke=None)
    out += "</g>\n"
    out += path(body, "none", sw=sw)
    out += rrect(*rim, c["rim"], sw=sw)
    if mode == "color" and c.get("drip"):
        out += path(f"M{k(18)} {k(36)} L{k(110)} {k(36)} L{k(110)} {k(44)} Q{k(104)} {k(58)} {k(98)} {k(44)} "
                    f"Q{k(88)} {k(40)} {k(82)} {k(52)} Q{k(74)} {k(62)} {k(68)} {k(46)} Q{k(58)} {k(40)} "
                    f"{k(50)} {k(56)} Q{k(42)} {k(64)} {k(36)} {k(46)} Q{k(28)} {k(40)} {k(18)} {k(44)} Z",
                    c["drip"], sw=sw * 0.8)
    out += highlight(f"M{k(24)} {k(25)} L{k(104)} {k(25)} L{k(104)} {k(29)} L{k(24)} {k(29)} Z", 0.5)
    out += highlight(f"M{k(30)} {k(40)} L{k(40)} {k(40)} L{k(60)} {k(100)} Z", 0.3)
    return out


def cone_stub(s, mode):
    """The short plain cone a cream top sits on in its icons, so that it reads as ice cream."""
    def k(v):
        return f"{v * s:.1f}"
    sw = 5 * s
    fill, line = ("#F2C98A", "#D39A52") if mode == "color" else (
        (GREY_FILL, GREY_LINE) if mode == "grey" else (SILHOUETTE, SILHOUETTE_LINE))
    outline = INK if mode != "silhouette" else SILHOUETTE_LINE
    body = f"M{k(30)} {k(98)} L{k(98)} {k(98)} L{k(86)} {k(124)} L{k(42)} {k(124)} Z"
    out = path(body, fill, stroke=None)
    if mode != "silhouette":
        clip = f"stub{mode}{int(s * 100)}"
        out += f'<defs><clipPath id="{clip}"><path d="{body}"/></clipPath></defs>\n<g clip-path="url(#{clip})">\n'
        for i in range(5):
            x = 30 + i * 16
            out += path(f"M{k(x)} {k(98)} L{k(x + 12)} {k(124)}", "none", stroke=line, sw=3 * s)
        out += "</g>\n"
    return out + path(body, "none", stroke=outline, sw=sw)


def top(n, s, mode="color"):
    def k(v):
        return f"{v * s:.1f}"
    sw = 5 * s
    # Three wide tiers of whipped cream with a curl on top, on a cone stub.
    tiers = [(64, 88, 50, 14), (64, 66, 40, 13), (64, 46, 28, 11)]  # cx, cy, rx, ry
    tip = f"M{k(48)} {k(40)} Q{k(50)} {k(24)} {k(66)} {k(20)} Q{k(80)} {k(17)} {k(76)} {k(8)} " \
          f"Q{k(92)} {k(18)} {k(84)} {k(34)} Q{k(82)} {k(40)} {k(80)} {k(40)} Z"
    out = cone_stub(s, mode)
    if mode == "silhouette":
        for (cx, cy, rx, ry) in tiers:
            out += (f'<ellipse cx="{k(cx)}" cy="{k(cy)}" rx="{k(rx)}" ry="{k(ry)}" fill="{SILHOUETTE}" '
                    f'stroke="{SILHOUETTE_LINE}" stroke-width="{sw}"/>\n')
        out += path(tip, SILHOUETTE, stroke=SILHOUETTE_LINE, sw=sw)
        return out
    c = TOPS[n]
    if mode == "grey":
        c = dict(cream=GREY_FILL, shade=GREY_LINE)
    for i, (cx, cy, rx, ry) in enumerate(tiers):
        clip = f"tier{n}{mode}{i}{int(s * 100)}"
        out += (f'<defs><clipPath id="{clip}"><ellipse cx="{k(cx)}" cy="{k(cy)}" rx="{k(rx)}" ry="{k(ry)}"/>'
                f'</clipPath></defs>\n')
        out += f'<ellipse cx="{k(cx)}" cy="{k(cy)}" rx="{k(rx)}" ry="{k(ry)}" fill="{c["cream"]}"/>\n'
        out += (f'<ellipse clip-path="url(#{clip})" cx="{k(cx + 6)}" cy="{k(cy + ry * 0.95)}" rx="{k(rx)}" '
                f'ry="{k(ry * 0.6)}" fill="{c["shade"]}"/>\n')
        out += (f'<ellipse cx="{k(cx)}" cy="{k(cy)}" rx="{k(rx)}" ry="{k(ry)}" fill="none" stroke="{INK}" '
                f'stroke-width="{sw}"/>\n')
        out += highlight(f"M{k(cx - rx * 0.7)} {k(cy - ry * 0.1)} Q{k(cx - rx * 0.4)} {k(cy - ry * 0.85)} "
                         f"{k(cx + rx * 0.1)} {k(cy - ry * 0.75)} Q{k(cx - rx * 0.35)} {k(cy - ry * 0.4)} "
                         f"{k(cx - rx * 0.7)} {k(cy - ry * 0.1)} Z", 0.6)
    out += path(tip, c["cream"], sw=sw)
    if mode != "color":
        return out
    if c.get("cherry"):
        out += path(f"M{k(64)} {k(12)} Q{k(68)} {k(0)} {k(80)} {k(0)}", "none", stroke="#3E7A2A", sw=3.5 * s)
        out += circle(f"{62 * s:.1f}", f"{18 * s:.1f}", f"{10 * s:.1f}", c["cherry"], sw=sw * 0.9)
        out += circle(f"{58 * s:.1f}", f"{14 * s:.1f}", f"{3 * s:.1f}", WHITE, stroke=None, extra=' opacity="0.7"')
    if c.get("drizzle"):
        out += path(f"M{k(28)} {k(68)} Q{k(40)} {k(78)} {k(52)} {k(70)} Q{k(64)} {k(80)} {k(76)} {k(70)} "
                    f"Q{k(90)} {k(78)} {k(100)} {k(68)}", "none", stroke=c["drizzle"], sw=5 * s)
    if c.get("wafer"):
        out += (f'<rect x="{k(78)}" y="{k(4)}" width="{k(10)}" height="{k(40)}" rx="{k(3)}" fill="{c["wafer"]}" '
                f'stroke="{INK}" stroke-width="{sw * 0.8}" transform="rotate(20 {k(83)} {k(24)})"/>\n')
    if c.get("sprinkles"):
        for i, (x, y, a) in enumerate(((42, 64, 30), (76, 62, -40), (58, 90, 70), (90, 90, 10), (34, 90, -30),
                                       (62, 44, 50), (52, 70, -70), (78, 84, 45))):
            col = c["sprinkles"][i % len(c["sprinkles"])]
            out += (f'<rect x="{k(x - 6)}" y="{k(y - 2)}" width="{k(12)}" height="{k(4.5)}" rx="{k(2.2)}" '
                    f'fill="{col}" transform="rotate({a} {k(x)} {k(y)})"/>\n')
    if c.get("leaf"):
        out += path(f"M{k(70)} {k(14)} Q{k(90)} {k(0)} {k(104)} {k(12)} Q{k(88)} {k(26)} {k(70)} {k(14)} Z",
                    c["leaf"], sw=sw * 0.7)
        out += path(f"M{k(74)} {k(14)} L{k(98)} {k(12)}", "none", stroke="#BFF0A0", sw=2 * s)
    if c.get("star"):
        out += path(star_points(60 * s, 18 * s, 15 * s, 6.5 * s), c["star"], sw=sw * 0.8)
    if c.get("berries"):
        for (x, y) in ((60, 16), (74, 26), (48, 28)):
            out += circle(f"{x * s:.1f}", f"{y * s:.1f}", f"{8 * s:.1f}", c["berries"], sw=sw * 0.7)
            out += circle(f"{(x - 2) * s:.1f}", f"{(y - 3) * s:.1f}", f"{2.2 * s:.1f}", WHITE, stroke=None,
                          extra=' opacity="0.7"')
    return out


def padlock(cx, cy, s):
    def k(v):
        return f"{v * s:.1f}"
    out = path(f"M{cx - 11 * s:.1f} {cy - 2 * s:.1f} L{cx - 11 * s:.1f} {cy - 12 * s:.1f} "
               f"A{k(11)} {k(11)} 0 0 1 {cx + 11 * s:.1f} {cy - 12 * s:.1f} L{cx + 11 * s:.1f} {cy - 2 * s:.1f}",
               "none", sw=9 * s)
    out += path(f"M{cx - 11 * s:.1f} {cy - 2 * s:.1f} L{cx - 11 * s:.1f} {cy - 12 * s:.1f} "
                f"A{k(11)} {k(11)} 0 0 1 {cx + 11 * s:.1f} {cy - 12 * s:.1f} L{cx + 11 * s:.1f} {cy - 2 * s:.1f}",
                "none", stroke="#B7BCCB", sw=4 * s)
    out += rrect(f"{cx - 18 * s:.1f}", f"{cy - 6 * s:.1f}", k(36), k(28), k(7), "#FFC93C", sw=4.5 * s)
    out += circle(f"{cx:.1f}", f"{cy + 6 * s:.1f}", k(4), INK, stroke=None)
    return out


def skin_sprites(family, n, draw):
    tag = f"{family}_{n:02d}"
    write(f"skin_{tag}", svg(128, 128, draw(n, 1.0, "color")))
    write(f"skin_{tag}_lock", svg(128, 128, draw(n, 1.0, "grey") + padlock(100, 104, 1.0)))
    write(f"slider_{tag}_fill", svg(160, 160, draw(n, 1.25, "color")))
    write(f"slider_{tag}_bg", svg(160, 160, draw(n, 1.25, "silhouette")))


def main():
    write("coin", coin())
    write("coin", text_coin(), TEXT_SPRITES)
    write("hint", hint())
    write("settingButtonBg_0", setting_bg("#4FB3FF", "#2D86D6", "#FFFFFF"))
    write("settingButtonBg_1", setting_bg("#FFB636", "#E08A12", "#FFFFFF"))
    write("1an_yin1", speaker(True))
    write("1an_yin2", speaker(False))
    write("1an_zhen1", vibration(True))
    write("1an_zhen2", vibration(False))
    write("skinBg_0", skin_bg("#9ED8FF", "#C9EAFF"))
    write("skinBg_1", skin_bg("#FFB3D1", "#FFD6E6"))
    write("skinBg_2", skin_bg("#FFD66B", "#FFE9A8"))
    grey = "#C9C9D4"
    write("emo1", face(grey, "flat"))
    write("emo2", face("#FFD23F", "flat"))
    write("emo3", face(grey, "smile", "happy"))
    write("emo4", face("#FFA62B", "smile", "happy", cheeks="#FF6B6B"))
    write("emo5", face(grey, "grin", "hearts"))
    write("emo6", face("#FF7FA0", "grin", "hearts", cheeks="#FF3E6C"))
    write("tk_y", frame("#FFC93C", "#FFF4CC", "#E8A317"))
    write("tk_b", frame("#4FB3FF", "#DDF1FF", "#2D86D6"))
    write("deng_y", rays("#FFE066"))
    write("deng_b", rays("#8ED6FF"))
    write("tai_y", podium("#FFE27A", "#FFB800", "#E39B00"))
    write("tai_b", podium("#A6DEFF", "#3FA7F5", "#2D86D6"))
    write("bg_y", panel("#FFC93C", "#FFF1C2", "#E8A317"))
    write("bg_b", panel("#4FB3FF", "#D8EFFF", "#2D86D6"))
    write("k_y", tab_frame("#FFC93C", "#E8A317"))
    write("k_b", tab_frame("#4FB3FF", "#2D86D6"))
    write("pifu1", cell("#FFF7D6", "#FFC93C", "#FFE27A", check=True))
    write("pifu2", cell("#EAF6FF", "#8CC8F0", "#C9E6FA"))
    write("pifu3", cell("#E3E4EA", "#A9ADB8", "#CDD0D8", lock=True))
    for n in CONES:
        skin_sprites("lower", n, cone)
    for n in TOPS:
        skin_sprites("upper", n, top)


if __name__ == "__main__":
    main()
