"""Pictures of the menus: the chapter pictures of the row, one picture per
interface language, the promoted games' icons and the menu pieces (panels,
buttons, lock, slider), in the flat style of the stage pictures."""

import math
import random

from raster import Canvas, Sheet, rgba, shade

INK = "#2e2a33"
TEAL = "#2bb3a3"
CHAPTERS = 21
CHAPTER = (220, 150)

# A seven-segment numeral: segments a b c d e f g, by digit.
SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg", "6": "acdefg",
            "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def numeral(c, text, x, y, h, colour, width=None):
    """Draws the digits of text from (x, y), each h tall, as rounded bars."""
    w = width or h * 0.55
    t = max(3, h * 0.14)
    for ch in text:
        on = SEGMENTS[ch]
        bars = {"a": (x, y, w, t), "d": (x, y + h - t, w, t), "g": (x, y + h / 2 - t / 2, w, t),
                "f": (x, y, t, h / 2), "b": (x + w - t, y, t, h / 2),
                "e": (x, y + h / 2, t, h / 2), "c": (x + w - t, y + h / 2, t, h / 2)}
        for s in on:
            bx, by, bw, bh = bars[s]
            c.rounded(bx, by, bw, bh, t / 2, colour)
        x += w + t * 1.6


def chapter_picture(n):
    """A small scene per chapter: a sky of its own hue, hills, a moon or sun, its number."""
    rnd = random.Random(1000 + n)
    w, h = CHAPTER
    c = Canvas(w, h)
    hue = (n * 47) % 360
    top = hsv(hue, 0.45, 0.95)
    bottom = hsv((hue + 40) % 360, 0.65, 0.55)
    c.vertical_gradient(top, bottom)
    if n % 2:
        c.circle(rnd.uniform(40, 180), rnd.uniform(28, 50), 18, "#fff3c4")
    else:
        c.circle(rnd.uniform(40, 180), rnd.uniform(28, 50), 16, "#fdfdfd")
        c.circle(rnd.uniform(40, 180) + 6, 34, 14, shade(top, 1.0))
    for layer in range(3):
        base = h - 30 + layer * 12
        colour = shade(hsv((hue + 160) % 360, 0.5, 0.5), 0.7 + layer * 0.1)
        pts = [(0, h)]
        for i in range(9):
            pts.append((i * w / 8, base - rnd.uniform(10, 40)))
        pts.append((w, h))
        c.polygon(pts, colour)
    c.heart(w - 34, 30, 26, rgba("#ff5d8f", 220))
    numeral(c, str(n), 16, h - 62, 46, "#ffffff")
    return c


def hsv(h, s, v):
    h = h % 360 / 60.0
    i = int(h)
    f = h - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]
    return (int(r * 255), int(g * 255), int(b * 255), 255)


# One picture per interface language: stripes and a mark in the colours
# associated with the language, not any flag in detail.
LANGUAGES = {
    "_usa": ("h", ["#b22234", "#ffffff", "#b22234", "#ffffff", "#b22234"], "#3c3b6e"),
    "_eng": ("cross", ["#012169"], "#c8102e"),
    "_srb": ("h", ["#c6363c", "#0c4076", "#ffffff"], None),
    "_ru": ("h", ["#ffffff", "#0039a6", "#d52b1e"], None),
    "_fr": ("v", ["#0055a4", "#ffffff", "#ef4135"], None),
    "_de": ("h", ["#000000", "#dd0000", "#ffce00"], None),
    "_es": ("h", ["#aa151b", "#f1bf00", "#f1bf00", "#aa151b"], None),
    "_pt": ("v", ["#006600", "#ff0000", "#ff0000"], "#ffcc00"),
    "_ita": ("v", ["#009246", "#ffffff", "#ce2b37"], None),
    "_tr": ("h", ["#e30a17"], "crescent"),
    "_pl": ("h", ["#ffffff", "#dc143c"], None),
    "_el": ("h", ["#0d5eaf", "#ffffff", "#0d5eaf", "#ffffff", "#0d5eaf"], "#0d5eaf"),
    "_hols": ("h", ["#ae1c28", "#ffffff", "#21468b"], None),
    "_br": ("h", ["#009c3b"], "diamond"),
    "_ar": ("h", ["#006c35"], "#ffffff"),
    "_ir": ("h", ["#239f40", "#ffffff", "#da0000"], None),
}


def language_picture(suffix):
    kind, colours, mark = LANGUAGES[suffix]
    w, h = 120, 80
    flag = Canvas(w, h)
    if kind == "v":
        for i, colour in enumerate(colours):
            flag.rect(i * w / len(colours), 0, w / len(colours) + 1, h, colour)
    else:
        for i, colour in enumerate(colours):
            flag.rect(0, i * h / len(colours), w, h / len(colours) + 1, colour)
    if kind == "cross":
        flag.line(0, 0, w, h, 12, "#ffffff")
        flag.line(w, 0, 0, h, 12, "#ffffff")
        flag.rect(w / 2 - 12, 0, 24, h, "#ffffff")
        flag.rect(0, h / 2 - 12, w, 24, "#ffffff")
        flag.rect(w / 2 - 7, 0, 14, h, mark)
        flag.rect(0, h / 2 - 7, w, 14, mark)
    elif mark == "crescent":
        flag.circle(46, 40, 22, "#ffffff")
        flag.circle(53, 40, 18, "#e30a17")
        flag.star(78, 40, 10, 4, 5, "#ffffff")
    elif mark == "diamond":
        flag.polygon([(w / 2, 8), (w - 10, h / 2), (w / 2, h - 8), (10, h / 2)], "#ffdf00")
        flag.circle(w / 2, h / 2, 17, "#002776")
    elif suffix == "_usa":
        flag.rect(0, 0, 52, 48, mark)
        for i in range(3):
            for j in range(3):
                flag.star(10 + i * 16, 10 + j * 14, 4, 1.8, 5, "#ffffff")
    elif suffix == "_el":
        flag.rect(0, 0, 44, 44, mark)
        flag.rect(18, 0, 8, 44, "#ffffff")
        flag.rect(0, 18, 44, 8, "#ffffff")
    elif suffix == "_pt":
        flag.circle(w * 0.4, h / 2, 16, mark)
    elif suffix == "_ar":
        flag.rect(24, 44, 72, 5, mark)
        flag.arc(60, 30, 26, 10, 200, 340, 4, mark)
    c = Canvas(w + 8, h + 8)
    c.rounded(0, 0, w + 8, h + 8, 10, INK)
    c.blit(rounded_mask(flag, 8), 4, 4)
    return c


def rounded_mask(canvas, r):
    """Clears the corners of a canvas to a radius."""
    w, h = canvas.w, canvas.h
    for y in range(h):
        for x in range(w):
            cx = r if x < r else (w - 1 - r if x >= w - r else None)
            cy = r if y < r else (h - 1 - r if y >= h - r else None)
            if cx is None or cy is None:
                continue
            if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
                o = (y * w + x) * 4
                canvas.px[o:o + 4] = b"\x00\x00\x00\x00"
    return canvas


PROMOTIONS = {"bramble": "#7a4fa3", "orchid": "#d04f9a", "lantern": "#e6892b", "garnet": "#9b1b30",
              "parley": "#3a6fd8", "driftwood": "#3f8f7a", "marquee": "#c8a33a", "saffron": "#e0b020"}


def promotion_picture(name, colour):
    w, h = CHAPTER
    c = Canvas(w, h)
    c.vertical_gradient(shade(colour, 1.35), shade(colour, 0.7))
    rnd = random.Random(len(name) * 31 + ord(name[0]))
    for _ in range(14):
        c.star(rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(3, 6), 1.4, 4, rgba("#ffffff", 170))
    c.rounded(w / 2 - 44, h / 2 - 44, 88, 88, 22, "#ffffff")
    c.heart(w / 2, h / 2 + 4, 52, colour)
    return c


def promotion_icon():
    c = Canvas(56, 56)
    c.circle(28, 28, 27, "#f5c518")
    c.circle(28, 28, 23, "#ffd84d")
    c.polygon([(21, 16), (40, 28), (21, 40)], INK)
    return c


def menu_ui():
    s = Sheet()
    s.add("MenuBackground", menu_background())
    s.add("Panel", bordered(460, 300, 36, "#fffaf0", INK, 5))
    s.add("PanelWide", bordered(500, 620, 40, "#fffaf0", INK, 5))
    s.add("Button", bordered(300, 84, 42, TEAL, shade(TEAL, 0.7), 5))
    s.add("ButtonSmall", bordered(200, 70, 35, TEAL, shade(TEAL, 0.7), 4))
    s.add("ButtonPink", bordered(300, 84, 42, "#ff7aa8", shade("#ff7aa8", 0.7), 5))
    s.add("Close", close_button())
    s.add("Options", gear())
    s.add("NameButton", name_button())
    s.add("Lock", lock())
    s.add("AdIcon", promotion_icon())
    s.add("Video", video_icon())
    s.add("SliderTrack", bordered(200, 18, 9, "#d6d0de", "#b9b2c4", 2))
    s.add("SliderFill", bordered(200, 18, 9, "#ff5d8f", shade("#ff5d8f", 0.75), 2))
    s.add("EntryFrame", bordered(232, 210, 22, "#ffffff", "#b9b2c4", 4))
    s.add("Shade", shade_piece())
    s.add("Field", bordered(380, 70, 16, "#ffffff", "#9b93a8", 3))
    s.add("Logo", logo())
    return s


def bordered(w, h, r, fill, border, width=4):
    c = Canvas(w, h)
    c.rounded(0, 0, w, h, r, border)
    c.rounded(width, width, w - 2 * width, h - 2 * width, max(0, r - width), fill)
    return c


def menu_background():
    c = Canvas(270, 480)
    c.vertical_gradient("#ffb3c7", "#6b4fa3")
    rnd = random.Random(7)
    for _ in range(26):
        c.heart(rnd.uniform(0, 270), rnd.uniform(0, 480), rnd.uniform(8, 22), rgba("#ffffff", rnd.randint(40, 110)))
    return c


def close_button():
    c = Canvas(64, 64)
    c.circle(32, 32, 31, "#c0392b")
    c.circle(32, 32, 26, "#e74c3c")
    c.line(21, 21, 43, 43, 7, "#ffffff")
    c.line(43, 21, 21, 43, 7, "#ffffff")
    return c


def gear():
    c = Canvas(80, 80)
    for i in range(8):
        t = math.radians(i * 45)
        c.circle(40 + math.cos(t) * 30, 40 + math.sin(t) * 30, 9, "#5a5366")
    c.circle(40, 40, 30, "#5a5366")
    c.circle(40, 40, 12, "#ffffff")
    return c


def name_button():
    # A profile badge with a pencil: the player's name, beside the gear.
    c = Canvas(80, 80)
    c.circle(40, 40, 38, "#5a5366")
    c.circle(40, 40, 33, "#fffaf0")
    c.circle(36, 30, 11, "#5a5366")
    c.rounded(20, 45, 32, 20, 10, "#5a5366")
    c.line(50, 62, 66, 46, 7, "#f5c518")
    c.polygon([(46, 66), (48, 58), (54, 64)], INK)
    return c


def lock():
    c = Canvas(56, 64)
    c.arc(28, 26, 16, 18, 180, 360, 7, "#5a5366")
    c.rounded(6, 26, 44, 36, 8, "#f5c518")
    c.circle(28, 42, 6, INK)
    c.rect(26, 42, 4, 12, INK)
    return c


def video_icon():
    c = Canvas(64, 48)
    c.rounded(0, 4, 46, 40, 8, "#ffffff")
    c.polygon([(44, 24), (64, 10), (64, 38)], "#ffffff")
    c.polygon([(16, 14), (32, 24), (16, 34)], "#ff5d8f")
    return c


def shade_piece():
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, (0, 0, 0, 110))
    return c


def logo():
    c = Canvas(420, 140)
    c.rounded(0, 0, 420, 140, 40, rgba("#ffffff", 200))
    c.heart(70, 74, 90, "#ff5d8f")
    c.heart(350, 74, 90, "#ff5d8f")
    for i, colour in enumerate(["#6b4fa3", "#2bb3a3", "#ff7aa8"]):
        c.rounded(130, 30 + i * 30, 160, 18, 9, colour)
    return c


def write_all(content):
    tex = content / "Texture"
    written = []
    ui = Sheet(1100)
    for n in range(1, CHAPTERS + 1):
        ui.add(f"chapter_{n}", chapter_picture(n))
    for suffix in LANGUAGES:
        ui.add(suffix, language_picture(suffix))
    written += ui.write(tex / "Ui_languages.xml", "chapter pictures and one picture per interface language")
    promo = Sheet()
    for name, colour in PROMOTIONS.items():
        promo.add(f"chapter_{name}", promotion_picture(name, colour))
    promo.add("Promotion", promotion_icon())
    written += promo.write(tex / "Ui_PromotionIcons.xml", "the promoted games' entry pictures and the promotion icon")
    written += menu_ui().write(tex / "menu_ui.xml", "panels, buttons, lock, slider and other menu pieces")
    return written
