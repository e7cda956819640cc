#!/usr/bin/env python3
"""Writes the SVG drawings of the lucky draw, the star screens and the level select list: the
seven-segment prize wheel, its pointer and hub, stars earned and empty, the level tile and the
advert badge. Same style and helpers as draw.py. Run it again after changing a shape here:
python3 draw_wheel.py

The wheel turns counter-clockwise on screen as its z angle grows, so the segment under the pointer
at angle a is the one drawn at a degrees clockwise from the top: segment k covers k * 360 / 7 to
(k + 1) * 360 / 7, clockwise, in the order of the prizes (3 hints, 200, 20 coins, 1 hint, 50, 100,
150 coins).
"""
import math

from draw import INK, WHITE, circle, coin, highlight, padlock, path, rrect, star_points, svg, write

SEGMENTS = 7
PRIZES = [("hint", "3"), ("coin", "200"), ("coin", "20"), ("hint", "1"), ("coin", "50"), ("coin", "100"),
          ("coin", "150")]
COLOURS = ["#FF5C8A", "#FFB636", "#4FD1C5", "#9B6BFF", "#7ED957", "#4FB3FF", "#FF8A3D"]
SHADES = ["#E0386A", "#E0921A", "#2FB0A4", "#7A4BE0", "#5CB838", "#2D86D6", "#E0661A"]


def polar(cx, cy, r, clock_degrees):
    a = math.radians(clock_degrees - 90)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def sector(cx, cy, r, a0, a1, fill, stroke=INK, sw=5):
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    d = f"M{cx} {cy} L{x0:.2f} {y0:.2f} A{r} {r} 0 0 1 {x1:.2f} {y1:.2f} Z"
    return path(d, fill, stroke, sw)


def hint_icon():
    # The pointing hand of the hint sprite, without its ripple.
    b = path("M58 36 C58 28 72 28 72 36 L72 86 L58 86 Z", WHITE, sw=6)
    b += path("M50 150 C34 142 30 122 32 104 C33 94 44 88 52 94 L58 98 L58 76 "
              "C58 70 72 70 72 76 L72 84 C74 78 88 78 88 86 L88 92 C90 86 104 86 104 96 "
              "L104 104 C106 98 120 100 120 110 L120 124 C120 138 112 150 98 150 Z", WHITE, sw=6)
    b += path("M72 86 L72 104 M88 92 L88 106 M104 104 L104 112", "none", sw=5)
    b += path("M58 96 L58 112", "none", sw=5)
    return b


def label(text, x, y, size):
    # Digits with a thick outline under them, so they read on every segment colour.
    style = (f'font-family="DejaVu Sans" font-weight="bold" font-size="{size}" text-anchor="middle" '
             f'dominant-baseline="central"')
    return (f'<text x="{x}" y="{y}" {style} fill="none" stroke="{INK}" stroke-width="9" '
            f'stroke-linejoin="round">{text}</text>\n'
            f'<text x="{x}" y="{y}" {style} fill="{WHITE}">{text}</text>\n')


def wheel():
    size, c, r = 640, 320, 292
    step = 360 / SEGMENTS
    b = circle(c, c + 8, r + 22, "#B8336A", stroke=INK, sw=6)  # the rim's shadow
    b += circle(c, c, r + 22, "#FF6FA0", stroke=INK, sw=6)     # the rim
    for k in range(SEGMENTS):
        b += sector(c, c, r, k * step, (k + 1) * step, COLOURS[k], sw=5)
        # A lighter band along the outside of each segment.
        x0, y0 = polar(c, c, r - 6, k * step + 2)
        x1, y1 = polar(c, c, r - 6, (k + 1) * step - 2)
        x2, y2 = polar(c, c, r - 34, (k + 1) * step - 3)
        x3, y3 = polar(c, c, r - 34, k * step + 3)
        b += path(f"M{x0:.2f} {y0:.2f} A{r - 6} {r - 6} 0 0 1 {x1:.2f} {y1:.2f} L{x2:.2f} {y2:.2f} "
                  f"A{r - 34} {r - 34} 0 0 0 {x3:.2f} {y3:.2f} Z", WHITE, stroke=None,
                  extra=' opacity="0.28"')
    for k, (kind, amount) in enumerate(PRIZES):
        mid = (k + 0.5) * step
        parts = f'<g transform="rotate({mid:.3f} {c} {c})">\n'
        if kind == "coin":
            parts += f'<g transform="translate({c - 40} {c - 250}) scale(0.84)">\n{coin(True)}</g>\n'
            parts += label(amount, c, c - 128, 54 if len(amount) < 3 else 46)
        else:
            parts += f'<g transform="translate({c - 42} {c - 262}) scale(0.54)">\n{hint_icon()}</g>\n'
            parts += label("×" + amount, c, c - 130, 54)
        b += parts + "</g>\n"
    # Bulbs on the rim, one at every border and one in the middle of every segment.
    for i in range(SEGMENTS * 2):
        x, y = polar(c, c, r + 11, i * step / 2)
        b += circle(round(x, 2), round(y, 2), 8, "#FFF4B0" if i % 2 == 0 else "#FFD23C", stroke=INK, sw=3)
    return svg(size, size, b)


def wheel_hub():
    b = circle(70, 74, 56, "#C9851A", stroke=INK, sw=6)
    b += circle(70, 70, 56, "#FFD23C", stroke=INK, sw=6)
    b += circle(70, 70, 34, "#FFB636", stroke="#E0921A", sw=4)
    b += path(star_points(70, 71, 22, 10), WHITE, stroke="#E0921A", sw=3)
    b += highlight("M32 58 A40 40 0 0 1 62 30 L64 40 A30 30 0 0 0 42 60 Z", 0.6)
    return svg(140, 140, b)


def wheel_pointer():
    # Points down onto the wheel from above.
    b = path("M20 40 C20 14 100 14 100 40 C100 62 74 92 60 140 C46 92 20 62 20 40 Z", "#B8336A", sw=6,
             extra=' transform="translate(0 6)"')
    b += path("M20 40 C20 14 100 14 100 40 C100 62 74 92 60 140 C46 92 20 62 20 40 Z", "#FF4F7B", sw=6)
    b += circle(60, 42, 16, "#FFF4B0", stroke=INK, sw=5)
    b += highlight("M32 36 C34 24 50 20 58 22 L56 30 C48 30 40 34 38 40 Z", 0.55)
    return svg(120, 160, b)


def star(on):
    d = star_points(64, 68, 56, 26)
    if on:
        b = path(star_points(64, 74, 56, 26), "#E0921A", sw=6)
        b += path(d, "#FFD23C", sw=6)
        b += path(star_points(64, 70, 34, 16), "#FFE98A", stroke=None)
        b += highlight("M40 52 L52 50 L58 32 L54 46 Z", 0.8)
    else:
        b = path(star_points(64, 74, 56, 26), "#8C7AA8", sw=6)
        b += path(d, "#C9B8E0", sw=6)
        b += path(star_points(64, 70, 30, 14), "#B3A0CF", stroke=None)
    return svg(128, 136, b)


def level_tile():
    b = rrect(6, 12, 116, 110, 30, "#2D86D6", sw=5)
    b += rrect(6, 6, 116, 106, 30, "#5BC0FF", sw=5)
    b += highlight("M22 22 Q22 16 30 16 L98 16 Q106 16 106 22 L106 30 L22 30 Z", 0.5)
    return svg(128, 128, b)


def level_lock():
    return svg(96, 96, padlock(48, 56, 2.0))


def advert_badge():
    # A small film clapper with a play mark: this button plays an advert.
    b = rrect(8, 24, 64, 44, 10, "#FFFFFF", sw=5)
    b += path("M8 24 L72 24 L68 10 L12 10 Z", "#4A2C5E", sw=4)
    b += path("M20 10 L26 24 M36 10 L42 24 M52 10 L58 24", "none", stroke=WHITE, sw=4)
    b += path("M34 34 L50 46 L34 58 Z", "#FF4F7B", sw=4)
    return svg(80, 76, b)


def main():
    write("wheel", wheel())
    write("wheel_hub", wheel_hub())
    write("wheel_pointer", wheel_pointer())
    write("star_on", star(True))
    write("star_off", star(False))
    write("level_tile", level_tile())
    write("level_lock", level_lock())
    write("advert_badge", advert_badge())


if __name__ == "__main__":
    main()
