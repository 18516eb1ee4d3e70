"""The backgrounds of the Maple Cove book, one picture per place, drawn at
half size (360 x 480; the stage shows them at 720 x 960).

The speaker stands in the middle from y 160 down and the bubble covers
y 350 to 455, so what makes a place recognisable sits at the top and at both
sides. The stage pans 45 px (of the half size) towards the speaker's side, so
nothing that matters touches the left or right edge.

Sections:
  1. pieces: sky, water, trees, windows, lights, crowds
  2. the places, by the sheet they go to
  3. the sheets"""

import math
import random

from raster import Canvas, Sheet, rgba, shade

W, H = 360, 480
INK = "#2e2a33"
WHITE = "#ffffff"
WARM = "#ffd98a"


# -- 1. pieces ----------------------------------------------------------------------
def sky(c, top, bottom, y1=H, y0=0):
    c.vertical_gradient(top, bottom, y0, y1)


def stars(c, n, seed, y1=240, colour="#fdfbe6"):
    rnd = random.Random(seed)
    for _ in range(n):
        c.circle(rnd.uniform(0, W), rnd.uniform(0, y1), rnd.uniform(0.7, 1.8), colour)


def moon(c, x, y, r, night):
    c.circle(x, y, r, "#f7e7a1")
    c.circle(x + r * 0.45, y - r * 0.3, r * 0.9, night)


def sun(c, x, y, r, colour, glow=None):
    if glow:
        c.circle(x, y, r * 1.8, rgba(glow, 70))
        c.circle(x, y, r * 1.35, rgba(glow, 90))
    c.circle(x, y, r, colour)


def water(c, y0, top, bottom, seed, ripple, y1=H):
    c.vertical_gradient(top, bottom, y0, y1)
    rnd = random.Random(seed)
    for y in range(y0 + 8, y1, 14):
        for _ in range(2):
            x = rnd.uniform(0, W - 60)
            c.line(x, y, x + rnd.uniform(24, 70), y, 2, ripple)


def pine(c, x, base, h, colour, trunk="#5d4037"):
    c.rect(x - 3, base - h * 0.18, 6, h * 0.18, trunk)
    for i in range(3):
        w = h * (0.42 - i * 0.1)
        top = base - h * (0.45 + i * 0.22) - h * 0.12
        c.polygon([(x, top), (x + w, base - h * (0.18 + i * 0.22)), (x - w, base - h * (0.18 + i * 0.22))], colour)


def tree(c, x, base, r, colour, trunk="#6d4c41"):
    c.rect(x - 4, base - r * 1.6, 8, r * 1.6, trunk)
    c.circle(x, base - r * 1.8, r, colour)
    c.circle(x - r * 0.6, base - r * 1.5, r * 0.7, colour)
    c.circle(x + r * 0.6, base - r * 1.5, r * 0.7, colour)
    c.circle(x - r * 0.25, base - r * 2.1, r * 0.45, shade(colour, 1.2))


def palm(c, x, base, h, lean, colour="#3c9a4e"):
    top = (x + lean, base - h)
    pts = [(x - 5 + lean * t * t, base - h * t) for t in (0, 0.33, 0.66, 1)]
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], 8, "#8d6e4a")
    for ang in (200, 235, 270, 305, 340, 20):
        t = math.radians(ang)
        end = (top[0] + math.cos(t) * 44, top[1] + math.sin(t) * 26 + 10)
        mid = (top[0] + math.cos(t) * 24, top[1] + math.sin(t) * 14 - 4)
        c.polyline([top, mid, end], 7, colour)
    c.circle(top[0], top[1] + 4, 6, "#6d4c41")


def cloud(c, x, y, s, colour=WHITE):
    c.ellipse(x, y, 26 * s, 11 * s, colour)
    c.circle(x - 10 * s, y - 6 * s, 11 * s, colour)
    c.circle(x + 8 * s, y - 9 * s, 14 * s, colour)


def planks(c, y0, y1, colour, gap, step=34, vertical=True):
    c.rect(0, y0, W, y1 - y0, colour)
    if vertical:
        for x in range(0, W, step):
            c.rect(x, y0, 2, y1 - y0, gap)
    else:
        for y in range(y0, y1, step):
            c.rect(0, y, W, 2, gap)


def checker(c, y0, a, b, size=30, y1=H):
    for y in range(y0, y1, size):
        for x in range(0, W, size):
            c.rect(x, y, size, size, a if (x // size + (y - y0) // size) % 2 == 0 else b)


def window(c, x, y, w, h, frame, glass, cross=True):
    c.rect(x - 4, y - 4, w + 8, h + 8, frame)
    c.rect(x, y, w, h, glass)
    if cross:
        c.rect(x + w / 2 - 2, y, 4, h, frame)
        c.rect(x, y + h / 2 - 2, w, 4, frame)


def door(c, x, y, w, h, colour, knob="#e9c46a"):
    c.rect(x - 4, y - 4, w + 8, h + 4, shade(colour, 0.7))
    c.rect(x, y, w, h, colour)
    c.rect(x + 8, y + 10, w - 16, h * 0.35, shade(colour, 1.15))
    c.circle(x + w - 10, y + h * 0.55, 4, knob)


def string_lights(c, x0, y0, x1, y1, sag, colours, n, r=3.5, wire="#3a3a44"):
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)))
    c.polyline(pts, 1.5, wire)
    for i, (x, y) in enumerate(pts[1:-1]):
        col = colours[i % len(colours)]
        c.circle(x, y + 3, r * 1.9, rgba(col, 60))
        c.circle(x, y + 3, r, col)


def bunting(c, x0, y0, x1, y1, colours, n, sag=10, size=11):
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)))
    c.polyline(pts, 1.5, "#f0f0f0")
    for i, (a, b) in enumerate(zip(pts, pts[1:])):
        c.polygon([a, b, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + size * 1.6)], colours[i % len(colours)])


SKINS = ("#f2c9a0", "#d9a27a", "#a86b4c", "#f5d2b0")
HAIRS = ("#2b2b2b", "#6b4226", "#d8b850", "#a23b1c", "#4a2c1a")


def people(c, xs, y, colours, seed, size=1.0):
    """Heads and shoulders of people at the given x, seen across a room."""
    rnd = random.Random(seed)
    for x in xs:
        s = size * rnd.uniform(0.85, 1.1)
        x += rnd.uniform(-4, 4)
        c.rounded(x - 13 * s, y - 8 * s, 26 * s, 40 * s, 11 * s, rnd.choice(colours))
        c.circle(x, y - 16 * s, 9 * s, rnd.choice(SKINS))
        c.ellipse(x, y - 22 * s, 9.5 * s, 6 * s, rnd.choice(HAIRS))


def crowd(c, y, colours, seed, n=14, size=1.0, x0=0, x1=W):
    """A row of people filling x0 to x1."""
    people(c, [x0 + (i + 0.5) * (x1 - x0) / n for i in range(n)], y, colours, seed, size)


def shelf(c, x, y, w, h, seed, wood="#8d6e63", rows=4):
    c.rect(x, y, w, h, wood)
    rnd = random.Random(seed)
    rh = h / rows
    for r in range(rows):
        top = y + r * rh + 4
        c.rect(x + 4, top + rh - 8, w - 8, 4, shade(wood, 0.75))
        bx = x + 6
        while bx < x + w - 12:
            bw = rnd.randint(5, 11)
            bh = rnd.uniform(rh * 0.55, rh * 0.8)
            c.rect(bx, top + rh - 8 - bh, bw, bh,
                   rnd.choice(["#c0392b", "#2e86c1", "#27ae60", "#f39c12", "#8e44ad", "#ecf0f1", "#16a085"]))
            bx += bw + 1


def firework(c, x, y, r, colour, rays=14, seed=0):
    rnd = random.Random(seed)
    for i in range(rays):
        t = math.radians(i * 360 / rays + rnd.uniform(-6, 6))
        r0 = r * 0.25
        c.line(x + math.cos(t) * r0, y + math.sin(t) * r0, x + math.cos(t) * r, y + math.sin(t) * r, 2.5, colour)
        c.circle(x + math.cos(t) * r, y + math.sin(t) * r, 2.5, shade(colour, 1.4))
    c.circle(x, y, 3, WHITE)


def glow(c, x, y, r, colour, alpha=50):
    for k, a in ((1.0, alpha // 2), (0.65, alpha), (0.35, alpha + 20)):
        c.circle(x, y, r * k, rgba(colour, min(255, a)))


def railing(c, y, colour, step=26, h=44, top_w=6):
    c.rect(0, y, W, top_w, colour)
    c.rect(0, y + h, W, 4, colour)
    for x in range(6, W, step):
        c.rect(x, y, 4, h, colour)


def lamp_post(c, x, base, h, colour="#3a3a44", light=WARM):
    c.rect(x - 2, base - h, 4, h, colour)
    c.rect(x - 6, base - 6, 12, 6, colour)
    glow(c, x, base - h - 6, 22, light, 70)
    c.rounded(x - 7, base - h - 14, 14, 16, 4, light)
    c.rect(x - 8, base - h - 16, 16, 4, colour)


def sign(c, x, y, w, h, colour, text_colour, marks=3):
    """A sign board with a few bars standing for its words."""
    c.rounded(x, y, w, h, 6, colour)
    bar = (w - 20) / marks
    for i in range(marks):
        c.rounded(x + 10 + i * bar, y + h / 2 - 3, bar - 6, 6, 3, text_colour)


def poster(c, x, y, w, h, colour, seed):
    rnd = random.Random(seed)
    c.rect(x, y, w, h, colour)
    c.rect(x + 4, y + 4, w - 8, h * 0.45, shade(colour, 1.35))
    for i in range(3):
        c.rect(x + 5, y + h * 0.58 + i * 7, rnd.uniform(w * 0.4, w - 10), 3, shade(colour, 0.6))


def lockers(c, x0, y, x1, h, colour, step=30):
    for x in range(int(x0), int(x1), step):
        c.rect(x, y, step - 2, h, colour)
        c.rect(x + 3, y + 4, step - 8, h - 8, shade(colour, 1.1))
        for k in range(3):
            c.rect(x + 6, y + 10 + k * 5, step - 14, 2, shade(colour, 0.75))
        c.rect(x + step - 10, y + h * 0.5, 3, 10, shade(colour, 0.6))


def table(c, x, y, w, top="#a1887f", legs="#6d4c41", h=40):
    c.rect(x, y, w, 8, top)
    c.rect(x + 6, y + 8, 5, h, legs)
    c.rect(x + w - 11, y + 8, 5, h, legs)


def flowers(c, x, y, n, seed, colours, r=6, spread=24):
    rnd = random.Random(seed)
    for _ in range(n):
        fx, fy = x + rnd.uniform(-spread, spread), y + rnd.uniform(-spread * 0.5, spread * 0.5)
        col = rnd.choice(colours)
        for k in range(5):
            t = math.radians(k * 72)
            c.circle(fx + math.cos(t) * r * 0.6, fy + math.sin(t) * r * 0.6, r * 0.55, col)
        c.circle(fx, fy, r * 0.35, "#f7d154")


def bucket(c, x, y, colour, seed, blooms):
    for k in range(5):
        c.line(x - 10 + k * 5, y, x - 14 + k * 7, y - 30, 2, "#3c8d40")
    flowers(c, x, y - 34, 7, seed, blooms, r=9, spread=16)
    c.polygon([(x - 18, y - 6), (x + 18, y - 6), (x + 14, y + 26), (x - 14, y + 26)], colour)
    c.rect(x - 19, y - 8, 38, 5, shade(colour, 0.8))


def balloons(c, x, y, colours, n, seed, r=12):
    rnd = random.Random(seed)
    for i in range(n):
        bx, by = x + rnd.uniform(-30, 30), y + rnd.uniform(-24, 24)
        c.line(bx, by + r, bx + rnd.uniform(-6, 6), by + r + 40, 1, "#dddddd")
        c.ellipse(bx, by, r * 0.85, r, colours[i % len(colours)])
        c.circle(bx - r * 0.3, by - r * 0.35, r * 0.2, rgba(WHITE, 160))


def dune_floor(c, y0, colour, wet=None):
    c.rect(0, y0, W, H - y0, colour)
    if wet:
        c.polygon([(0, y0), (W, y0), (W, y0 + 12), (240, y0 + 20), (120, y0 + 10), (0, y0 + 18)], wet)


def fire(c, x, y, s):
    for a, col in ((1.0, "#e8590c"), (0.7, "#fcc419"), (0.4, "#fff3bf")):
        c.polygon([(x - 26 * s * a, y), (x - 14 * s * a, y - 40 * s * a), (x - 4 * s * a, y - 22 * s * a),
                   (x + 2 * s * a, y - 60 * s * a), (x + 10 * s * a, y - 26 * s * a), (x + 18 * s * a, y - 44 * s * a),
                   (x + 26 * s * a, y)], col)
    for k in (-1, 1):
        c.line(x - 34 * s, y + 6, x + 34 * s, y - 4 * k + 2, 7, "#6d4c41")


# -- 2. the places --------------------------------------------------------------------
# School.
def school_building(c, base, wall="#d9b99b", trim="#f4ece1", lit=False):
    c.rect(20, base - 190, 320, 190, wall)
    c.rect(130, base - 230, 100, 50, wall)
    c.polygon([(122, base - 230), (238, base - 230), (180, base - 262)], "#8d4b3b")
    c.circle(180, base - 206, 14, trim)
    c.circle(180, base - 206, 10, "#f6f1e7")
    c.line(180, base - 206, 180, base - 214, 2, INK)
    c.line(180, base - 206, 186, base - 206, 2, INK)
    c.rect(14, base - 196, 332, 10, trim)
    glass = "#fbe29b" if lit else "#a9d4ee"
    for row in range(2):
        for x in list(range(34, 130, 32)) + list(range(236, 330, 32)):
            window(c, x, base - 170 + row * 64, 20, 36, trim, glass)
    c.rect(146, base - 120, 68, 120, "#7a4a3a")
    c.rect(150, base - 116, 28, 112, "#a9d4ee")
    c.rect(182, base - 116, 28, 112, "#a9d4ee")
    sign(c, 120, base - 150, 120, 20, "#2f58b0", WHITE, 3)


def bg_school_front():
    c = Canvas(W, H)
    sky(c, "#8fd0f5", "#d6f0fb", 320)
    cloud(c, 70, 60, 1.1)
    cloud(c, 280, 40, 0.8)
    school_building(c, 320)
    c.rect(0, 320, W, 160, "#9ccc65")
    for i in range(5):  # the front steps
        c.rect(110 - i * 14, 320 + i * 12, 140 + i * 28, 12, shade("#cfc6bb", 1 - i * 0.04))
    for x in (30, 330):
        tree(c, x, 340, 26, "#558b2f")
    c.rect(60, 250, 4, 90, "#9e9e9e")
    c.rect(64, 250, 30, 18, "#d33a3a")
    c.rect(64, 256, 30, 6, WHITE)
    return c


def bg_hallway():
    c = Canvas(W, H, "#efe6d4")
    c.rect(0, 0, W, 60, "#f7f2e8")
    for x in range(20, W, 80):
        c.rect(x, 18, 50, 10, "#fffbe6")
    c.polygon([(0, 60), (W, 60), (W, 70), (0, 70)], "#d8cdb8")
    lockers(c, 0, 120, 110, 210, "#3f7fb8")
    lockers(c, 250, 120, 360, 210, "#3f7fb8")
    # The gym's double doors at the far end.
    c.rect(130, 150, 100, 180, "#d8cdb8")
    c.rect(138, 170, 40, 160, "#c8323a")
    c.rect(182, 170, 40, 160, "#c8323a")
    for x in (146, 190):
        c.rect(x, 186, 24, 30, "#a9d4ee")
    sign(c, 148, 132, 64, 24, "#24376b", "#ffd23f", 2)
    poster(c, 116, 80, 30, 40, "#f2b705", 1)
    poster(c, 214, 78, 30, 44, "#5e9440", 2)
    c.rect(0, 330, W, 150, "#cdbfa6")
    checker(c, 330, "#d9ccb4", "#c4b59b", 40)
    return c


def bg_classroom():
    c = Canvas(W, H, "#f0e3c8")
    c.rect(40, 40, 280, 130, "#6d4c41")
    c.rect(48, 48, 264, 114, "#2f5d50")
    for y, w in ((70, 150), (92, 200), (114, 120)):
        c.line(64, y, 64 + w, y, 3, "#e8f0ea")
    c.circle(270, 110, 18, rgba("#e8f0ea", 200))
    c.rect(40, 166, 280, 8, "#a1887f")
    c.circle(320, 33, 12, "#fffdf6")  # the clock
    c.ring(320, 33, 12, 2, INK)
    c.line(320, 33, 320, 25, 2, INK)
    c.line(320, 33, 326, 35, 2, INK)
    # A pinboard and a map on the side walls.
    c.rect(4, 190, 44, 70, "#c9a27a")
    for x, y, col in ((10, 196, "#fff3b0"), (26, 206, "#ffcdd2"), (12, 226, "#c8e6c9"), (30, 236, WHITE)):
        c.rect(x, y, 14, 14, col)
    c.rect(312, 190, 44, 60, "#fdf6e3")
    c.ellipse(334, 220, 16, 12, "#9ccc65")
    c.rect(0, 300, W, 180, "#b98b5e")
    planks(c, 300, H, "#b98b5e", "#a47850", 40)
    for row, y in enumerate((300, 350)):
        for x in range(20 - row * 10, W, 120):
            table(c, x, y, 80, "#d7b98e", "#5d4037", 36)
            c.rect(x + 24, y - 36, 32, 30, "#8d6e63")
    return c


def bg_art_room():
    c = Canvas(W, H, "#f7efe2")
    for i, x in enumerate(range(20, 340, 110)):
        window(c, x, 30, 80, 90, "#ffffff", "#bfe3f5")
    rnd = random.Random(12)
    for x, y, w, h in ((14, 150, 60, 46), (84, 140, 40, 56), (250, 146, 50, 40), (306, 150, 44, 60)):
        c.rect(x, y, w, h, WHITE)
        for _ in range(4):
            c.circle(x + rnd.uniform(6, w - 6), y + rnd.uniform(6, h - 6), rnd.uniform(4, 9),
                     rnd.choice(["#e76f51", "#2a9d8f", "#e9c46a", "#8e44ad", "#4aa3df"]))
    for x in (48, 272):  # easels
        c.line(x, 360, x + 20, 210, 4, "#8d6e4a")
        c.line(x + 40, 360, x + 20, 210, 4, "#8d6e4a")
        c.rect(x - 2, 230, 44, 54, "#fffdf6")
        c.circle(x + 20, 256, 14, "#f4a261")
        c.rect(x + 6, 268, 28, 8, "#2a9d8f")
    c.rect(0, 330, W, 150, "#c7b299")
    rnd = random.Random(3)
    for _ in range(18):
        c.ellipse(rnd.uniform(0, W), rnd.uniform(340, 470), rnd.uniform(4, 10), rnd.uniform(2, 5),
                  rnd.choice(["#e76f51", "#2a9d8f", "#e9c46a", "#4aa3df"]))
    for x in (120, 200):  # paint pots on the shelf
        c.rect(x, 196, 40, 6, "#8d6e63")
    for i, x in enumerate(range(124, 240, 14)):
        if 160 < x < 200:
            continue
        c.rounded(x, 182, 10, 14, 3, ["#e76f51", "#2a9d8f", "#e9c46a", "#4aa3df"][i % 4])
    return c


def bg_gym():
    c = Canvas(W, H, "#e7d8bf")
    c.rect(0, 0, W, 40, "#b8a58a")
    for x in range(0, W, 40):
        c.rect(x, 0, 3, 40, "#a08d72")
    # Banners, the scoreboard and the hoop.
    for x, col in ((20, "#c8323a"), (300, "#24376b")):
        c.polygon([(x, 44), (x + 40, 44), (x + 40, 104), (x + 20, 92), (x, 104)], col)
        c.rect(x + 8, 56, 24, 6, WHITE)
    c.rect(130, 48, 100, 44, INK)
    c.rect(136, 54, 40, 24, "#161616")
    c.rect(184, 54, 40, 24, "#161616")
    for x in (142, 192):
        c.rect(x, 58, 8, 16, "#ff5252")
        c.rect(x + 14, 58, 8, 16, "#ff5252")
    c.rect(166, 82, 28, 6, "#ffd23f")
    c.rect(270, 120, 4, 110, "#9e9e9e")
    c.rect(236, 120, 72, 48, WHITE)
    c.rect(236, 120, 72, 4, "#c8323a")
    c.rect(236, 164, 72, 4, "#c8323a")
    c.rect(236, 120, 4, 48, "#c8323a")
    c.rect(304, 120, 4, 48, "#c8323a")
    c.rect(258, 140, 28, 3, "#c8323a")
    c.rect(258, 140, 3, 20, "#c8323a")
    c.rect(283, 140, 3, 20, "#c8323a")
    c.ellipse(272, 172, 20, 5, "#e8590c")
    for k in range(5):
        c.line(254 + k * 9, 174, 258 + k * 7, 200, 1.5, WHITE)
    # Bleachers full of people on the left.
    for row in range(4):
        y = 150 + row * 36
        c.rect(0, y + 20, 150 - row * 10, 10, "#a1887f")
    fans = ["#c8323a", "#f4efe6", "#c8323a", "#24376b", "#ffd23f"]
    for row, y in enumerate((140, 176, 212, 248)):
        crowd(c, y, fans, 5 + row, n=7 - row // 2, size=0.55, x1=150 - row * 10)
    # The court.
    c.rect(0, 290, W, 190, "#dcae6e")
    for y in range(300, H, 22):
        c.rect(0, y, W, 2, "#cc9c5c")
    c.line(0, 300, W, 300, 4, WHITE)
    c.arc(180, 300, 150, 70, 0, 180, 4, WHITE)
    c.arc(180, 300, 40, 24, 0, 180, 4, "#c8323a")
    c.circle(180, 420, 30, rgba("#c8323a", 120))
    return c


def bg_library():
    c = Canvas(W, H, "#efe2cc")
    shelf(c, 0, 40, 120, 260, 21)
    shelf(c, 240, 40, 120, 260, 22)
    window(c, 140, 40, 80, 110, "#8d6e63", "#cfe8f5")
    c.arc(180, 40, 40, 30, 180, 360, 8, "#8d6e63")
    c.rect(150, 170, 60, 8, "#5d4037")
    for i, col in enumerate(("#c0392b", "#27ae60", "#2e86c1")):
        c.rect(156 + i * 14, 150, 10, 20, col)
    checker(c, 300, "#8e6f58", "#7b5e4a", 45)
    table(c, 40, 330, 280, "#a47850", "#5d4037", 60)
    for x in (70, 140, 250):
        c.rect(x, 318, 30, 12, ["#f39c12", "#8e44ad", "#16a085"][x % 3])
    c.rect(228, 300, 6, 30, "#5d4037")
    c.polygon([(216, 300), (246, 300), (240, 286), (222, 286)], "#2f7d4f")
    glow(c, 231, 300, 30, WARM, 50)
    return c


def bg_chem_lab():
    c = Canvas(W, H, "#e3eef0")
    c.rect(0, 0, W, 24, "#cfdfe3")
    c.rect(30, 40, 300, 100, "#fdfdfd")  # whiteboard with a molecule
    for (x0, y0), (x1, y1) in (((90, 80), (130, 70)), ((130, 70), (160, 100)), ((160, 100), (200, 90)),
                               ((130, 70), (140, 50))):
        c.line(x0, y0, x1, y1, 3, INK)
    for x, y, col in ((90, 80, "#e74c3c"), (130, 70, INK), (160, 100, "#3498db"), (200, 90, "#e74c3c"),
                      (140, 50, "#3498db")):
        c.circle(x, y, 9, col)
    c.line(230, 70, 300, 70, 3, "#3498db")
    c.line(230, 90, 290, 90, 3, "#3498db")
    c.line(230, 110, 280, 110, 3, "#e74c3c")
    c.rect(26, 140, 308, 6, "#b0bec5")
    # Periodic table poster, and the benches with flasks.
    for r in range(4):
        for k in range(8):
            if r == 0 and 0 < k < 7:
                continue
            c.rect(4 + k * 6, 170 + r * 6, 5, 5, ["#81d4fa", "#ffcc80", "#a5d6a7", "#ef9a9a"][r])
    c.rect(0, 260, W, 70, "#37474f")
    c.rect(0, 254, W, 10, "#263238")
    for x, col, shape in ((30, "#69f0ae", 0), (70, "#ff8a80", 1), (290, "#82b1ff", 0), (320, "#ffd180", 1)):
        if shape == 0:
            c.polygon([(x - 6, 214), (x + 6, 214), (x + 6, 228), (x + 16, 252), (x - 16, 252), (x - 6, 228)],
                      rgba("#e0f7fa", 220))
            c.polygon([(x - 11, 240), (x + 11, 240), (x + 16, 252), (x - 16, 252)], col)
        else:
            c.rect(x - 6, 210, 12, 42, rgba("#e0f7fa", 220))
            c.rect(x - 6, 230, 12, 22, col)
    c.rect(330, 150, 8, 104, "#90a4ae")
    c.rect(0, 330, W, 150, "#cfd8dc")
    checker(c, 330, "#d6dee2", "#c3ced3", 36)
    return c


def bg_courtyard():
    c = Canvas(W, H)
    sky(c, "#9ad4f5", "#e0f4fb", 260)
    cloud(c, 290, 50, 1.0)
    c.rect(0, 120, W, 160, "#d9b99b")
    for x in range(10, W, 44):
        window(c, x, 140, 24, 40, "#f4ece1", "#a9d4ee")
    c.rect(0, 110, W, 12, "#f4ece1")
    # The old oak.
    c.rect(40, 150, 18, 160, "#6d4c41")
    for x, y, r in ((50, 110, 60), (10, 140, 40), (96, 134, 44), (60, 70, 40)):
        c.circle(x, y, r, "#4e8a3a")
    c.circle(36, 96, 20, "#6aa84f")
    c.rect(0, 280, W, 200, "#c7bba8")
    for y in range(290, H, 30):
        for x in range((y // 30 % 2) * 30, W, 60):
            c.rect(x, y, 58, 28, "#d6cab8")
    for x in (250, 300):  # benches and a bin
        c.rect(x, 300, 44, 6, "#8d6e4a")
        c.rect(x + 4, 306, 4, 16, "#5d4037")
        c.rect(x + 36, 306, 4, 16, "#5d4037")
    c.rect(340, 270, 16, 40, "#2f7d4f")
    bunting(c, 120, 110, 360, 104, ["#c8323a", WHITE, "#24376b"], 10)
    return c


def bg_cafeteria():
    c = Canvas(W, H, "#f3e3c3")
    c.rect(0, 0, W, 100, "#f8efdc")
    c.rect(40, 120, 280, 110, "#b0bec5")  # the serving counter
    c.rect(40, 110, 280, 12, "#90a4ae")
    for x in range(50, 320, 54):
        c.rect(x, 130, 46, 30, "#cfd8dc")
        c.ellipse(x + 23, 146, 16, 7, ["#ffb74d", "#aed581", "#e57373", "#fff176", "#a1887f"][(x // 54) % 5])
    c.rect(30, 40, 300, 54, "#c8323a")
    for i in range(5):
        c.rect(46 + i * 56, 56, 40, 6, WHITE)
        c.rect(46 + i * 56, 68, 28, 6, "#ffd23f")
    c.rect(0, 230, W, 250, "#d6c7a8")
    checker(c, 260, "#e6d9bf", "#cdbd9f", 40)
    for x, y in ((10, 280), (230, 280), (-30, 360), (270, 360)):
        table(c, x, y, 110, "#7fb3d5", "#455a64", 30)
        c.rect(x + 20, y - 8, 20, 8, "#ff8a65")
        c.rect(x + 60, y - 10, 14, 10, WHITE)
    c.rect(4, 20, 60, 12, "#f2b705")
    return c


def bg_darkroom():
    c = Canvas(W, H, "#3a0d12")
    sky(c, "#2a080c", "#5a1a1e", H)
    glow(c, 180, 30, 140, "#ff4d4d", 50)
    c.circle(180, 24, 12, "#ff6b6b")
    for y, n in ((90, 6), (150, 5)):
        c.line(0, y, W, y + 6, 1.5, "#c9a0a0")
        for i in range(n):
            x = 20 + i * (W - 40) / (n - 1) - 20
            c.rect(x, y + 6, 44, 34, "#f2e6e6")
            c.rect(x + 4, y + 10, 36, 24, ["#6b4a4a", "#8a5a5a", "#5a3a3a"][i % 3])
            c.circle(x + 22, y + 18, 6, "#c98a8a")
            c.rect(x + 18, y, 8, 10, "#9e9e9e")
    c.rect(0, 250, W, 40, "#2b2b2b")
    for x in (30, 130, 230):
        c.rect(x, 236, 80, 16, "#c9ced6")
        c.rect(x + 4, 238, 72, 10, rgba("#ff6b6b", 90))
    c.rect(300, 200, 40, 50, "#1e1e1e")
    c.circle(320, 214, 10, "#444444")
    c.rect(0, 290, W, 190, "#2a0e10")
    return c


def bg_school_lot():
    c = Canvas(W, H)
    sky(c, "#8fd0f5", "#d6f0fb", 260)
    c.rect(0, 120, W, 140, "#d9b99b")
    for x in range(14, W, 48):
        window(c, x, 140, 26, 40, "#f4ece1", "#a9d4ee")
    c.rect(0, 112, W, 10, "#f4ece1")
    c.rect(0, 260, W, 220, "#6e7378")
    for x in range(30, W, 90):
        c.rect(x, 300, 6, 90, "#f4f4f4")
    # Cars parked, and the bike rack.
    for x, col in ((20, "#e57373"), (230, "#64b5f6")):
        c.rounded(x, 250, 110, 40, 12, col)
        c.rounded(x + 18, 226, 70, 32, 12, col)
        c.rect(x + 26, 232, 54, 20, "#cfe8f5")
        c.circle(x + 24, 290, 11, INK)
        c.circle(x + 86, 290, 11, INK)
    for x in range(130, 230, 22):
        c.arc(x, 300, 9, 18, 180, 360, 3, "#b0bec5")
    for x, col in ((140, "#5e9440"), (184, "#f2b705")):
        c.ring(x, 304, 13, 3, INK)
        c.ring(x + 30, 304, 13, 3, INK)
        c.polyline([(x, 304), (x + 12, 286), (x + 30, 304), (x + 16, 304), (x, 304)], 3, col)
        c.line(x + 12, 286, x + 10, 280, 3, col)
    c.rect(20, 140, 4, 120, "#9e9e9e")
    c.rect(4, 128, 36, 16, "#24376b")
    return c


def bg_main_hall():
    c = Canvas(W, H, "#efe3cf")
    c.rect(0, 0, W, 30, "#d8c8ad")
    for x in range(30, W, 100):  # tall windows
        c.rect(x, 40, 60, 150, "#f4ece1")
        c.rect(x + 6, 46, 48, 138, "#cde9f7")
        c.arc(x + 30, 46, 24, 20, 180, 360, 6, "#f4ece1")
    # The mural of the year, and the trophy case.
    colours = ["#e76f51", "#2a9d8f", "#e9c46a", "#8e44ad", "#4aa3df", "#f28ca0"]
    c.rect(0, 200, W, 90, "#fffdf6")
    for i in range(12):
        c.circle(15 + i * 30, 245, 18, colours[i % 6])
        c.star(15 + i * 30, 245, 8, 3, 5, WHITE)
    c.rect(0, 196, W, 6, "#8d6e63")
    c.rect(0, 288, W, 6, "#8d6e63")
    c.rect(140, 100, 80, 90, "#8d6e63")
    c.rect(146, 106, 68, 78, "#cfe8f5")
    for x in (156, 176, 196):
        c.rect(x, 150, 10, 30, "#e9c46a")
        c.circle(x + 5, 146, 8, "#e9c46a")
    bunting(c, 0, 10, W, 10, ["#c8323a", "#f4efe6", "#24376b", "#ffd23f"], 12)
    c.rect(0, 300, W, 180, "#cdbfa6")
    checker(c, 300, "#e0d3bb", "#c2b396", 45)
    return c


def bg_auditorium():
    c = Canvas(W, H, "#2c1a2e")
    c.rect(40, 40, 280, 200, "#3b2a44")
    glow(c, 180, 140, 150, WARM, 40)
    c.rect(40, 200, 280, 40, "#8d6e4a")  # the stage floor
    for x, side in ((0, 1), (W, -1)):  # velvet curtains
        for k in range(4):
            xx = x + side * (k * 16)
            c.rect(min(xx, xx + side * 16), 20, 16, 240, shade("#a8202e", 1 - k * 0.08))
    c.rect(0, 0, W, 40, "#a8202e")
    for x in range(0, W, 24):
        c.polygon([(x, 40), (x + 24, 40), (x + 12, 54)], "#8e1a26")
    c.rect(0, 0, W, 10, "#e9c46a")
    for x in (90, 180, 270):
        c.polygon([(x - 8, 40), (x + 8, 40), (x + 50, 200), (x - 50, 200)], rgba("#fff3c4", 40))
    c.rect(0, 240, W, 240, "#1d1220")
    for row in range(5):  # the seats
        y = 270 + row * 42
        for x in range(-10 + (row % 2) * 18, W, 36):
            c.rounded(x, y, 30, 30, 8, "#7a1c28")
            c.rect(x + 2, y + 22, 26, 8, "#5a121c")
    return c


def bg_backstage():
    c = Canvas(W, H, "#4a3a4f")
    c.rect(0, 0, W, H, "#4a3a4f")
    for x in range(0, W, 20):
        c.rect(x, 0, 2, 300, "#433447")
    # Mirror with bulbs, costume rack, a sewing machine.
    c.rect(20, 60, 110, 110, "#2b2230")
    c.rect(30, 70, 90, 90, "#b8c7d6")
    c.polygon([(30, 160), (80, 70), (120, 70), (120, 90), (46, 160)], rgba(WHITE, 50))
    for i in range(5):
        for x, y in ((24 + i * 24, 62), (24 + i * 24, 166)):
            glow(c, x, y, 10, WARM, 60)
            c.circle(x, y, 4, "#fff3c4")
    c.rect(10, 170, 130, 12, "#6d4c41")
    c.line(200, 60, 350, 60, 5, "#b0bec5")
    c.rect(210, 60, 4, 220, "#b0bec5")
    c.rect(340, 60, 4, 220, "#b0bec5")
    rnd = random.Random(33)
    for i, x in enumerate(range(220, 340, 20)):
        col = ["#f4f7fb", "#a8202e", "#2f58b0", "#e9c46a", "#5e9440", "#f4f7fb"][i % 6]
        c.line(x + 8, 60, x + 8, 70, 2, "#90a4ae")
        hem = 70 + rnd.uniform(120, 180)
        c.polygon([(x, 70), (x + 16, 70), (x + 22, hem), (x - 6, hem + rnd.uniform(-8, 8))], col)
    c.star(230, 160, 8, 3, 5, "#bcd4ff")
    c.rect(0, 300, W, 180, "#5d4037")
    planks(c, 300, H, "#5d4037", "#4e342e", 30)
    for x in range(40, 340, 60):  # tape marks
        c.rect(x, 320, 20, 4, "#ffd23f")
    return c


def bg_portrait_studio():
    c = Canvas(W, H, "#3b3f4a")
    c.rect(70, 0, 220, 330, "#9ab7d3")  # the paper backdrop
    c.polygon([(70, 330), (290, 330), (320, 420), (40, 420)], "#a9c4dc")
    c.rect(64, 0, 232, 12, "#2b2b2b")
    for x, flip in ((34, 1), (326, -1)):  # umbrella lights
        c.line(x, 420, x, 170, 4, "#2b2b2b")
        c.polygon([(x - 40 * flip, 90), (x + 30 * flip, 130), (x - 10 * flip, 200)], WHITE)
        c.line(x, 170, x - 10 * flip, 140, 3, "#2b2b2b")
        glow(c, x - 8 * flip, 140, 40, "#ffffff", 60)
        for dx in (-12, 12):
            c.line(x, 420, x + dx, 440, 3, "#2b2b2b")
    c.rect(150, 260, 60, 70, "#6d4c41")  # the stool
    c.rect(140, 254, 80, 10, "#8d6e63")
    c.rect(0, 420, W, 60, "#2b2b30")
    return c


def bg_makeover_booth():
    c = Canvas(W, H, "#fde2ef")
    for x in range(0, W, 30):
        c.rect(x, 0, 15, 300, "#fbd0e4")
    sign(c, 90, 14, 180, 40, "#f06aa8", WHITE, 3)
    c.star(76, 34, 12, 5, 5, "#ffd23f")
    c.star(284, 34, 12, 5, 5, "#ffd23f")
    # The mirror with its bulbs.
    c.rounded(20, 80, 90, 130, 12, "#e9c46a")
    c.rounded(28, 88, 74, 114, 8, "#cfe3f2")
    for y in range(90, 206, 22):
        for x in (20, 110):
            c.circle(x, y, 5, "#fff8d6")
    # The rack of looks and the curtain.
    c.line(240, 90, 350, 90, 4, "#9e9e9e")
    for i, x in enumerate(range(248, 346, 18)):
        col = ["#5a86bd", "#203a78", "#1c1c22", "#c8643b", "#b48be0", "#f2b705"][i % 6]
        c.polygon([(x, 94), (x + 14, 94), (x + 18, 190), (x - 4, 190)], col)
    c.rect(120, 70, 110, 230, "#c2185b")
    for x in range(124, 230, 14):
        c.rect(x, 70, 4, 230, "#a3154c")
    c.rect(0, 300, W, 180, "#f3c4d8")
    table(c, 10, 290, 120, "#ffffff", "#d6a4bc", 50)
    for i, x in enumerate((24, 46, 70, 96)):
        c.rounded(x, 270, 12, 20, 3, ["#f06aa8", "#9ad0ec", "#ffd23f", "#5fc9a4"][i])
    return c


def bg_graduation_field():
    c = Canvas(W, H)
    sky(c, "#7cc4f0", "#d8f0fb", 260)
    cloud(c, 60, 50, 1.0)
    cloud(c, 300, 70, 0.8)
    # Caps in the air.
    rnd = random.Random(61)
    for _ in range(10):
        x, y = rnd.uniform(20, 340), rnd.uniform(20, 130)
        a = rnd.uniform(-0.4, 0.4)
        pts = [(x + math.cos(a + k * math.pi / 2) * 14, y + math.sin(a + k * math.pi / 2) * 6) for k in range(4)]
        c.polygon(pts, "#24376b")
        c.line(x, y, x + 6, y + 14, 2, "#ffd23f")
    c.rect(0, 240, W, 240, "#7cb342")
    for y in range(250, H, 24):
        c.rect(0, y, W, 10, "#8bc34a")
    c.rect(90, 190, 180, 60, "#f4f4f4")  # the stage with its banner
    c.rect(90, 186, 180, 8, "#24376b")
    c.rect(110, 160, 140, 26, "#24376b")
    for i in range(4):
        c.rect(122 + i * 32, 168, 22, 8, "#ffd23f")
    c.rect(170, 214, 20, 36, "#8d6e63")
    for row in range(3):  # chairs
        y = 290 + row * 40
        for x in range(10 + (row % 2) * 12, W, 26):
            c.rect(x, y, 18, 4, WHITE)
            c.rect(x, y - 14, 18, 14, "#eceff1")
    crowd(c, 300, ["#24376b"], 62, n=12, size=0.7)
    return c


def bg_night_view():
    """High over Maple Cove at night: the town's lights and the lake; a roof's ledge in front."""
    c = Canvas(W, H)
    night = "#0d1633"
    sky(c, night, "#31407a", 300)
    stars(c, 80, 71, 220)
    moon(c, 290, 64, 22, night)
    water(c, 220, "#1c2a55", "#273868", 72, "#3d5290", 300)
    c.rect(0, 200, W, 24, "#0f1833")
    rnd = random.Random(73)
    x = 0
    while x < W:
        w, h = rnd.randint(14, 30), rnd.randint(14, 46)
        c.rect(x, 222 - h, w, h, "#101a38")
        for wy in range(222 - h + 4, 220, 8):
            for wx in range(x + 3, x + w - 3, 7):
                if rnd.random() < 0.5:
                    c.rect(wx, wy, 3, 4, WARM)
        x += w + rnd.randint(0, 6)
    for k in range(6):  # the lights' reflections
        xx = rnd.uniform(20, 340)
        c.rect(xx, 230, 2, 50, rgba(WARM, 110))
    c.polygon([(0, 300), (W, 280), (W, H), (0, H)], "#3a3f52")
    c.rect(0, 296, W, 14, "#5a6075")
    string_lights(c, 0, 250, W, 240, 30, ["#fff3c4", "#ffd23f", "#ffb3d6"], 12)
    return c


# Homes.
def bg_my_room():
    c = Canvas(W, H, "#e8f1ec")
    c.rect(0, 0, W, 300, "#dcebe3")
    for y in range(0, 300, 40):
        c.rect(0, y, W, 20, "#e5f2eb")
    window(c, 120, 40, 120, 110, "#ffffff", "#bfe3f5")
    c.rect(110, 36, 20, 140, "#f28ca0")
    c.rect(230, 36, 20, 140, "#f28ca0")
    tree(c, 160, 150, 18, "#7cb342")
    # Sketches pinned on the wall, a dress form, moving boxes.
    for x, y in ((20, 60), (64, 80), (24, 130), (282, 60), (316, 110)):
        c.rect(x, y, 34, 44, WHITE)
        c.polyline([(x + 17, y + 6), (x + 10, y + 20), (x + 24, y + 20), (x + 28, y + 40), (x + 6, y + 40),
                    (x + 10, y + 20)], 2, "#6b7280")
        c.circle(x + 17, y + 3, 2.5, "#e76f51")
    c.rect(300, 200, 4, 120, "#8d6e4a")
    c.ellipse(302, 190, 26, 14, "#f6e7cf")
    c.polygon([(280, 196), (324, 196), (318, 260), (286, 260)], "#f6e7cf")
    c.polygon([(286, 260), (318, 260), (330, 300), (274, 300)], "#f6e7cf")
    c.rect(0, 300, W, 180, "#c9a27a")
    planks(c, 300, H, "#c9a27a", "#b38b63", 40)
    for x, y, w, h in ((10, 250, 70, 56), (40, 210, 50, 42)):
        c.rect(x, y, w, h, "#d2a26a")
        c.rect(x, y + h / 2 - 4, w, 8, "#e8c68e")
    c.rounded(130, 260, 120, 50, 10, "#7fd6b5")
    c.rect(130, 250, 40, 20, WHITE)
    return c


def bg_ana_room():
    c = Canvas(W, H, "#fff3d6")
    for x in range(0, W, 36):
        c.rect(x, 0, 18, 300, "#ffeab8")
    # The vanity with the big mirror and the curling irons; posters and fairy lights.
    c.ellipse(180, 130, 70, 90, "#e9c46a")
    c.ellipse(180, 130, 62, 82, "#d7ecf7")
    c.polygon([(140, 70), (170, 60), (120, 180), (118, 140)], rgba(WHITE, 80))
    c.rect(90, 210, 180, 16, "#f4a3b5")
    for x in (110, 130, 150):
        c.rounded(x, 190, 10, 20, 3, ["#f06aa8", "#5fc9a4", "#9ad0ec"][x // 20 % 3])
    for x in (20, 300):
        poster(c, x, 40, 44, 60, "#f2b705" if x < 100 else "#e4572e", x)
    c.star(42, 60, 10, 4, 5, WHITE)
    string_lights(c, 0, 20, W, 20, 24, ["#ffd23f", "#ff8fb1", "#9ad0ec", "#b2f2bb"], 14)
    c.rect(0, 300, W, 180, "#e8a87c")
    c.ellipse(180, 400, 160, 60, "#f7d6e0")
    c.ellipse(180, 400, 120, 42, "#f3b7c9")
    c.rect(300, 200, 50, 110, "#ffffff")  # the closet door
    c.circle(310, 260, 3, "#e9c46a")
    return c


def bg_porch():
    c = Canvas(W, H)
    night = "#1b2447"
    sky(c, night, "#3b4a7a", 200)
    stars(c, 30, 81, 90)
    c.rect(0, 60, W, 260, "#c9d6df")  # siding
    for y in range(60, 320, 14):
        c.rect(0, y, W, 2, "#b3c2cc")
    c.polygon([(0, 40), (W, 40), (W, 70), (0, 70)], "#5d4037")
    door(c, 140, 150, 80, 170, "#5e7fa0")
    window(c, 30, 150, 70, 80, "#ffffff", "#fbe29b")
    window(c, 260, 150, 70, 80, "#ffffff", "#fbe29b")
    glow(c, 180, 120, 70, WARM, 60)
    c.rounded(170, 104, 20, 26, 6, "#fff3c4")
    c.rect(166, 100, 28, 6, INK)
    for x in (10, 340):
        c.rect(x, 70, 12, 250, WHITE)
    c.rect(0, 320, W, 160, "#8d6e63")
    planks(c, 320, 400, "#a1887f", "#8d6e63", 36, vertical=False)
    c.rect(0, 400, W, 80, "#6d4c41")
    c.rect(150, 300, 60, 22, "#c0504d")  # the welcome mat
    c.rect(40, 270, 40, 50, "#e07b39")  # a pumpkin-coloured planter with flowers
    flowers(c, 60, 262, 5, 83, ["#ff8fb1", WHITE, "#ffd23f"], 8, 14)
    return c


def bg_garage():
    c = Canvas(W, H, "#cfd6dc")
    for x in range(0, W, 60):
        c.rect(x, 0, 2, 300, "#bcc5cc")
    # Ana Inc. headquarters: the whiteboard of plans, the banner, boxes of stock.
    c.rect(70, 40, 220, 120, "#fdfdfd")
    c.rect(66, 36, 228, 4, "#90a4ae")
    c.line(90, 130, 140, 100, 4, "#2f9e44")
    c.line(140, 100, 180, 110, 4, "#2f9e44")
    c.line(180, 110, 260, 56, 4, "#2f9e44")
    c.polygon([(260, 56), (244, 58), (256, 70)], "#2f9e44")
    for x, col in ((96, "#e03131"), (200, "#1971c2")):
        c.rect(x, 60, 40, 10, col)
        c.rect(x, 76, 28, 8, col)
    c.circle(240, 120, 16, "#f2b705")
    c.rect(236, 108, 8, 24, WHITE)
    sign(c, 110, 4, 140, 28, "#f2b705", INK, 3)
    shelf(c, 0, 170, 60, 130, 91, "#90a4ae", 3)
    for x, y in ((280, 230), (300, 260), (260, 260)):
        c.rect(x, y, 50, 40, "#c8a26a")
        c.rect(x, y + 16, 50, 6, "#e0c08a")
    c.rect(0, 300, W, 180, "#8d969c")
    c.ellipse(120, 400, 60, 14, "#7d868c")
    table(c, 90, 290, 120, "#e9c46a", "#8d6e4a", 50)
    c.rect(110, 274, 20, 16, "#ffd23f")
    c.rect(150, 270, 30, 20, "#5fc9a4")
    return c


def bg_steven_living():
    c = Canvas(W, H, "#f1e4d0")
    window(c, 110, 30, 140, 140, "#ffffff", "#1c2a55")  # a big window onto the night
    rnd = random.Random(95)
    for _ in range(12):
        c.circle(rnd.uniform(114, 246), rnd.uniform(34, 166), 1.2, "#fdfbe6")
    firework(c, 150, 70, 22, "#ffd23f", seed=1)
    firework(c, 216, 110, 16, "#ff6b6b", seed=2)
    c.rect(176, 30, 8, 140, WHITE)
    c.rect(110, 96, 140, 8, WHITE)
    # Streamers, the trophy shelf, the sofa, balloons.
    for x, col in ((0, "#ffd23f"), (40, "#c0c0c0"), (300, "#ffd23f"), (330, "#c0c0c0")):
        c.polyline([(x, 0), (x + 10, 40), (x - 4, 80), (x + 8, 120)], 4, col)
    c.rect(10, 160, 80, 8, "#8d6e63")
    for x in (20, 44, 68):
        c.rect(x, 132, 10, 28, "#e9c46a")
        c.circle(x + 5, 128, 8, "#e9c46a")
    c.rect(270, 140, 70, 60, INK)
    c.rect(274, 144, 62, 52, "#2e86c1")
    c.circle(305, 170, 10, "#e07b1f")
    balloons(c, 60, 70, ["#ffd23f", "#c8323a", WHITE], 5, 96, 12)
    c.rect(0, 300, W, 180, "#a47850")
    planks(c, 300, H, "#a47850", "#8f6742", 44)
    c.rounded(20, 240, 130, 70, 16, "#c8323a")
    c.rounded(10, 230, 30, 80, 12, "#a8282f")
    bunting(c, 0, 6, W, 6, ["#ffd23f", "#c0c0c0", "#c8323a"], 12, 16)
    return c


def bg_snowy_deck():
    c = Canvas(W, H)
    night = "#131c3d"
    sky(c, night, "#34437a", 300)
    stars(c, 50, 101, 200)
    for x in range(-10, W, 50):
        pine(c, x, 240, 110, "#1e3a34")
        c.polygon([(x, 130), (x + 14, 168), (x - 14, 168)], "#e8eef7")
    c.rect(0, 230, W, 30, "#e8eef7")
    c.rect(0, 0, 80, 300, "#8d6e63")  # the house's back wall and its lit door
    door(c, 12, 130, 56, 160, "#a1887f")
    c.rect(22, 144, 36, 50, "#fbe29b")
    glow(c, 40, 200, 80, WARM, 40)
    string_lights(c, 80, 60, W, 40, 30, ["#ffd23f", "#ff6b6b", "#69db7c", "#74c0fc"], 12)
    railing(c, 250, "#6d4c41", 24, 50)
    c.rect(0, 246, W, 8, "#f4f8ff")
    c.rect(0, 300, W, 180, "#8d6e63")
    planks(c, 300, H, "#8d6e63", "#795548", 30, vertical=False)
    rnd = random.Random(102)
    for _ in range(50):
        c.circle(rnd.uniform(0, W), rnd.uniform(0, 470), rnd.uniform(1, 2.5), rgba(WHITE, 200))
    return c


def bg_pool():
    c = Canvas(W, H)
    sky(c, "#6ec6f5", "#c8ecfb", 200)
    sun(c, 300, 50, 22, "#fff3b0", "#ffe066")
    c.rect(0, 120, W, 90, "#f4e1c1")  # the house behind
    c.polygon([(0, 120), (W, 120), (W, 100), (0, 100)], "#c0504d")
    for x in (30, 250):
        window(c, x, 140, 60, 46, WHITE, "#a9d4ee")
    c.rect(150, 140, 60, 70, "#a9d4ee")
    c.rect(0, 200, W, 40, "#f2e6d8")
    for x in range(0, W, 30):
        c.rect(x, 200, 28, 40, "#efe2d2")
    c.rect(0, 240, W, 240, "#29b6f6")
    water(c, 240, "#4fc3f7", "#0288d1", 111, "#b3e5fc")
    c.rect(0, 236, W, 8, WHITE)
    c.ring(300, 300, 26, 12, "#ff6b6b")  # a float, a ladder, a ball
    c.arc(300, 300, 26, 26, 0, 90, 12, WHITE)
    c.arc(300, 300, 26, 26, 180, 270, 12, WHITE)
    for x in (40, 60):
        c.arc(x, 244, 8, 30, 180, 360, 4, "#cfd8dc")
    c.circle(90, 200, 14, "#ffd23f")
    c.circle(86, 196, 5, WHITE)
    c.polygon([(20, 186), (76, 186), (70, 196), (26, 196)], "#c8323a")  # an umbrella
    c.rect(46, 120, 4, 70, "#8d6e4a")
    c.polygon([(0, 130), (96, 130), (48, 100)], "#c8323a")
    c.polygon([(24, 130), (72, 130), (48, 100)], WHITE)
    return c


def bg_dock():
    c = Canvas(W, H)
    sky(c, "#2b2f6b", "#f59e7a", 240)
    stars(c, 25, 121, 110)
    c.circle(80, 236, 28, rgba("#ffd0a8", 200))
    for x in range(-20, W, 36):
        pine(c, x, 240, 60 + (x * 7) % 30, "#1f2f3a")
    water(c, 240, "#6a5a8c", "#243060", 122, "#f5b38a")
    # The dock runs out into the lake, lanterns on its posts.
    c.polygon([(120, 480), (240, 480), (206, 250), (154, 250)], "#8d6e4a")
    for y in range(260, 480, 18):
        t = (y - 250) / 230
        c.rect(154 - 34 * t, y, 52 + 68 * t, 2, "#6d4c41")
    for t in (0.15, 0.55, 1.0):
        y = 250 + 230 * t
        for side in (-1, 1):
            x = 180 + side * (26 + 34 * t)
            c.rect(x - 3, y - 60 * t - 20, 6, 60 * t + 20, "#5d4037")
            glow(c, x, y - 60 * t - 26, 18 + 10 * t, WARM, 70)
            c.circle(x, y - 60 * t - 26, 4 + 2 * t, "#fff3c4")
    c.polygon([(270, 300), (340, 300), (330, 318), (280, 318)], "#c8323a")  # a canoe
    return c


def bg_lake_road():
    c = Canvas(W, H, "#3b5f4a")
    sky(c, "#f7b77b", "#fde6c8", 220)
    sun(c, 70, 190, 24, "#ffe8a3", "#ffd08a")
    for x in range(-10, W, 26):
        pine(c, x, 230, 50 + (x * 13) % 30, "#3b5f4a")
    water(c, 230, "#9fc6d9", "#5d8fb0", 131, "#d2e7f0", 300)
    c.rect(0, 300, W, 180, "#7d9c5a")
    c.polygon([(140, 300), (220, 300), (330, 480), (30, 480)], "#6b6f78")
    c.polygon([(176, 300), (184, 300), (186, 330), (174, 330)], "#f4f4f4")
    for y0 in (350, 410):
        c.polygon([(170, y0), (190, y0), (193, y0 + 30), (167, y0 + 30)], "#f4f4f4")
    # The sign into town.
    c.rect(276, 220, 6, 90, "#5d4037")
    c.rect(330, 220, 6, 90, "#5d4037")
    c.rounded(266, 200, 80, 44, 6, "#2f6e3b")
    c.rounded(270, 204, 72, 36, 4, "#3f8f4f")
    c.rect(278, 214, 56, 6, WHITE)
    c.rect(286, 226, 40, 5, "#ffd23f")
    c.polygon([(292, 212), (300, 196), (308, 212)], "#d9480f")  # a maple leaf on top
    c.rect(0, 296, W, 6, "#b0bec5")
    for x in range(0, W, 30):
        c.rect(x, 280, 4, 20, "#b0bec5")
    return c


def bg_lighthouse():
    c = Canvas(W, H)
    night = "#0b1430"
    sky(c, night, "#2a3a6e", 330)
    stars(c, 90, 141, 300)
    rnd = random.Random(142)
    for _ in range(4):  # meteors
        x, y = rnd.uniform(20, 200), rnd.uniform(20, 120)
        c.line(x, y, x + 40, y + 18, 2, rgba("#fffbe6", 200))
        c.circle(x + 40, y + 18, 2.5, WHITE)
    c.polygon([(250, 80), (W, 40), (W, 120)], rgba("#fff6b0", 60))
    c.polygon([(250, 80), (0, 20), (0, 110)], rgba("#fff6b0", 40))
    c.polygon([(220, 330), (280, 330), (268, 110), (232, 110)], WHITE)
    for y in (150, 210, 270):
        c.polygon([(226 - (y - 110) * 0.05, y), (274 + (y - 110) * 0.05, y), (276 + (y - 110) * 0.06, y + 26),
                   (224 - (y - 110) * 0.06, y + 26)], "#d33a3a")
    c.rect(224, 92, 52, 20, INK)
    c.rect(230, 70, 40, 24, "#fff3b0")
    glow(c, 250, 80, 40, "#fff6b0", 70)
    c.polygon([(226, 70), (274, 70), (250, 50)], "#d33a3a")
    c.rect(216, 108, 68, 4, INK)
    c.rect(242, 290, 16, 40, "#5d4037")
    water(c, 330, "#1a2550", "#0d1633", 143, "#3d5290")
    c.polygon([(150, 340), (W, 320), (W, 380), (120, 370)], "#3a3f52")
    c.polygon([(0, 380), (90, 360), (140, 400), (0, 420)], "#2b2f3e")
    return c


def bg_beach():
    """Maple Cove's lake beach on a summer night."""
    c = Canvas(W, H)
    night = "#15204a"
    sky(c, night, "#4a4f8a", 250)
    stars(c, 60, 151, 200)
    moon(c, 80, 70, 20, night)
    water(c, 250, "#323c78", "#1c2556", 152, "#6d79c0", 330)
    c.rect(0, 240, W, 14, "#23305e")
    for x in range(0, W, 40):
        pine(c, x + 10, 252, 30, "#141c3a")
    c.rect(60, 254, 6, 70, rgba("#f7e7a1", 90))
    dune_floor(c, 330, "#d8c39a", "#b9a57c")
    rnd = random.Random(153)
    for _ in range(6):  # paper lanterns floating up
        x, y = rnd.uniform(120, 340), rnd.uniform(40, 200)
        glow(c, x, y, 16, "#ffb347", 80)
        c.rounded(x - 6, y - 8, 12, 16, 4, "#ffcf7a")
    for x in (20, 320):
        c.rect(x, 300, 4, 40, "#8d6e4a")
        c.polygon([(x - 30, 300), (x + 34, 300), (x + 2, 280)], "#5fc9a4")
    return c


def bg_bonfire():
    c = Canvas(W, H)
    night = "#140f2e"
    sky(c, night, "#3b2a54", 280)
    stars(c, 50, 161, 200)
    for x in range(-10, W, 34):
        pine(c, x, 290, 80 + (x * 11) % 40, "#120c22")
    c.rect(0, 280, W, 200, "#4a3a2a")
    glow(c, 180, 330, 200, "#ff922b", 40)
    fire(c, 180, 350, 1.3)
    rnd = random.Random(162)
    for _ in range(24):  # sparks
        x, y = 180 + rnd.uniform(-70, 70), rnd.uniform(120, 300)
        c.circle(x, y, rnd.uniform(1, 2.5), rnd.choice(["#ffd43b", "#ff922b", "#fff3bf"]))
    people(c, (24, 62, 100, 260, 298, 336), 330, ["#c8323a", "#24376b", "#f2b705", "#5e9440"], 163, 0.7)
    for x, flip in ((50, 1), (310, -1)):  # logs to sit on
        c.rounded(x - 50, 352, 100, 18, 8, "#6d4c41")
        c.circle(x + 50 * flip, 361, 9, "#a1887f")
    return c


# Town.
def booth(c, x, y, w, awning, stripe, counter="#f4e1c1"):
    c.rect(x, y + 30, w, 70, counter)
    for k in range(0, w, 16):
        c.polygon([(x + k, y), (x + k + 16, y), (x + k + 16, y + 26), (x + k + 8, y + 34), (x + k, y + 26)],
                  awning if (k // 16) % 2 == 0 else stripe)
    c.rect(x, y + 60, w, 8, shade(counter, 0.85))


def bg_boardwalk():
    c = Canvas(W, H)
    sky(c, "#ff9a76", "#ffd6a5", 230)
    sun(c, 60, 200, 26, "#fff0b3", "#ffc078")
    water(c, 220, "#6fa3c7", "#3f6f99", 171, "#ffd6a5", 260)
    # The Ferris wheel far off, booths and bunting on the boards.
    cx, cy, r = 300, 120, 70
    c.ring(cx, cy, r, 4, "#f4f4f4")
    for k in range(8):
        t = math.radians(k * 45)
        c.line(cx, cy, cx + math.cos(t) * r, cy + math.sin(t) * r, 2, "#f4f4f4")
        c.rect(cx + math.cos(t) * r - 6, cy + math.sin(t) * r, 12, 10, ["#c8323a", "#f2b705", "#2f58b0"][k % 3])
    c.line(cx - 30, 230, cx, cy, 4, "#f4f4f4")
    c.line(cx + 30, 230, cx, cy, 4, "#f4f4f4")
    booth(c, 10, 160, 96, "#f2b705", WHITE)
    sign(c, 20, 140, 76, 18, "#f2b705", INK, 2)
    for x in (30, 60, 86):  # lemonade
        c.rounded(x, 176, 12, 18, 3, "#fff176")
    bucket(c, 150, 230, "#3f8f4f", 172, ["#e0607e", "#ffd23f", WHITE])  # Pedro's cart
    bucket(c, 196, 230, "#3f8f4f", 173, ["#f28ca0", "#e76f51"])
    c.rect(128, 250, 96, 20, "#5e9440")
    c.circle(140, 274, 8, INK)
    c.circle(212, 274, 8, INK)
    bunting(c, 0, 110, 220, 120, ["#c8323a", "#f2b705", "#2f58b0", WHITE], 10)
    c.rect(0, 260, W, 220, "#c9a27a")
    planks(c, 260, H, "#c9a27a", "#b38b63", 20, vertical=False)
    for x in (20, 340):
        lamp_post(c, x, 300, 140)
    return c


def bg_ferris_wheel():
    """Near the top of the wheel at dusk, the festival's lights below."""
    c = Canvas(W, H)
    sky(c, "#22205a", "#e8789a", 340)
    stars(c, 30, 181, 120)
    c.rect(0, 300, W, 180, "#1d1b3a")
    rnd = random.Random(182)
    for _ in range(90):
        c.circle(rnd.uniform(0, W), rnd.uniform(310, 470), rnd.uniform(1, 2.5),
                 rnd.choice([WARM, "#ff8fb1", "#74c0fc", "#ffd43b"]))
    cx, cy, r = 180, 250, 210
    c.ring(cx, cy, r, 6, "#e9ecef")
    c.ring(cx, cy, r - 30, 3, "#ced4da")
    for k in range(12):
        t = math.radians(k * 30)
        c.line(cx, cy, cx + math.cos(t) * r, cy + math.sin(t) * r, 3, "#ced4da")
    for k in range(24):
        t = math.radians(k * 15)
        c.circle(cx + math.cos(t) * r, cy + math.sin(t) * r, 4, ["#ffd43b", "#ff8fb1", "#74c0fc"][k % 3])
    c.circle(cx, cy, 16, "#e9ecef")
    for ang in (250, 290):  # gondolas at the top
        t = math.radians(ang)
        x, y = cx + math.cos(t) * r, cy + math.sin(t) * r
        c.line(x, y, x, y + 16, 3, "#adb5bd")
        c.rounded(x - 22, y + 14, 44, 30, 8, "#d33a3a" if ang == 250 else "#2f58b0")
        c.rect(x - 16, y + 18, 32, 12, "#ffe8cc")
    # The gondola we sit in: its bar and roof frame the picture.
    c.rect(0, 0, W, 22, "#c92a2a")
    c.rect(0, 22, 14, 300, "#c92a2a")
    c.rect(346, 22, 14, 300, "#c92a2a")
    c.rect(0, 318, W, 14, "#c92a2a")
    c.rect(0, 332, W, 148, "#a61e1e")
    return c


def bg_council_tent():
    c = Canvas(W, H)
    sky(c, "#546e8a", "#9fb3c8", 260)
    for x, y, s in ((60, 60, 1.3), (220, 40, 1.6), (320, 90, 1.0)):
        cloud(c, x, y, s, "#c9d3dd")
    rnd = random.Random(191)
    for _ in range(40):  # wind-driven rain
        x, y = rnd.uniform(0, W), rnd.uniform(0, 300)
        c.line(x, y, x - 8, y + 16, 1.5, rgba("#e3f2fd", 160))
    # The blown-down tent, its banner and the raffle prizes.
    c.rect(0, 250, W, 230, "#7aa35a")
    c.polygon([(40, 260), (200, 180), (330, 250), (300, 300), (60, 300)], "#2f58b0")
    c.polygon([(200, 180), (330, 250), (300, 300)], "#24376b")
    c.line(60, 300, 30, 200, 5, "#9e9e9e")
    c.line(300, 300, 340, 220, 5, "#9e9e9e")
    for k in range(0, 260, 26):
        c.polygon([(60 + k, 270), (80 + k, 268), (76 + k, 284)], WHITE if (k // 26) % 2 else "#2f58b0")
    c.polygon([(10, 120), (120, 100), (110, 130), (20, 150)], WHITE)
    for x in (30, 60, 86):
        c.rect(x, 122, 18, 6, "#2f58b0")
    balloons(c, 290, 60, ["#f2b705", "#d33a3a", WHITE], 3, 192, 11)
    for x, col in ((40, "#f06aa8"), (290, "#f2b705"), (320, "#5fc9a4")):
        c.rect(x, 320, 30, 24, col)
        c.rect(x + 12, 320, 6, 24, WHITE)
    return c


def bg_festival_stage():
    c = Canvas(W, H)
    night = "#120f2a"
    sky(c, night, "#2e2454", H)
    stars(c, 40, 201, 120)
    c.rect(20, 60, 320, 220, "#0d0b1e")  # the stage under its roof
    c.polygon([(10, 60), (350, 60), (320, 30), (40, 30)], "#3b2a54")
    for x, col in ((60, "#ff6b6b"), (180, "#ffd43b"), (300, "#74c0fc")):
        c.polygon([(x - 6, 64), (x + 6, 64), (x + 60, 280), (x - 60, 280)], rgba(col, 50))
        c.circle(x, 66, 7, col)
    c.rect(20, 240, 320, 40, "#3b3048")
    sign(c, 110, 78, 140, 26, "#5e9440", WHITE, 2)  # Low Tide
    for x in (60, 300):  # speakers and the drum kit
        c.rect(x - 24, 180, 48, 60, "#1c1c22")
        c.circle(x, 200, 12, "#3a3a44")
        c.circle(x, 226, 8, "#3a3a44")
    c.circle(180, 226, 16, "#c8323a")
    c.circle(180, 226, 10, WHITE)
    c.ellipse(150, 206, 14, 4, "#e9c46a")
    c.ellipse(212, 206, 14, 4, "#e9c46a")
    c.line(110, 180, 110, 240, 2, "#adb5bd")
    c.circle(110, 176, 5, "#adb5bd")
    c.rect(0, 280, W, 200, "#16122a")
    crowd(c, 320, ["#3b3048", "#4a3a5f", "#2a2340"], 202, n=12, size=0.9)
    rnd = random.Random(203)
    for _ in range(10):  # phone lights in the crowd
        c.rect(rnd.uniform(10, 350), rnd.uniform(270, 300), 4, 7, "#e7f5ff")
    return c


def bg_town_square():
    c = Canvas(W, H)
    sky(c, "#8fd0f5", "#e1f4fb", 240)
    cloud(c, 260, 40, 1.0)
    shops = [("#e57373", "#fff3e0"), ("#64b5f6", "#fff3e0"), ("#ffd54f", "#5d4037"), ("#81c784", "#fff3e0"),
             ("#ba68c8", "#fff3e0")]
    for i, (wall, trim) in enumerate(shops):
        x = i * 72
        h = 130 + (i % 2) * 24
        c.rect(x, 250 - h, 72, h, wall)
        c.rect(x, 250 - h, 72, 10, shade(wall, 0.8))
        for k in range(2):
            window(c, x + 12 + k * 30, 260 - h, 18, 24, trim, "#bfe3f5", cross=False)
        c.rect(x + 8, 190, 56, 40, "#bfe3f5")
        for k in range(0, 72, 12):
            c.polygon([(x + k, 176), (x + k + 12, 176), (x + k + 6, 188)], trim if k // 12 % 2 else shade(wall, 0.8))
    # The bandstand in the middle, flags on the lamp posts, market stalls.
    c.rect(0, 250, W, 230, "#d6cab8")
    for y in range(260, H, 24):
        for x in range((y // 24 % 2) * 24, W, 48):
            c.rect(x, y, 46, 22, "#c7bba8")
    c.polygon([(110, 150), (250, 150), (180, 110)], "#c8323a")
    c.rect(120, 150, 120, 8, WHITE)
    for x in (124, 168, 192, 232):
        c.rect(x, 158, 6, 80, WHITE)
    c.rect(112, 236, 136, 16, "#eeeeee")
    for x in (20, 340):
        lamp_post(c, x, 300, 150)
        c.rect(x + 2, 170, 30 if x < 100 else -30, 18, "#2f58b0")
        c.rect(x + 2, 176, 30 if x < 100 else -30, 5, WHITE)
    booth(c, 260, 240, 80, "#c8323a", WHITE)
    string_lights(c, 0, 100, W, 100, 40, ["#ffd43b", "#ff6b6b", "#74c0fc"], 14)
    return c


def bg_flower_shop():
    c = Canvas(W, H, "#f1efe4")
    for x in range(0, W, 24):
        c.rect(x, 0, 12, 300, "#ebe8da")
    # The shop window with its painted name, shelves of plants, buckets of flowers.
    c.rect(90, 20, 180, 120, "#3f8f4f")
    c.rect(98, 28, 164, 104, "#d6eef5")
    sign(c, 110, 40, 140, 22, WHITE, "#3f8f4f", 3)
    flowers(c, 180, 100, 7, 211, ["#e0607e", "#ffd23f", WHITE], 9, 50)
    for y in (60, 140):
        for side in (0, 1):
            x0 = 0 if side == 0 else 280
            c.rect(x0, y + 40, 80, 6, "#8d6e4a")
            for k in range(3):
                x = x0 + 14 + k * 26
                c.polygon([(x - 9, y + 24), (x + 9, y + 24), (x + 7, y + 40), (x - 7, y + 40)], "#d9804a")
                c.circle(x, y + 18, 11, ["#5e9440", "#7cb342", "#43a047"][k])
    c.rect(0, 300, W, 180, "#a98467")
    checker(c, 300, "#b89474", "#a07d5d", 40)
    blooms = [["#e0607e", "#f28ca0"], ["#ffd23f", "#ffa94d"], [WHITE, "#ffe3e3"], ["#b197fc", "#e599f7"],
              ["#ff6b6b", "#ff8787"]]
    for i, x in enumerate((30, 80, 280, 330)):
        bucket(c, x, 290, ["#adb5bd", "#74c0fc", "#adb5bd", "#ffd8a8"][i], 212 + i, blooms[i])
    table(c, 110, 270, 140, "#6d4c41", "#4e342e", 60)  # the counter
    c.rect(110, 278, 140, 60, "#8d6e4a")
    c.rect(120, 250, 30, 20, "#e9ecef")  # till and ribbon
    c.circle(220, 262, 10, "#e0607e")
    c.circle(220, 262, 4, "#f1efe4")
    return c


def bg_campsite():
    c = Canvas(W, H)
    night = "#0f1a2e"
    sky(c, night, "#2c4060", 280)
    stars(c, 90, 221, 240)
    moon(c, 60, 60, 18, night)
    for x in range(-10, W, 30):
        pine(c, x, 280, 90 + (x * 17) % 60, "#142a24")
    c.rect(0, 270, W, 210, "#2f3e2c")
    c.polygon([(230, 300), (300, 200), (370, 300)], "#e8590c")  # tents
    c.polygon([(300, 200), (300, 300), (282, 300)], "#c24d0a")
    glow(c, 300, 270, 40, WARM, 60)
    c.polygon([(-10, 300), (50, 210), (110, 300)], "#2f9e44")
    c.polygon([(50, 210), (50, 300), (36, 300)], "#237a35")
    glow(c, 180, 340, 150, "#ff922b", 45)
    fire(c, 180, 352, 0.9)
    c.line(150, 300, 198, 330, 2, "#a1887f")  # a marshmallow stick
    c.circle(200, 331, 5, WHITE)
    return c


def bg_cannery():
    c = Canvas(W, H, "#1f1a24")
    sky(c, "#16121c", "#2e2433", H)
    for x in range(0, W, 30):  # brick walls
        for y in range(0, 300, 16):
            c.rect(x + (y // 16 % 2) * 15, y, 28, 14, "#3a2a2e")
    c.rect(100, 30, 160, 100, "#141018")  # a broken window with the moon
    c.rect(108, 38, 144, 84, "#2b3a5c")
    c.circle(200, 70, 16, "#e9e2b8")
    c.polygon([(108, 38), (160, 38), (120, 80)], "#141018")
    for x in (150, 200):
        c.rect(x, 38, 4, 84, "#141018")
    # Cobwebs, pumpkins, old cans, the red and the black doors.
    for cx, cy, flip in ((0, 0, 1), (W, 0, -1)):
        for r in (30, 50, 70):
            c.arc(cx, cy, r, r, 0 if flip > 0 else 90, 90 if flip > 0 else 180, 1.5, "#b0a8b9")
        for a in (10, 40, 70):
            t = math.radians(a if flip > 0 else 180 - a)
            c.line(cx, cy, cx + math.cos(t) * 76, cy + math.sin(t) * 76, 1.5, "#b0a8b9")
    door(c, 20, 160, 60, 140, "#a61e1e")
    door(c, 280, 160, 60, 140, "#161218")
    for x in (110, 250):
        c.ellipse(x, 300, 22, 18, "#e8590c")
        c.rect(x - 2, 278, 4, 8, "#2f9e44")
        c.polygon([(x - 10, 296), (x - 4, 290), (x - 2, 298)], "#ffd43b")
        c.polygon([(x + 10, 296), (x + 4, 290), (x + 2, 298)], "#ffd43b")
        glow(c, x, 296, 30, "#ff922b", 40)
    for x in range(150, 220, 16):
        c.rect(x, 262, 12, 18, "#8d8d99")
        c.rect(x, 266, 12, 4, "#c92a2a")
    c.rect(0, 300, W, 180, "#2a2228")
    rnd = random.Random(231)
    for _ in range(6):
        x = rnd.uniform(0, W)
        c.ellipse(x, rnd.uniform(320, 460), rnd.uniform(20, 50), 6, rgba("#b0a8b9", 40))
    return c


def bg_winter_park():
    """A park by the frozen pond: skaters' ice, and the gazebo strung with lights."""
    c = Canvas(W, H)
    sky(c, "#9fb7d4", "#e7eef7", 240)
    rnd = random.Random(241)
    for x in range(-10, W, 34):
        pine(c, x, 240, 70 + (x * 7) % 30, "#2d5a4a")
        c.polygon([(x, 240 - 70 - (x * 7) % 30 + 10), (x + 10, 200), (x - 10, 200)], WHITE)
    c.polygon([(210, 150), (350, 150), (280, 100)], "#f4f8ff")  # the gazebo
    c.polygon([(216, 150), (344, 150), (280, 108)], "#7a4a3a")
    c.polygon([(216, 150), (344, 150), (280, 114)], "#f4f8ff")
    for x in (222, 260, 300, 338):
        c.rect(x - 3, 150, 6, 80, WHITE)
    c.rect(212, 226, 136, 10, WHITE)
    string_lights(c, 210, 150, 350, 150, 16, ["#ffd43b", "#fff3bf"], 8, 3)
    string_lights(c, 280, 104, 210, 150, 6, ["#ffd43b"], 5, 3)
    string_lights(c, 280, 104, 350, 150, 6, ["#ffd43b"], 5, 3)
    c.rect(0, 236, W, 244, "#eef3fa")
    c.ellipse(150, 350, 190, 80, "#bfe3f5")  # the pond's ice
    c.ellipse(150, 350, 180, 72, "#d6eef9")
    for k in range(6):
        x, y = rnd.uniform(40, 260), rnd.uniform(300, 400)
        c.arc(x, y, 30, 8, 200, 340, 2, "#a5d8f0")
    for _ in range(60):
        c.circle(rnd.uniform(0, W), rnd.uniform(0, 470), rnd.uniform(1, 2.5), rgba(WHITE, 220))
    c.rect(20, 250, 4, 60, "#6d4c41")
    c.rounded(4, 240, 36, 16, 4, "#3f8f4f")
    return c


def bg_arena():
    c = Canvas(W, H, "#1d2233")
    for row in range(7):  # the stands, packed
        y = 20 + row * 34
        crowd(c, y + 24, ["#c8323a", "#f4efe6", "#24376b", "#5e9440", "#f2b705"], 250 + row, n=18, size=0.5)
    c.rect(120, 10, 120, 70, "#111111")  # the hanging scoreboard
    c.rect(126, 16, 52, 30, "#222222")
    c.rect(182, 16, 52, 30, "#222222")
    for x in (134, 190):
        c.rect(x, 22, 10, 18, "#ff5252")
        c.rect(x + 18, 22, 10, 18, "#ff5252")
    c.rect(150, 52, 60, 16, "#ffd23f")
    c.rect(176, 80, 8, 20, "#333333")
    for x in (20, 320):
        glow(c, x, 20, 60, "#fffbe6", 50)
    c.rect(0, 270, W, 210, "#d9a866")
    for y in range(280, H, 22):
        c.rect(0, y, W, 2, "#c99856")
    c.line(0, 280, W, 280, 4, WHITE)
    c.ring(180, 400, 50, 4, WHITE)
    c.rect(0, 262, W, 10, "#24376b")
    for x in range(10, W, 60):
        c.rect(x, 264, 30, 6, WHITE)
    c.rect(300, 190, 60, 80, "#24376b")  # the merch stand at the side
    c.rect(300, 186, 60, 8, "#f2b705")
    for i, x in enumerate((306, 326, 346)):
        c.polygon([(x - 6, 200), (x + 6, 200), (x + 8, 230), (x - 8, 230)], ["#c8323a", "#f4efe6", "#f2b705"][i])
    return c


def bg_roller_rink():
    c = Canvas(W, H, "#1a1033")
    sky(c, "#140b2a", "#321c5a", 300)
    c.circle(180, 60, 30, "#c9d3e0")  # the disco ball and its spots
    for y in range(36, 86, 8):
        c.rect(150, y, 60, 2, "#9aa7b8")
    c.line(180, 0, 180, 30, 2, "#c9d3e0")
    rnd = random.Random(261)
    for _ in range(40):
        c.circle(rnd.uniform(0, W), rnd.uniform(0, 300), rnd.uniform(1.5, 3.5),
                 rgba(rnd.choice(["#ffffff", "#ff8fb1", "#74c0fc", "#ffe066"]), 200))
    # Neon on the walls: a star, the rink's name, a skate.
    c.ring(50, 110, 26, 4, "#ff4fa3")
    c.star(50, 110, 16, 7, 5, "#ff4fa3")
    for x0, col in ((100, "#4fd1ff"), (200, "#ff4fa3")):
        c.rounded(x0, 118, 70, 10, 5, col)
    c.rounded(290, 90, 50, 30, 10, "#ffe066")
    c.rect(294, 120, 42, 6, "#ffe066")
    for x in (298, 330):
        c.ring(x, 132, 6, 3, "#ffe066")
    c.rect(0, 230, W, 20, "#ff4fa3")
    c.rect(0, 250, W, 230, "#8a5a3c")
    for y in range(260, H, 20):
        c.rect(0, y, W, 2, "#7a4c30")
    c.ellipse(180, 380, 150, 60, rgba("#ffe066", 40))
    c.ellipse(180, 380, 110, 40, rgba("#74c0fc", 30))
    c.rect(0, 240, W, 12, "#f4f4f4")
    for x in range(0, W, 36):
        c.rect(x, 232, 6, 20, "#f4f4f4")
    return c


def bg_dress_shop():
    c = Canvas(W, H, "#fbd7e4")
    for x in range(0, W, 40):
        c.rect(x, 0, 3, 300, "#f6c3d5")
    for x in (20, 280):  # gold mirrors
        c.ellipse(x + 30, 120, 38, 70, "#d4a531")
        c.ellipse(x + 30, 120, 32, 64, "#e3f0f8")
        c.line(x + 14, 80, x + 26, 60, 3, rgba(WHITE, 180))
    # Mannequins in gowns, the fitting curtain, a velvet chair.
    for x, col in ((130, "#b48be0"), (230, "#9ab7d3")):
        c.rect(x - 2, 60, 4, 30, "#8d6e4a")
        c.ellipse(x, 92, 22, 12, "#f6e7cf")
        c.polygon([(x - 20, 96), (x + 20, 96), (x + 14, 150), (x - 14, 150)], col)
        c.polygon([(x - 14, 150), (x + 14, 150), (x + 40, 250), (x - 40, 250)], col)
        c.rect(x - 16, 146, 32, 6, shade(col, 0.8))
        c.rect(x - 2, 250, 4, 40, "#8d6e4a")
        c.rect(x - 20, 288, 40, 6, "#8d6e4a")
    c.rect(160, 0, 40, 300, "#c2185b")
    for x in range(162, 200, 10):
        c.rect(x, 0, 3, 300, "#a3154c")
    c.rect(0, 300, W, 180, "#e8b7c8")
    c.ellipse(180, 400, 170, 50, "#f3cad8")
    c.rounded(290, 260, 60, 50, 14, "#8e44ad")
    c.rect(296, 300, 6, 20, "#d4a531")
    c.rect(338, 300, 6, 20, "#d4a531")
    c.rect(40, 264, 30, 10, "#f2b705")  # the price tag
    c.line(55, 250, 55, 264, 1, INK)
    return c


# Rides.
def bg_car():
    """From the back seat: two front seats, the dashboard, the road ahead."""
    c = Canvas(W, H, "#2b2b30")
    sky(c, "#f7b77b", "#fde6c8", 200)
    for x in range(-10, W, 30):
        tree(c, x, 200, 14, "#5e8c4a")
    c.rect(0, 190, W, 80, "#7d9c5a")
    c.polygon([(150, 190), (210, 190), (330, 300), (30, 300)], "#6b6f78")
    c.polygon([(178, 196), (182, 196), (186, 230), (174, 230)], "#f4f4f4")
    # The windscreen's frame, the mirror with a lantern on a string, the dash.
    c.polygon([(0, 0), (40, 0), (20, 300), (0, 300)], "#3b3f4a")
    c.polygon([(W, 0), (320, 0), (340, 300), (W, 300)], "#3b3f4a")
    c.rect(0, 0, W, 24, "#3b3f4a")
    c.rect(150, 24, 60, 18, "#2b2b30")
    c.line(180, 42, 180, 70, 1.5, "#adb5bd")
    c.rounded(172, 70, 16, 20, 4, "#ffcf7a")
    c.rect(0, 270, W, 60, "#2b2b30")
    c.circle(90, 300, 40, "#1c1c22")
    c.ring(90, 300, 40, 8, "#3b3f4a")
    c.rect(150, 284, 60, 18, "#1c1c22")
    c.rect(156, 288, 20, 10, "#74c0fc")
    for x in (20, 250):  # the front seats' backs
        c.rounded(x, 300, 110, 180, 30, "#c8323a")
        c.rounded(x + 20, 280, 70, 40, 14, "#a8282f")
    return c


def bg_van():
    """Inside a long ride at night: windows down both sides, fairy lights along the roof."""
    c = Canvas(W, H, "#2a2340")
    c.polygon([(0, 0), (W, 0), (250, 140), (110, 140)], "#3a3050")
    c.polygon([(0, H), (W, H), (250, 300), (110, 300)], "#1f1a30")
    c.polygon([(0, 0), (110, 140), (110, 300), (0, H)], "#332a4a")
    c.polygon([(W, 0), (250, 140), (250, 300), (W, H)], "#332a4a")
    c.rect(110, 140, 140, 160, "#0f1430")  # the rear window, the road behind
    rnd = random.Random(281)
    for _ in range(20):
        c.circle(rnd.uniform(114, 246), rnd.uniform(144, 230), 1.2, "#fdfbe6")
    c.rect(110, 250, 140, 50, "#23283f")
    for x in (150, 210):
        c.circle(x, 266, 4, "#ff6b6b")
    for side in (0, 1):  # side windows with the town's lights going by
        for k in range(2):
            x0 = 10 + k * 50 if side == 0 else 300 - k * 50
            c.polygon([(x0, 90 + k * 20), (x0 + 40, 110 + k * 20), (x0 + 40, 200 - k * 10), (x0, 220 - k * 10)]
                      if side == 0 else
                      [(x0 + 40, 90 + k * 20), (x0, 110 + k * 20), (x0, 200 - k * 10), (x0 + 40, 220 - k * 10)],
                      "#1a2250")
            c.circle(x0 + 20, 150, 4, WARM)
    for row in range(2):
        string_lights(c, 0, 10 + row * 30, W, 10 + row * 30, 60 + row * 30,
                      ["#ffd43b", "#ff8fb1", "#b2f2bb", "#a5d8ff"], 16, 3)
    for x, flip in ((0, 1), (250, -1)):  # bench seats along the sides
        c.polygon([(x + (0 if flip > 0 else 110), 320), (x + (110 if flip > 0 else 0), 300),
                   (x + (110 if flip > 0 else 0), 360), (x + (0 if flip > 0 else 110), 420)], "#5e9440")
    return c


def bg_prom():
    """The pavilion's ballroom on prom night: the PROM arch, balloons, the dance floor."""
    c = Canvas(W, H, "#1f1440")
    sky(c, "#1a1036", "#3c2470", 300)
    for x, col in ((60, "#ff8fb1"), (180, "#b197fc"), (300, "#74c0fc")):
        c.polygon([(x, 0), (x - 50, 300), (x + 50, 300)], rgba(col, 40))
    c.arc(180, 230, 120, 170, 180, 360, 22, "#b197fc")  # the balloon arch
    rnd = random.Random(291)
    for k in range(26):
        t = math.radians(180 + k * 180 / 25)
        x, y = 180 + math.cos(t) * 120, 230 + math.sin(t) * 170
        c.circle(x + rnd.uniform(-4, 4), y, 13, ["#ff8fb1", WHITE, "#b197fc", "#ffd43b"][k % 4])
    sign(c, 120, 30, 120, 34, "#ffd43b", "#1f1440", 4)  # PROM
    c.rect(150, 140, 60, 8, "#ffd43b")  # the stage with two crowns waiting
    for x in (166, 194):
        c.polygon([(x - 9, 140), (x - 9, 128), (x - 4, 134), (x, 124), (x + 4, 134), (x + 9, 128), (x + 9, 140)],
                  "#ffd43b")
    for _ in range(40):
        c.star(rnd.uniform(0, W), rnd.uniform(0, 280), 3, 1, 4, rgba("#fff3bf", 200))
    c.rect(0, 300, W, 180, "#2a1c52")
    checker(c, 300, "#3c2a70", "#2a1c52", 36)
    c.rect(130, 300, 100, 180, "#c92a2a")  # the red carpet
    c.rect(126, 300, 4, 180, "#ffd43b")
    c.rect(230, 300, 4, 180, "#ffd43b")
    return c


def bg_terrace():
    c = Canvas(W, H, "#f4efe6")
    night = "#111a3d"
    sky(c, night, "#3a3d7a", 300)
    stars(c, 70, 301, 220)
    moon(c, 290, 60, 20, night)
    water(c, 230, "#1f2a5c", "#151e44", 302, "#4a5a9a", 320)
    c.rect(0, 222, W, 12, "#141c3a")
    rnd = random.Random(303)
    for _ in range(30):
        c.circle(rnd.uniform(0, W), rnd.uniform(222, 232), 1.2, WARM)
    for x in (0, 320):  # columns and a potted palm
        c.rect(x, 0, 40, 330, "#efe6d8")
        c.rect(x - 4, 0, 48, 14, "#e0d6c6")
    string_lights(c, 40, 20, 320, 20, 40, [WARM, "#fff3c4"], 14)
    c.rect(0, 280, W, 8, "#f4efe6")
    for x in range(10, W, 22):  # the balustrade
        c.ellipse(x, 300, 6, 12, "#f4efe6")
        c.ellipse(x, 318, 5, 8, "#f4efe6")
    c.rect(0, 326, W, 8, "#f4efe6")
    c.rect(0, 334, W, 146, "#8a7a6a")
    checker(c, 334, "#9a8a78", "#857565", 40)
    return c


def bg_beach_sunrise():
    c = Canvas(W, H)
    sky(c, "#5b6fb0", "#ffb88c", 250)
    sun(c, 180, 250, 40, "#ffe8a3", "#ffc078")
    for x, y, s in ((60, 70, 1.0), (280, 110, 1.2)):
        cloud(c, x, y, s, "#ffd0b5")
    water(c, 250, "#f7a072", "#6c7fb8", 311, "#ffe0b2", 340)
    c.rect(170, 250, 20, 90, rgba("#fff3bf", 120))
    dune_floor(c, 340, "#e8cfa4", "#d4b98c")
    c.polygon([(20, 360), (60, 330), (80, 370)], "#8d6e4a")  # the bonfire's last embers
    c.circle(60, 372, 10, "#6d4c41")
    c.circle(60, 366, 5, "#ff922b")
    c.line(300, 380, 318, 300, 3, "#8d6e4a")
    c.polygon([(318, 300), (300, 330), (340, 330)], "#ff8fb1")
    c.rect(240, 380, 50, 30, "#f4f4f4")  # someone's crown left on a towel
    c.polygon([(252, 380), (252, 370), (258, 376), (264, 366), (270, 376), (276, 370), (276, 380)], "#ffd43b")
    return c


# Isla Serena.
def bg_plane():
    c = Canvas(W, H, "#e9ecef")
    c.polygon([(0, 0), (W, 0), (W, 40), (0, 40)], "#dee2e6")
    for x in range(40, W, 80):  # overhead lockers and reading lights
        c.rect(x - 36, 40, 72, 40, "#f8f9fa")
        c.rect(x - 36, 78, 72, 4, "#ced4da")
        c.circle(x, 92, 5, "#fff3bf")
    for x in (20, 250):  # the windows, over the sea
        c.rounded(x, 110, 90, 120, 40, "#ced4da")
        c.rounded(x + 8, 118, 74, 104, 34, "#74c0fc")
        c.rect(x + 8, 190, 74, 32, "#1c7ed6")
        cloud(c, x + 44, 160, 0.6)
    c.rect(136, 100, 88, 24, "#343a40")  # the seat-belt sign
    c.rect(144, 106, 20, 12, "#ffd43b")
    c.rect(180, 106, 36, 12, "#ffd43b")
    for x in range(-20, W, 120):  # rows of seats
        c.rounded(x, 240, 100, 240, 26, "#1864ab")
        c.rounded(x + 14, 250, 72, 40, 14, "#f1f3f5")
    return c


def bg_isla_beach():
    """The long white beach of Isla Serena in the morning sun."""
    c = Canvas(W, H)
    sky(c, "#4dabf7", "#fff0c2", 230)
    sun(c, 280, 200, 30, "#fff3bf", "#ffe066")
    cloud(c, 80, 60, 1.0)
    water(c, 220, "#38d9a9", "#1c7ed6", 321, "#c3fae8", 320)
    c.polygon([(0, 222), (60, 200), (110, 222)], "#2b8a3e")  # an island far off
    dune_floor(c, 320, "#fff1d6", "#e9d8b4")
    c.polygon([(0, 320), (W, 314), (W, 330), (0, 336)], WHITE)
    palm(c, 40, 420, 250, 30)
    palm(c, 330, 430, 220, -24)
    c.rect(240, 330, 4, 70, "#adb5bd")  # the old hoop in the sand
    c.rect(226, 318, 32, 20, WHITE)
    c.ring(242, 344, 9, 2.5, "#e8590c")
    c.circle(300, 380, 10, "#e07b1f")
    return c


def bg_hotel_beach_night():
    c = Canvas(W, H)
    night = "#0c1330"
    sky(c, night, "#2d3a75", 260)
    stars(c, 60, 331, 200)
    firework(c, 90, 80, 40, "#ff6b6b", 16, 1)
    firework(c, 260, 60, 34, "#ffd43b", 14, 2)
    firework(c, 190, 130, 22, "#74c0fc", 12, 3)
    water(c, 250, "#182456", "#0d1538", 332, "#3bc9db", 340)
    rnd = random.Random(333)
    for _ in range(40):  # the glowing water
        c.circle(rnd.uniform(0, W), rnd.uniform(255, 335), rnd.uniform(1, 2), rgba("#66d9e8", 200))
    dune_floor(c, 340, "#c9b48a")
    # The beach bar: a thatched hut, its lights and a microphone.
    c.rect(260, 200, 90, 140, "#8d6e4a")
    c.polygon([(250, 210), (360, 210), (340, 170), (270, 170)], "#d4a55a")
    for x in range(254, 360, 10):
        c.line(x, 210, x + 2, 222, 2, "#b8893e")
    c.rect(266, 240, 78, 40, "#f4d9a8")
    string_lights(c, 0, 180, 260, 200, 30, ["#ffd43b", "#ff8fb1", "#69db7c"], 12)
    c.line(240, 340, 240, 280, 2, "#adb5bd")
    c.circle(240, 276, 5, "#495057")
    for x in (30, 100):  # torches
        c.rect(x - 2, 290, 4, 60, "#6d4c41")
        glow(c, x, 284, 20, "#ff922b", 80)
        c.polygon([(x - 5, 290), (x, 274), (x + 5, 290)], "#ffd43b")
    return c


def bg_isla_harbour():
    c = Canvas(W, H)
    sky(c, "#74c0fc", "#e7f5ff", 240)
    cloud(c, 280, 50, 1.0)
    colours = ["#ff8787", "#ffd43b", "#74c0fc", "#b2f2bb", "#ffa8a8", "#fcc2d7", "#ffe066"]
    for i in range(9):  # the old town climbing the hill
        x = i * 42 - 10
        y = 140 + (i % 3) * 16 + abs(i - 4) * 8
        c.rect(x, y, 40, 240 - y, colours[i % len(colours)])
        c.rect(x + 8, y + 10, 10, 14, "#1864ab")
        c.rect(x + 24, y + 10, 10, 14, "#1864ab")
        c.polygon([(x - 2, y), (x + 42, y), (x + 20, y - 16)], "#e8590c")
    water(c, 240, "#22b8cf", "#0b7285", 341, "#99e9f2")
    for x, col, h in ((70, WHITE, 110), (250, "#fff5f5", 90)):  # sailboats moored
        c.polygon([(x - 40, 300), (x + 40, 300), (x + 30, 320), (x - 30, 320)], col)
        c.line(x, 300, x, 300 - h, 3, "#5d4037")
        c.polygon([(x + 3, 300 - h + 6), (x + 3, 296), (x + h * 0.45, 296)], WHITE)
        c.rect(x - 30, 306, 60, 4, "#1c7ed6")
    c.rect(0, 380, W, 100, "#c9a27a")
    for x in range(20, W, 80):
        c.rect(x, 366, 10, 20, "#6d4c41")
    c.circle(320, 360, 14, "#ff6b6b")  # a life ring on the quay
    c.circle(320, 360, 7, "#c9a27a")
    return c


def bg_isla_cliffs():
    """Green hills, a waterfall down the cliffs and the bay far below."""
    c = Canvas(W, H)
    sky(c, "#4dabf7", "#e7f5ff", 260)
    cloud(c, 60, 60, 1.1)
    water(c, 250, "#3bc9db", "#1971c2", 351, "#c5f6fa", 360)
    c.polygon([(0, 120), (60, 100), (140, 150), (150, 360), (0, 360)], "#2f9e44")
    c.polygon([(0, 160), (80, 150), (140, 200), (150, 360), (0, 360)], "#8a6a4a")
    c.polygon([(W, 90), (280, 110), (220, 180), (210, 360), (W, 360)], "#37b24d")
    c.polygon([(W, 150), (260, 170), (220, 230), (210, 360), (W, 360)], "#9c7b5b")
    c.rect(118, 140, 26, 220, "#d0ebff")  # the waterfall
    for x in range(120, 144, 6):
        c.rect(x, 140, 2, 220, "#a5d8ff")
    c.ellipse(131, 356, 40, 10, WHITE)
    for x, y in ((20, 110), (300, 96), (330, 130)):
        tree(c, x, y + 20, 14, "#2b8a3e")
    c.polygon([(0, 360), (W, 360), (W, H), (0, H)], "#5c940d")
    c.polygon([(100, 480), (260, 480), (200, 380), (160, 380)], "#d8c39a")  # the trail
    for x, col in ((40, "#ff8787"), (310, "#ffd43b")):
        flowers(c, x, 420, 6, x, [col, WHITE], 7, 26)
    return c


def bg_sea_cave():
    c = Canvas(W, H, "#0b2630")
    # The cave's mouth, the bright sea and sky outside it.
    top, bottom = rgba("#c5f6fa"), rgba("#15aabf")
    for y in range(40, 381):
        d = (y + 0.5 - 210) / 170
        if abs(d) < 1:
            t = (y - 40) / 340
            half = 150 * math.sqrt(1 - d * d)
            c.span(y, 180 - half, 180 + half, tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(4)))
    for r, col in ((160, "#123c48"), (175, "#0b2630")):
        c.ring(180, 210, r, 20, col)
    rnd = random.Random(361)
    for _ in range(50):  # glittering walls
        x, y = rnd.uniform(0, W), rnd.uniform(0, 400)
        c.star(x, y, rnd.uniform(2, 5), 1, 4, rgba(rnd.choice(["#c5f6fa", "#99e9f2", WHITE]), 200))
    for k in range(5):  # stalactites
        x = 70 + k * 55
        c.polygon([(x - 14, 0), (x + 14, 0), (x, 40 + (k % 2) * 30)], "#123c48")
    water(c, 330, "#15aabf", "#0b7285", 362, "#99e9f2")
    c.polygon([(60, 400), (300, 390), (290, 410), (70, 420)], "#f08c00")  # the kayak
    c.line(120, 360, 240, 440, 4, "#495057")
    return c


def bg_isla_market():
    c = Canvas(W, H)
    sky(c, "#74c0fc", "#e7f5ff", 140)
    colours = ["#ffd8a8", "#b2f2bb", "#fcc2d7", "#a5d8ff"]
    for i, x in enumerate(range(0, W, 90)):  # old town walls
        c.rect(x, 40, 90, 260, colours[i % 4])
        c.rect(x + 20, 60, 20, 30, "#1864ab")
        c.rect(x + 54, 60, 20, 30, "#1864ab")
    c.rect(240, 120, 100, 130, "#fff9db")  # the boutique's window, one dress in it
    c.rect(236, 116, 108, 8, "#e8590c")
    c.rect(280, 140, 4, 16, "#8d6e4a")
    c.polygon([(270, 156), (294, 156), (304, 230), (260, 230)], "#1c7ed6")
    c.polygon([(272, 156), (282, 168), (292, 156)], WHITE)
    string_lights(c, 0, 30, W, 30, 30, ["#ffd43b", "#ff6b6b", "#69db7c"], 12)
    # Fabric stalls: bolts of cloth hanging.
    for x0 in (0, 120):
        c.rect(x0, 140, 110, 8, "#8d6e4a")
        for k in range(6):
            x = x0 + 6 + k * 17
            col = ["#e03131", "#1c7ed6", "#f59f00", "#2f9e44", "#ae3ec9", "#f783ac"][(k + x0) % 6]
            c.rect(x, 148, 14, 110, col)
            for y in range(156, 258, 16):
                c.rect(x, y, 14, 4, shade(col, 1.35))
        booth(c, x0, 200, 110, "#e8590c", "#fff3bf", "#f4e1c1")
    c.rect(0, 300, W, 180, "#d9c2a0")
    for y in range(310, H, 26):
        for x in range((y // 26 % 2) * 26, W, 52):
            c.rect(x, y, 50, 24, "#ccb38e")
    return c


def bg_hotel_terrace():
    """The hotel's terrace above the sea at dusk: tables, string lights, bougainvillea."""
    c = Canvas(W, H)
    sky(c, "#3b3a7a", "#ff9e7a", 260)
    sun(c, 180, 258, 26, "#ffd8a8", "#ffa94d")
    water(c, 260, "#e8807a", "#3b4a8a", 371, "#ffc9a8", 330)
    for x in (0, 330):  # white walls with bougainvillea
        c.rect(x, 0, 30, 330, "#f8f9fa")
    rnd = random.Random(372)
    for _ in range(40):
        x = rnd.choice([rnd.uniform(0, 60), rnd.uniform(300, 360)])
        c.circle(x, rnd.uniform(0, 200), rnd.uniform(5, 10), rnd.choice(["#e64980", "#f06595", "#2f9e44"]))
    string_lights(c, 30, 30, 330, 30, 50, [WARM, "#fff3bf"], 14)
    c.rect(0, 320, W, 8, WHITE)
    c.rect(0, 328, W, 152, "#d9a066")
    checker(c, 328, "#e0ab74", "#cf955c", 40)
    for x in (50, 290):  # tables with candles
        c.ellipse(x, 360, 44, 12, WHITE)
        c.rect(x - 4, 360, 8, 50, "#adb5bd")
        c.rect(x - 2, 340, 4, 14, "#fff9db")
        glow(c, x, 338, 14, "#ffd43b", 90)
        c.rect(x - 16, 346, 8, 14, "#c3fae8")
    return c


# The wedding.
def bg_bridal_suite():
    c = Canvas(W, H, "#f8f0e8")
    for x in range(0, W, 30):
        c.rect(x, 0, 2, 300, "#efe3d6")
    window(c, 130, 20, 100, 140, WHITE, "#d0ebff")
    c.rect(120, 16, 16, 160, "#e9d5ff")
    c.rect(224, 16, 16, 160, "#e9d5ff")
    c.circle(160, 70, 10, rgba("#fff3bf", 200))
    # The long mirror, a dress form with the sketch pinned, flowers.
    c.rounded(20, 40, 80, 220, 38, "#d4a531")
    c.rounded(26, 46, 68, 208, 32, "#e7f5ff")
    c.polygon([(30, 220), (70, 60), (90, 60), (40, 240)], rgba(WHITE, 90))
    c.rect(290, 100, 4, 160, "#8d6e4a")
    c.ellipse(292, 92, 24, 12, "#fdfbf6")
    c.polygon([(272, 98), (312, 98), (306, 150), (278, 150)], "#fdfbf6")
    c.polygon([(278, 150), (306, 150), (340, 260), (244, 260)], "#fdfbf6")
    c.rect(250, 180, 30, 36, WHITE)
    c.polyline([(264, 186), (258, 206), (272, 206)], 1.5, "#868e96")
    c.rect(0, 300, W, 180, "#d8c3b0")
    c.ellipse(180, 400, 170, 60, "#e9dccc")
    table(c, 130, 270, 100, "#fdfbf6", "#d4a531", 30)
    flowers(c, 180, 256, 8, 381, ["#fcc2d7", WHITE, "#ffd8a8"], 10, 24)
    c.line(210, 270, 214, 250, 3, "#2f58b0")  # the blue ribbon
    return c


def bg_garden_shed():
    c = Canvas(W, H, "#e3d3b8")
    planks(c, 0, 300, "#cdb48f", "#b89c74", 30)
    window(c, 120, 30, 120, 90, "#8d6e4a", "#d3f9d8")
    for x in range(130, 240, 20):  # hanging bunches drying
        c.line(x, 20, x, 40, 1.5, "#8d6e4a")
        flowers(c, x, 46, 3, x, ["#fcc2d7", WHITE, "#ffe066"], 7, 6)
    c.rect(10, 60, 90, 8, "#8d6e4a")
    for k, x in enumerate((20, 50, 80)):
        c.polygon([(x - 10, 40), (x + 10, 40), (x + 8, 60), (x - 8, 60)], "#d9804a")
        c.circle(x, 34, 12, ["#5e9440", "#2f9e44", "#74b816"][k])
    c.rect(270, 40, 6, 120, "#8d6e4a")  # tools on the wall
    c.polygon([(262, 160), (284, 160), (280, 190), (266, 190)], "#868e96")
    c.rect(310, 40, 6, 100, "#8d6e4a")
    c.polygon([(300, 140), (326, 140), (322, 150), (304, 150)], "#868e96")
    c.rect(0, 300, W, 180, "#8d7355")
    table(c, 40, 250, 280, "#a47850", "#6d4c41", 60)
    for i, x in enumerate((60, 110, 250, 300)):
        bucket(c, x, 226, ["#adb5bd", "#dee2e6", "#adb5bd", "#dee2e6"][i], 391 + i,
               [["#fcc2d7", WHITE], ["#ffd43b", WHITE], [WHITE, "#e9d5ff"], ["#ffa8a8", "#fcc2d7"]][i])
    c.line(150, 250, 210, 240, 3, "#2f58b0")
    return c


def bg_wedding_lawn():
    c = Canvas(W, H)
    sky(c, "#74c0fc", "#e7f5ff", 240)
    cloud(c, 70, 50, 1.0)
    cloud(c, 300, 80, 0.7)
    water(c, 200, "#74c0fc", "#4dabf7", 401, "#d0ebff", 250)
    for x in range(-10, W, 40):
        pine(c, x, 204, 40, "#2f6e3b")
    c.rect(0, 240, W, 240, "#82c97a")
    # The flower arch, white chairs either side of the aisle.
    c.arc(180, 250, 90, 150, 180, 360, 10, WHITE)
    for k in range(22):
        t = math.radians(180 + k * 180 / 21)
        flowers(c, 180 + math.cos(t) * 90, 250 + math.sin(t) * 150, 1, 402 + k,
                ["#fcc2d7", WHITE, "#ffd8a8", "#e599f7"], 10, 4)
    for x in (90, 270):
        c.rect(x - 4, 240, 8, 40, WHITE)
    c.polygon([(160, 480), (200, 480), (190, 280), (170, 280)], WHITE)  # the aisle runner
    for row in range(4):
        y = 300 + row * 44
        for side in (-1, 1):
            for k in range(3):
                x = 180 + side * (40 + row * 8 + k * 34)
                c.rect(x - 10, y, 20, 4, WHITE)
                c.rect(x - 10, y - 16, 20, 16, "#f8f9fa")
                c.rect(x - 8, y + 4, 3, 14, WHITE)
                c.rect(x + 5, y + 4, 3, 14, WHITE)
    return c


def bg_wedding_night():
    c = Canvas(W, H)
    night = "#101a3d"
    sky(c, night, "#303f7a", 250)
    stars(c, 50, 411, 180)
    firework(c, 80, 80, 36, "#ffd43b", 16, 4)
    firework(c, 270, 60, 30, "#fcc2d7", 14, 5)
    firework(c, 190, 120, 20, "#74c0fc", 12, 6)
    water(c, 210, "#22306a", "#151f48", 412, "#4a5a9a", 250)
    for x in range(-10, W, 40):
        pine(c, x, 214, 36, "#0f1a30")
    c.rect(0, 250, W, 230, "#2b4a35")
    for row in range(3):  # lights strung over the lawn
        string_lights(c, 0, 150 + row * 30, W, 150 + row * 30, 40, [WARM, "#fff3c4"], 16, 3)
    c.rect(10, 200, 8, 120, "#8d6e4a")
    c.rect(342, 200, 8, 120, "#8d6e4a")
    for x in (60, 300):  # round tables
        c.ellipse(x, 330, 50, 14, WHITE)
        c.rect(x - 50, 330, 100, 40, "#f8f9fa")
        glow(c, x, 318, 16, "#ffd43b", 90)
        c.rect(x - 2, 314, 4, 12, "#fff9db")
    c.rect(150, 290, 60, 40, "#f8f9fa")  # the cake's remains
    c.rect(160, 264, 40, 26, "#f8f9fa")
    c.rect(170, 246, 20, 18, "#f8f9fa")
    flowers(c, 180, 244, 2, 413, ["#fcc2d7"], 8, 4)
    return c


def bg_restoran():
    """A hall for a gala or a reception: chandeliers, round tables in white."""
    c = Canvas(W, H, "#f3e6d3")
    c.rect(0, 0, W, 300, "#f3e6d3")
    for x in range(0, W, 60):  # panelled walls
        c.rect(x + 8, 60, 44, 220, "#eddcc4")
        c.rect(x + 12, 64, 36, 212, "#f3e6d3")
    for x, s in ((180, 1.0), (60, 0.7), (300, 0.7)):  # chandeliers
        c.line(x, 0, x, 30 * s, 2, "#d4a531")
        c.ellipse(x, 40 * s, 40 * s, 10 * s, "#d4a531")
        for k in range(-3, 4):
            c.circle(x + k * 11 * s, 50 * s, 4 * s, "#fff3bf")
            c.line(x + k * 11 * s, 40 * s, x + k * 11 * s, 54 * s, 1.5, "#e9c46a")
        glow(c, x, 44 * s, 60 * s, WARM, 50)
    c.rect(0, 280, W, 200, "#7a4a3a")
    checker(c, 280, "#8a5a48", "#6e4032", 40)
    for x, y in ((40, 310), (320, 310), (180, 420)):
        c.ellipse(x, y, 60, 16, WHITE)
        c.rect(x - 60, y, 120, 50, "#fdfbf6")
        c.rect(x - 2, y - 26, 4, 22, "#fff9db")
        glow(c, x, y - 28, 16, "#ffd43b", 90)
        flowers(c, x + 24, y - 8, 3, x, ["#fcc2d7", WHITE], 6, 8)
    for x, y, w in ((270, 204, 60), (280, 176, 40), (290, 154, 20)):  # a tiered cake on its table
        c.rect(x, y, w, 280 - y if w == 60 else 28, "#fdfbf6")
        c.rect(x, y, w, 4, "#fcc2d7")
    c.rect(260, 276, 80, 8, "#d4a531")
    return c


# -- 3. the sheets ----------------------------------------------------------------------
# Sheet name -> its backgrounds, kept to a few pictures each so a scene loads little.
SHEETS = {
    "places_school": [("Bg_SchoolFront", bg_school_front), ("Bg_Hallway", bg_hallway),
                      ("Bg_Classroom", bg_classroom), ("Bg_ArtRoom", bg_art_room), ("Bg_Gym", bg_gym),
                      ("Bg_Library", bg_library)],
    "places_school2": [("Bg_ChemLab", bg_chem_lab), ("Bg_Courtyard", bg_courtyard),
                       ("Bg_Cafeteria", bg_cafeteria), ("Bg_Darkroom", bg_darkroom),
                       ("Bg_SchoolLot", bg_school_lot), ("Bg_MainHall", bg_main_hall)],
    "places_school3": [("Bg_Auditorium", bg_auditorium), ("Bg_Backstage", bg_backstage),
                       ("Bg_PortraitStudio", bg_portrait_studio), ("Bg_MakeoverBooth", bg_makeover_booth),
                       ("Bg_GraduationField", bg_graduation_field), ("Bg_NightView", bg_night_view)],
    "places_home": [("Bg_MyRoom", bg_my_room), ("Bg_AnaRoom", bg_ana_room), ("Bg_Porch", bg_porch),
                    ("Bg_Garage", bg_garage), ("Bg_StevenLiving", bg_steven_living),
                    ("Bg_SnowyDeck", bg_snowy_deck)],
    "places_lake": [("Bg_Pool", bg_pool), ("Bg_Dock", bg_dock), ("Bg_LakeRoad", bg_lake_road),
                    ("Bg_Lighthouse", bg_lighthouse), ("Bg_Beach", bg_beach), ("Bg_Bonfire", bg_bonfire)],
    "places_town": [("Bg_Boardwalk", bg_boardwalk), ("Bg_FerrisWheel", bg_ferris_wheel),
                    ("Bg_CouncilTent", bg_council_tent), ("Bg_FestivalStage", bg_festival_stage),
                    ("Bg_TownSquare", bg_town_square), ("Bg_FlowerShop", bg_flower_shop)],
    "places_town2": [("Bg_Campsite", bg_campsite), ("Bg_Cannery", bg_cannery), ("Bg_WinterPark", bg_winter_park),
                     ("Bg_Arena", bg_arena), ("Bg_RollerRink", bg_roller_rink), ("Bg_DressShop", bg_dress_shop)],
    "places_prom": [("Bg_Car", bg_car), ("Bg_Van", bg_van), ("Bg_Prom", bg_prom), ("Bg_Terrace", bg_terrace),
                    ("Bg_BeachSunrise", bg_beach_sunrise)],
    "places_island": [("Bg_Plane", bg_plane), ("Bg_IslaBeach", bg_isla_beach),
                      ("Bg_HotelBeachNight", bg_hotel_beach_night), ("Bg_IslaHarbour", bg_isla_harbour),
                      ("Bg_IslaCliffs", bg_isla_cliffs), ("Bg_SeaCave", bg_sea_cave),
                      ("Bg_IslaMarket", bg_isla_market), ("Bg_HotelTerrace", bg_hotel_terrace)],
    "places_wedding": [("Bg_BridalSuite", bg_bridal_suite), ("Bg_GardenShed", bg_garden_shed),
                       ("Bg_WeddingLawn", bg_wedding_lawn), ("Bg_WeddingNight", bg_wedding_night)],
}
# The hall of the gala and of the wedding reception lives in the sheet of the
# wedding outfits, which that sheet is named after.
IN_WARDROBE = {"Bg_Restoran": [("Bg_Restoran", bg_restoran)]}


def opaque(name, c):
    """A background shows whatever lies behind it wherever it is clear; none may be."""
    clear = sum(1 for i in range(3, len(c.px), 4) if c.px[i] != 255)
    if clear:
        raise ValueError(f"{name} has {clear} pixels that are not opaque")
    return c


def wardrobe_extra():
    return {sheet: [(name, opaque(name, draw())) for name, draw in items] for sheet, items in IN_WARDROBE.items()}


def write_all(tex):
    written = []
    for sheet, items in SHEETS.items():
        s = Sheet(1100)
        for name, draw in items:
            s.add(name, opaque(name, draw()))
        written += s.write(tex / f"{sheet}.xml", "backgrounds of the Maple Cove book, drawn at half size")
    return written
