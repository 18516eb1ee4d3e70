"""The placeholder pictures: actor faces, bodies and hair, the stage's
interface pieces, answer thumbnails, effect props and backgrounds, written as
sprite sheets under content/Texture."""

import math
import random

import cast
import places
from raster import Canvas, Sheet, rgba, shade

# One colour per actor (outfit and face ring), plus hair and skin.
ACTORS = {
    "Me": {"sheet": "actor_0", "colour": "#2bb3a3", "hair": "#6b4226", "skin": "#f2c9a0", "male": False},
    "Ana": {"sheet": "actor_1", "colour": "#f08a4b", "hair": "#a23b1c", "skin": "#e8b48a", "male": False},
    "Mark": {"sheet": "actor_2", "colour": "#7d5ba6", "hair": "#2b2b2b", "skin": "#d9a27a", "male": True},
    "Steven": {"sheet": "actor_3", "colour": "#3d7fd9", "hair": "#d8b850", "skin": "#f5d2b0", "male": True},
    # The partners of the other two kiss composites; not on the bundled book's stage yet.
    "Michael": {"sheet": "actor_4", "colour": "#2e9d5b", "hair": "#4a2c1a", "skin": "#c98e66", "male": True},
    "Andrew": {"sheet": "actor_5", "colour": "#c0504d", "hair": "#1c1c1c", "skin": "#f0c8a8", "male": True},
}
NARRATOR = "#d9a33a"
INK = "#2e2a33"
EMOTIONS = ["Neutral", "Joy", "Surprise", "Contempt", "Sadness", "Anger", "Disgust", "Fear"]

# Sizes of the actor parts, matching the rectangles of Layouts/Actor.
FACE = (170, 190)
BODY = (320, 410)
HAIR_BACK = (260, 330)
HAIR_FRONT = (200, 110)


# -- faces -------------------------------------------------------------------
def head(skin, ring):
    c = Canvas(*FACE)
    cx, cy = FACE[0] / 2, FACE[1] / 2 + 5
    c.ellipse(cx, cy, 72, 84, ring)
    c.ellipse(cx, cy, 66, 78, skin)
    return c, cx, cy


def eyes(c, cx, cy, kind, skin, colour=INK):
    for side in (-1, 1):
        x = cx + side * 27
        y = cy - 8
        if kind == "round":
            c.circle(x, y, 7, colour)
            c.circle(x + 2, y - 2, 2, "#ffffff")
        elif kind == "happy":
            c.arc(x, y + 4, 9, 8, 200, 340, 4, colour)
        elif kind == "wide":
            c.circle(x, y, 12, "#ffffff")
            c.ring(x, y, 12, 2.5, colour)
            c.circle(x, y, 5, colour)
        elif kind == "small":
            c.circle(x, y, 12, "#ffffff")
            c.ring(x, y, 12, 2.5, colour)
            c.circle(x, y, 2.5, colour)
        elif kind == "lidded":
            c.circle(x, y, 7, colour)
            c.rect(x - 10, y - 10, 20, 8, skin)
            c.line(x - 9, y - 2, x + 9, y - 2, 3, colour)


def brows(c, cx, cy, kind, colour):
    for side in (-1, 1):
        x = cx + side * 27
        y = cy - 30
        if kind == "flat":
            c.line(x - 11, y, x + 11, y, 4, colour)
        elif kind == "raised":
            c.arc(x, y - 2, 12, 7, 200, 340, 4, colour)
        elif kind == "angry":  # lower towards the nose (x - 11 * side is the inner end)
            c.line(x - 11 * side, y + 6, x + 11 * side, y - 5, 5, colour)
        elif kind == "sad":  # higher towards the nose
            c.line(x - 11 * side, y - 6, x + 11 * side, y + 4, 4, colour)
        elif kind == "one":  # one brow up
            if side < 0:
                c.line(x - 11, y + 2, x + 11, y + 2, 4, colour)
            else:
                c.arc(x, y - 4, 12, 8, 200, 340, 4, colour)


def face(name, emotion):
    a = ACTORS[name]
    c, cx, cy = head(a["skin"], a["colour"])
    hair = shade(a["hair"], 0.9)
    blush = rgba("#f27a8a", 110)
    mouth_y = cy + 36
    if emotion == "Neutral":
        brows(c, cx, cy, "flat", hair)
        eyes(c, cx, cy, "round", a["skin"])
        c.line(cx - 16, mouth_y, cx + 16, mouth_y, 4, INK)
    elif emotion == "Joy":
        brows(c, cx, cy, "raised", hair)
        eyes(c, cx, cy, "happy", a["skin"])
        c.ellipse(cx - 40, cy + 16, 12, 7, blush)
        c.ellipse(cx + 40, cy + 16, 12, 7, blush)
        c.polygon([(cx - 26, mouth_y - 6), (cx + 26, mouth_y - 6), (cx + 14, mouth_y + 12), (cx - 14, mouth_y + 12)],
                  INK)
        c.ellipse(cx, mouth_y + 6, 12, 5, "#e0606e")
    elif emotion == "Surprise":
        brows(c, cx, cy, "raised", hair)
        eyes(c, cx, cy, "wide", a["skin"])
        c.ellipse(cx, mouth_y + 2, 10, 14, INK)
        c.ellipse(cx, mouth_y + 6, 6, 7, "#e0606e")
    elif emotion == "Contempt":
        brows(c, cx, cy, "one", hair)
        eyes(c, cx, cy, "lidded", a["skin"])
        c.polyline([(cx - 16, mouth_y + 2), (cx + 6, mouth_y + 2), (cx + 20, mouth_y - 8)], 4, INK)
    elif emotion == "Sadness":
        brows(c, cx, cy, "sad", hair)
        eyes(c, cx, cy, "round", a["skin"])
        c.arc(cx, mouth_y + 14, 18, 12, 200, 340, 4, INK)
        c.ellipse(cx + 30, cy + 14, 5, 9, "#7cc4f0")
    elif emotion == "Anger":
        brows(c, cx, cy, "angry", INK)
        eyes(c, cx, cy, "round", a["skin"])
        c.ellipse(cx - 42, cy + 16, 13, 7, rgba("#e04040", 120))
        c.ellipse(cx + 42, cy + 16, 13, 7, rgba("#e04040", 120))
        c.rounded(cx - 20, mouth_y - 4, 40, 14, 6, INK)
        c.rect(cx - 14, mouth_y - 1, 28, 4, "#ffffff")
    elif emotion == "Disgust":
        brows(c, cx, cy, "angry", hair)
        for side in (-1, 1):
            c.line(cx + side * 27 - 10, cy - 8, cx + side * 27 + 10, cy - 8, 4, INK)
        c.ellipse(cx - 40, cy + 18, 12, 7, rgba("#8fc46a", 130))
        c.ellipse(cx + 40, cy + 18, 12, 7, rgba("#8fc46a", 130))
        c.polyline([(cx - 20, mouth_y), (cx - 10, mouth_y - 6), (cx, mouth_y), (cx + 10, mouth_y - 6),
                    (cx + 20, mouth_y)], 4, INK)
    elif emotion == "Fear":
        brows(c, cx, cy, "sad", hair)
        eyes(c, cx, cy, "small", a["skin"])
        c.rounded(cx - 16, mouth_y - 6, 32, 20, 9, INK)
        c.rect(cx - 12, mouth_y - 4, 24, 4, "#ffffff")
        c.ellipse(cx + 52, cy - 30, 6, 10, "#7cc4f0")
    return c


def blank_head():
    c, _, _ = head("#f0d2b4", "#b9b2a8")
    return c


# -- bodies ------------------------------------------------------------------
def torso(c, colour, skin, sleeves=True, neck=True):
    if neck:
        c.rect(140, 0, 40, 60, skin)
    arm = colour if sleeves else skin
    c.rounded(18, 74, 50, 290, 24, arm)
    c.rounded(252, 74, 50, 290, 24, arm)
    c.rounded(52, 44, 216, 370, 56, colour)


def skirt(c, colour, top=250, spread=60):
    c.polygon([(70, top), (250, top), (250 + spread, 410), (70 - spread, 410)], colour)


def dots(c, x0, y0, x1, y1, colour, step=26, r=4, seed=1):
    rnd = random.Random(seed)
    for y in range(y0, y1, step):
        for x in range(x0 + (y // step % 2) * step // 2, x1, step):
            c.circle(x + rnd.uniform(-3, 3), y + rnd.uniform(-3, 3), r, colour)


def body(style, colour, skin):
    c = Canvas(*BODY)
    dark = shade(colour, 0.7)
    light = shade(colour, 1.5)
    if style == "tee":
        torso(c, colour, skin)
        c.rounded(18, 200, 50, 164, 24, skin)
        c.rounded(252, 200, 50, 164, 24, skin)
        c.polygon([(130, 44), (190, 44), (160, 92)], skin)
        c.rect(52, 300, 216, 8, dark)
    elif style == "gown":  # Elegant
        torso(c, colour, skin, sleeves=False)
        c.polygon([(96, 44), (224, 44), (200, 90), (120, 90)], skin)
        skirt(c, colour, spread=80)
        c.rect(60, 236, 200, 16, light)
        c.circle(210, 244, 14, light)
    elif style == "suit":  # Costume
        torso(c, "#3b3f4a", skin)
        c.polygon([(120, 44), (200, 44), (160, 220)], "#f4f4f4")
        c.polygon([(152, 70), (168, 70), (172, 190), (160, 206), (148, 190)], colour)
        c.polygon([(112, 44), (150, 170), (96, 120)], "#2a2d36")
        c.polygon([(208, 44), (170, 170), (224, 120)], "#2a2d36")
        for y in (240, 290):
            c.circle(186, y, 6, "#c9c9c9")
    elif style == "prom":
        torso(c, colour, skin, sleeves=False)
        c.rounded(52, 40, 216, 58, 28, skin)
        skirt(c, colour, top=220, spread=90)
        dots(c, 60, 110, 260, 400, light, step=30, r=3, seed=3)
    elif style == "swimsuit":
        torso(c, skin, skin, sleeves=False)
        c.rounded(76, 96, 168, 220, 60, colour)
        c.rect(92, 44, 12, 70, colour)
        c.rect(216, 44, 12, 70, colour)
        c.rect(76, 200, 168, 14, light)
    elif style == "cardigan":  # Hipster
        torso(c, "#f4f1ea", skin)
        for y in range(90, 400, 24):
            c.rect(110, y, 100, 8, "#3d3d3d")
        c.polygon([(52, 44), (120, 44), (124, 414), (52, 414)], "#d4a537")
        c.polygon([(200, 44), (268, 44), (268, 414), (196, 414)], "#d4a537")
        c.rounded(18, 74, 50, 290, 24, "#d4a537")
        c.rounded(252, 74, 50, 290, 24, "#d4a537")
    elif style == "boho":
        torso(c, colour, skin)
        skirt(c, colour, top=260, spread=50)
        dots(c, 60, 90, 260, 380, light, step=34, r=6, seed=5)
        for x in range(24, 300, 14):
            c.rect(x, 392, 6, 18, dark)
        c.polygon([(120, 44), (200, 44), (160, 110)], skin)
    elif style == "allblack":
        torso(c, "#1f1f24", skin)
        c.rounded(112, 30, 96, 40, 18, "#1f1f24")
        c.rect(80, 120, 4, 260, "#3a3a44")
        c.rect(236, 120, 4, 260, "#3a3a44")
    elif style == "party":
        torso(c, colour, skin, sleeves=False)
        skirt(c, colour, top=240, spread=70)
        dots(c, 60, 60, 260, 404, light, step=18, r=3, seed=7)
        c.polygon([(110, 44), (210, 44), (160, 100)], skin)
    elif style == "retro":
        torso(c, colour, skin)
        skirt(c, colour, top=250, spread=80)
        dots(c, 40, 70, 290, 404, "#ffffff", step=36, r=7, seed=9)
        c.polygon([(116, 44), (160, 80), (204, 44), (204, 64), (160, 100), (116, 64)], "#ffffff")
    elif style == "christmas":
        torso(c, "#c62828", skin)
        for x in range(52, 268, 24):
            c.polygon([(x, 180), (x + 12, 164), (x + 24, 180), (x + 12, 196)], "#ffffff")
        c.polygon([(160, 220), (130, 300), (190, 300)], "#2e7d32")
        c.rect(154, 300, 12, 18, "#6d4c41")
        c.star(160, 214, 10, 4, 5, "#ffd54f")
        c.rounded(112, 30, 96, 36, 16, "#ffffff")
    elif style == "wedding":
        torso(c, "#fbfaf7", skin, sleeves=False)
        skirt(c, "#fbfaf7", top=230, spread=100)
        dots(c, 40, 240, 290, 404, "#e6e0d6", step=22, r=4, seed=11)
        c.polygon([(96, 44), (224, 44), (200, 96), (120, 96)], skin)
        c.rect(70, 226, 180, 10, "#e8d9b5")
    elif style == "jacket":  # a man's default: open jacket over a tee
        torso(c, colour, skin)
        c.polygon([(128, 44), (192, 44), (180, 414), (140, 414)], "#f4f4f4")
        c.polygon([(120, 44), (150, 150), (104, 110)], dark)
        c.polygon([(200, 44), (170, 150), (216, 110)], dark)
    else:
        raise ValueError(style)
    return c


# The outfit drawings; the sheets they go to are chosen by outfit name in the game.
OUTFIT_STYLES = {
    "Default": "tee", "Elegant": "gown", "Costume": "suit", "Prom": "prom", "Swimsuit": "swimsuit",
    "Hipster": "cardigan", "Boho": "boho", "AllBlack": "allblack", "Party": "party", "Retro": "retro",
    "Christmas": "christmas", "Wedding": "wedding",
}
OUTFIT_COLOURS = {"Elegant": "#3a6fd8", "Prom": "#8e4fc7", "Swimsuit": "#f5c518", "Boho": "#e07b39",
                  "Party": "#d7263d", "Retro": "#f07cc0"}


def outfit(owner, name):
    a = ACTORS[owner]
    style = OUTFIT_STYLES[name]
    if name == "Default" and a["male"]:
        style = "jacket"
    # The player's outfits have colours of their own; everyone else wears theirs.
    colour = OUTFIT_COLOURS.get(name, a["colour"]) if owner == "Me" else a["colour"]
    return body(style, colour, a["skin"])


# -- hair --------------------------------------------------------------------
# The back picture sits behind the body and the face, the front one over the forehead.
# Back canvas: head centre x 130, top y 30, bottom y 220. Front canvas: centre x 100, top y 15.
def hair_back(style, colour, male):
    c = Canvas(*HAIR_BACK)
    hi = shade(colour, 1.35)
    if style == "Straight":
        if male:
            c.ellipse(130, 92, 80, 66, colour)
        else:
            c.rounded(40, 14, 180, 290, 86, colour)
            c.rect(122, 40, 16, 240, shade(colour, 0.85))
    elif style == "Short":
        c.ellipse(130, 104, 92, 88, colour)
        c.ellipse(130, 60, 70, 40, hi)
    elif style == "LongBraid":
        c.ellipse(130, 96, 82, 76, colour)
        for i in range(7):
            c.circle(196 - i * 2, 160 + i * 24, 17 - i, colour if i % 2 else hi)
    elif style == "Hipster":
        c.ellipse(130, 96, 80, 70, colour)
        c.circle(130, 18, 26, colour)
        c.circle(130, 18, 12, hi)
    elif style == "Boho":
        c.rounded(44, 20, 172, 270, 80, colour)
        for y in range(60, 300, 30):
            c.circle(44, y, 18, colour)
            c.circle(216, y + 15, 18, colour)
    elif style == "Party":
        rnd = random.Random(21)
        for _ in range(40):
            ang = rnd.uniform(0, 2 * math.pi)
            r = rnd.uniform(60, 112)
            c.circle(130 + math.cos(ang) * r, 120 + math.sin(ang) * r * 0.95, rnd.uniform(18, 28),
                     colour if rnd.random() < 0.7 else hi)
    elif style == "Pink":
        c.rounded(40, 14, 180, 290, 86, "#f06aa8")
        c.rect(150, 30, 22, 260, "#ffb3d6")
    elif style == "Wedding":
        c.polygon([(60, 40), (200, 40), (252, 330), (8, 330)], rgba("#ffffff", 150))
        c.ellipse(130, 96, 82, 72, colour)
        c.circle(130, 40, 30, colour)
        for x in (100, 130, 160):
            c.circle(x, 26, 6, "#ffffff")
    else:
        raise ValueError(style)
    return c


def hair_front(style, colour, male):
    c = Canvas(*HAIR_FRONT)
    hi = shade(colour, 1.35)

    def cap(bottom, col):
        c.ellipse(100, 80, 78, 68, col)
        c.erase(0, bottom, c.w, c.h)

    if style == "Straight":
        if male:
            cap(50, colour)
            for x in range(40, 170, 22):
                c.polygon([(x, 40), (x + 22, 40), (x + 8, 62)], colour)
        else:
            cap(72, colour)
            for x in range(30, 172, 20):
                c.polygon([(x, 60), (x + 20, 60), (x + 10, 80)], colour)
    elif style == "Short":
        cap(52, colour)
        c.polygon([(22, 48), (120, 30), (178, 76), (120, 52)], colour)
    elif style == "LongBraid":
        cap(46, colour)
        c.line(100, 12, 100, 44, 3, shade(colour, 0.7))
    elif style == "Hipster":
        cap(40, colour)
        c.rect(24, 36, 152, 6, shade(colour, 0.75))
    elif style == "Boho":
        cap(44, colour)
        c.rounded(22, 40, 156, 14, 6, "#e9c46a")
        for x in (50, 100, 150):
            c.circle(x, 47, 5, "#e76f51")
    elif style == "Party":
        rnd = random.Random(5)
        for _ in range(14):
            c.circle(rnd.uniform(30, 170), rnd.uniform(18, 56), rnd.uniform(12, 20), colour if rnd.random() < 0.7 else hi)
    elif style == "Pink":
        cap(66, "#f06aa8")
        c.polygon([(120, 16), (140, 18), (150, 70), (132, 70)], "#ffb3d6")
    elif style == "Wedding":
        cap(40, colour)
        c.polygon([(60, 30), (72, 6), (86, 26), (100, 0), (114, 26), (128, 6), (140, 30)], "#e8c547")
        for x in (72, 100, 128):
            c.circle(x, 12, 4, "#9ad0ec")
    else:
        raise ValueError(style)
    return c


HAIRSTYLES = ["Straight", "Hipster", "Boho", "Short", "LongBraid", "Party", "Pink", "Wedding"]


def hair_pair(owner, style):
    a = ACTORS[owner]
    return hair_back(style, a["hair"], a["male"]), hair_front(style, a["hair"], a["male"])


# -- interface pieces ----------------------------------------------------------
def bordered_round(w, h, r, fill, border, width=4):
    c = Canvas(w, h)
    c.rounded(0, 0, w, h, r, border)
    c.rounded(width, width, w - 2 * width, h - 2 * width, r - width, fill)
    return c


def stage_ui():
    s = Sheet()
    s.add("BubblePaper", bordered_round(500, 210, 34, "#fffaf0", INK))
    shadow = Canvas(500, 210)
    shadow.rounded(0, 0, 500, 210, 34, (0, 0, 0, 80))
    s.add("BubbleShadow", shadow)
    tail = Canvas(60, 50)
    tail.polygon([(4, 50), (56, 50), (44, 0)], INK)
    tail.polygon([(12, 52), (50, 52), (42, 10)], "#fffaf0")
    s.add("BubbleTail", tail)
    # A thought cloud whose outline stays clear of the bubble's text: a body
    # that holds the whole text area (the bubble's 500 x 210 less the text's
    # margins, centred), with lobes around its edge.
    cloud = Canvas(540, 300)
    body = (14, 36, 512, 228, 70)  # x, y, w, h, corner radius
    lobes = [(66, 88, 58), (160, 64, 62), (270, 70, 68), (380, 64, 62), (474, 88, 58), (488, 200, 50),
             (400, 242, 56), (270, 238, 60), (140, 242, 56), (52, 200, 50)]
    x, y, w, h, r = body
    cloud.rounded(x, y, w, h, r, "#9bb7d4")
    for cx, cy, cr in lobes:
        cloud.circle(cx, cy, cr, "#9bb7d4")
    cloud.rounded(x + 5, y + 5, w - 10, h - 10, r - 5, "#ffffff")
    for cx, cy, cr in lobes:
        cloud.circle(cx, cy, cr - 5, "#ffffff")
    s.add("Cloud", cloud)
    puff = Canvas(48, 48)
    puff.circle(24, 24, 23, "#9bb7d4")
    puff.circle(24, 24, 19, "#ffffff")
    s.add("CloudPuff", puff)
    clock = Canvas(96, 96)
    clock.circle(48, 48, 47, INK)
    clock.circle(48, 48, 42, "#fffdf6")
    for i in range(12):
        t = math.radians(i * 30)
        r0 = 32 if i % 3 else 28
        clock.line(48 + math.sin(t) * r0, 48 - math.cos(t) * r0, 48 + math.sin(t) * 38, 48 - math.cos(t) * 38,
                   3 if i % 3 else 5, INK)
    clock.circle(48, 48, 5, "#c0392b")
    s.add("ClockFace", clock)
    hour = Canvas(10, 32)
    hour.rounded(0, 0, 10, 32, 5, INK)
    s.add("HandHour", hour)
    minute = Canvas(8, 44)
    minute.rounded(0, 0, 8, 44, 4, "#c0392b")
    s.add("HandMinute", minute)
    badge = Canvas(96, 96)
    badge.circle(48, 48, 47, shade(NARRATOR, 0.7))
    badge.circle(48, 48, 42, NARRATOR)
    badge.star(48, 50, 22, 10, 5, "#fff3c4")
    s.add("Badge", badge)
    mic = Canvas(48, 48)
    mic.rounded(16, 2, 16, 26, 8, INK)
    mic.arc(24, 20, 13, 12, 0, 180, 3, INK)
    mic.line(24, 32, 24, 42, 3, INK)
    mic.line(14, 44, 34, 44, 4, INK)
    s.add("Mic", mic)
    phone = Canvas(90, 160)
    phone.rounded(0, 0, 90, 160, 16, "#22252b")
    phone.rounded(8, 16, 74, 124, 6, "#7fd0f5")
    phone.rounded(34, 6, 22, 5, 2, "#555a63")
    phone.circle(45, 150, 5, "#555a63")
    phone.heart(45, 78, 34, "#ff5d8f")
    s.add("Phone", phone)
    arrow = Canvas(56, 56)
    arrow.circle(28, 28, 27, "#2bb3a3")
    arrow.polygon([(21, 14), (42, 28), (21, 42)], "#ffffff")
    s.add("NextArrow", arrow)
    s.add("AnswerButton", bordered_round(460, 96, 30, "#ffffff", "#b9b2c4", 4))
    frame = Canvas(76, 76)
    frame.circle(38, 38, 37, "#d6d0de")
    frame.circle(38, 38, 33, "#f7f5fa")
    s.add("ThumbFrame", frame)
    spot = Canvas(480, 90)
    spot.ellipse(240, 45, 238, 44, (0, 0, 0, 60))
    spot.ellipse(240, 45, 180, 30, (0, 0, 0, 40))
    s.add("StageSpot", spot)
    home = Canvas(120, 120)
    home.circle(60, 60, 59, "#2bb3a3")
    home.circle(60, 60, 52, "#34c6b5")
    home.polygon([(30, 60), (60, 32), (90, 60)], "#ffffff")
    home.rect(40, 58, 40, 32, "#ffffff")
    home.rect(54, 70, 12, 20, "#34c6b5")
    s.add("HomeButton", home)
    bill = Canvas(28, 16)
    bill.rect(0, 0, 28, 16, "#3f9d4b")
    bill.rect(2, 2, 24, 12, "#66c172")
    bill.circle(14, 8, 4, "#3f9d4b")
    s.add("Bill", bill)
    confetti = Canvas(12, 12)
    confetti.rect(0, 0, 12, 12, "#ffffff")
    s.add("Confetti", confetti)
    panel = bordered_round(460, 260, 40, "#fffaf0", INK)
    s.add("Panel", panel)
    return s


def thumbs():
    s = Sheet(512)
    size = 68
    # Pictures that the answers tint with their colour word are drawn white.
    dress = Canvas(size, size)
    dress.polygon([(26, 6), (42, 6), (46, 26), (60, 62), (8, 62), (22, 26)], "#ffffff")
    dress.rect(24, 24, 20, 4, "#dddddd")
    s.add("Thumb_Color", dress)
    heart = Canvas(size, size)
    heart.heart(34, 36, 52, "#ffffff")
    s.add("Thumb_Answer", heart)
    text = Canvas(size, size)
    text.rounded(6, 10, 56, 38, 12, "#ffffff")
    text.polygon([(18, 46), (30, 46), (14, 60)], "#ffffff")
    s.add("Thumb_Text", text)
    roof = Canvas(size, size)
    roof.rounded(0, 0, size, size, 14, "#1d2a4d")
    roof.circle(48, 18, 9, "#f7e7a1")
    for x, h in ((4, 30), (16, 42), (30, 24), (42, 36), (54, 28)):
        roof.rect(x, size - h, 12, h, "#0f172e")
        roof.rect(x + 4, size - h + 6, 3, 3, "#f7d774")
    s.add("Thumb_Roof", roof)
    dance = Canvas(size, size)
    dance.rounded(0, 0, size, size, 14, "#4a2670")
    dance.circle(34, 22, 13, "#c9d3e0")
    dance.line(34, 0, 34, 10, 2, "#c9d3e0")
    for x, y, col in ((14, 50, "#ff5d8f"), (34, 54, "#ffd23f"), (54, 50, "#3bceac")):
        dance.circle(x, y, 6, col)
        dance.line(x + 5, y, x + 5, y - 16, 3, col)
    s.add("Thumb_Dance", dance)
    return s


# -- effect props --------------------------------------------------------------
def effects():
    s = Sheet()
    ball = Canvas(64, 64)
    ball.circle(32, 32, 31, "#e07b1f")
    ball.line(1, 32, 63, 32, 3, "#5a2d0c")
    ball.line(32, 1, 32, 63, 3, "#5a2d0c")
    ball.arc(6, 32, 18, 26, -60, 60, 3, "#5a2d0c")
    ball.arc(58, 32, 18, 26, 120, 240, 3, "#5a2d0c")
    s.add("Ball", ball)
    paper = Canvas(80, 100)
    paper.polygon([(4, 8), (70, 2), (76, 92), (8, 98)], "#fdfdf8")
    for y in range(22, 90, 12):
        paper.line(14, y, 66, y - 2, 2, "#9bb7d4")
    s.add("Paper", paper)
    photo = Canvas(200, 150)
    photo.rect(0, 0, 200, 150, "#ffffff")
    photo.rect(10, 10, 180, 104, "#8fc1e3")
    photo.rect(10, 84, 180, 30, "#6aa84f")
    for x, col in ((70, ACTORS["Me"]["colour"]), (130, ACTORS["Steven"]["colour"])):
        photo.circle(x, 50, 14, "#f2c9a0")
        photo.rounded(x - 18, 64, 36, 40, 12, col)
    photo.heart(100, 40, 18, "#ff5d8f")
    s.add("Photo", photo)
    torch = Canvas(150, 50)
    torch.polygon([(96, 25), (150, 2), (150, 48)], rgba("#fff6b0", 150))
    torch.rounded(0, 15, 70, 20, 6, "#44474f")
    torch.polygon([(66, 10), (96, 4), (96, 46), (66, 40)], "#6b6f78")
    s.add("Flashlight", torch)
    bear = Canvas(160, 180)
    brown, light = "#a0673a", "#d9a066"
    bear.circle(40, 36, 22, brown)
    bear.circle(120, 36, 22, brown)
    bear.ellipse(80, 120, 58, 56, brown)
    bear.circle(80, 64, 46, brown)
    bear.circle(80, 78, 18, light)
    bear.ellipse(80, 128, 32, 30, light)
    bear.circle(64, 56, 5, INK)
    bear.circle(96, 56, 5, INK)
    bear.circle(80, 72, 6, INK)
    bear.circle(32, 150, 20, brown)
    bear.circle(128, 150, 20, brown)
    bear.polygon([(60, 108), (80, 100), (100, 108), (80, 116)], "#e05a7a")
    s.add("TeddyBear", bear)
    hearts = Canvas(270, 480)
    rnd = random.Random(31)
    for _ in range(26):
        hearts.heart(rnd.uniform(10, 260), rnd.uniform(10, 470), rnd.uniform(14, 34),
                     rgba(rnd.choice(["#ff5d8f", "#ff8fb1", "#ffc2d4"]), 220))
    s.add("MomentHearts", hearts)
    burst = Canvas(270, 480)
    for i in range(16):
        t = math.radians(i * 22.5)
        burst.polygon([(135, 240), (135 + math.cos(t - 0.08) * 300, 240 + math.sin(t - 0.08) * 300),
                       (135 + math.cos(t + 0.08) * 300, 240 + math.sin(t + 0.08) * 300)], rgba("#fff3b0", 120))
    burst.star(135, 240, 60, 24, 8, "#fff7d1")
    s.add("MomentBurst", burst)
    frame = Canvas(270, 480)
    frame.rect(0, 0, 270, 480, rgba("#ff8fb1", 90))
    frame.erase(18, 18, 234, 444)
    frame.rect(18, 18, 234, 444, rgba("#ff8fb1", 30))
    s.add("MomentFrame", frame)
    flower = Canvas(120, 200)
    flower.line(60, 80, 58, 196, 6, "#2e7d32")
    flower.ellipse(38, 140, 20, 9, "#43a047")
    flower.ellipse(80, 120, 20, 9, "#43a047")
    for i in range(6):
        t = math.radians(i * 60)
        flower.circle(60 + math.cos(t) * 22, 56 + math.sin(t) * 22, 20, "#d7263d")
    flower.circle(60, 56, 16, "#a81d30")
    s.add("Flower", flower)
    heart = Canvas(64, 64)
    heart.heart(32, 34, 58, "#ff3366")
    s.add("Heart", heart)
    spark = Canvas(24, 24)
    spark.star(12, 12, 12, 4, 4, "#ffffff")
    s.add("Sparkle", spark)
    return s


# -- backgrounds (drawn at half size; the stage shows them at 720 x 960) -----------
BG = (360, 480)


def bg_room():
    c = Canvas(*BG, background="#e9dcc9")
    c.rect(0, 330, 360, 150, "#b98b5e")
    for x in range(0, 360, 40):
        c.rect(x, 330, 2, 150, "#a47850")
    c.rect(40, 80, 120, 120, "#8d6e63")
    c.rect(46, 86, 108, 108, "#9fd3f0")
    c.circle(130, 110, 14, "#fff3b0")
    c.rect(98, 86, 4, 108, "#8d6e63")
    c.rect(28, 70, 30, 150, "#e57373")
    c.rect(142, 70, 30, 150, "#e57373")
    c.rounded(200, 260, 150, 90, 12, "#5c6bc0")
    c.rect(200, 250, 40, 30, "#ffffff")
    c.rect(230, 60, 70, 90, "#ffcc80")
    c.star(265, 105, 22, 9, 5, "#ef6c00")
    c.rect(320, 250, 6, 80, "#6d4c41")
    c.polygon([(306, 230), (340, 230), (332, 254), (314, 254)], "#ffe082")
    return c


def bg_party():
    c = Canvas(*BG)
    c.vertical_gradient("#1b1035", "#3b1e5e", 0, 330)
    for y in range(330, 480, 30):
        for x in range(0, 360, 30):
            col = ["#5e35b1", "#ec407a", "#26c6da", "#ffca28"][(x // 30 + y // 30) % 4]
            c.rect(x, y, 29, 29, col)
    for x, col in ((60, "#ff5d8f"), (180, "#3bceac"), (300, "#ffd23f")):
        c.polygon([(x, 0), (x - 50, 330), (x + 50, 330)], rgba(col, 45))
    for i in range(12):
        x = 10 + i * 30
        c.polygon([(x, 40), (x + 30, 40), (x + 15, 62)], ["#ff5d8f", "#ffd23f", "#3bceac"][i % 3])
    c.line(0, 40, 360, 40, 2, "#f0f0f0")
    c.circle(180, 100, 28, "#c9d3e0")
    for a in range(0, 360, 45):
        t = math.radians(a)
        c.circle(180 + math.cos(t) * 16, 100 + math.sin(t) * 16, 4, "#ffffff")
    return c


def bg_roof():
    c = Canvas(*BG)
    c.vertical_gradient("#0b1230", "#2a3a6e", 0, 360)
    rnd = random.Random(41)
    for _ in range(60):
        c.circle(rnd.uniform(0, 360), rnd.uniform(0, 220), rnd.uniform(0.8, 1.8), "#fdfbe6")
    c.circle(280, 70, 26, "#f7e7a1")
    c.circle(292, 62, 24, "#1a2550")
    x = 0
    while x < 360:
        w = rnd.randint(26, 52)
        h = rnd.randint(60, 170)
        c.rect(x, 360 - h, w, h, "#111a36")
        for wy in range(360 - h + 8, 352, 14):
            for wx in range(x + 5, x + w - 6, 10):
                if rnd.random() < 0.45:
                    c.rect(wx, wy, 5, 7, "#f7d774")
        x += w + 2
    c.rect(0, 360, 360, 120, "#4a4f5c")
    c.rect(0, 352, 360, 12, "#6b7180")
    return c


def bg_campus():
    c = Canvas(*BG)
    c.vertical_gradient("#8fd0f5", "#d6f0fb", 0, 300)
    c.rect(0, 300, 360, 180, "#7cb342")
    c.polygon([(150, 300), (210, 300), (260, 480), (100, 480)], "#d7ccc8")
    c.rect(60, 120, 240, 180, "#efe6d8")
    c.polygon([(50, 120), (310, 120), (180, 60)], "#b0a08a")
    for x in range(80, 300, 40):
        c.rect(x, 140, 14, 160, "#ffffff")
    c.rect(160, 230, 40, 70, "#6d4c41")
    for x in (20, 330):
        c.rect(x - 4, 230, 8, 80, "#6d4c41")
        c.circle(x, 210, 36, "#558b2f")
    return c


def bg_harbour():
    c = Canvas(*BG)
    c.vertical_gradient("#ffcf99", "#ffe8cc", 0, 260)
    c.circle(90, 200, 40, "#ffb066")
    c.vertical_gradient("#2f7fb5", "#1d4e73", 260, 480)
    for y in range(280, 480, 26):
        c.line(20, y, 120, y, 2, "#5aa6d6")
        c.line(200, y + 12, 320, y + 12, 2, "#5aa6d6")
    c.polygon([(200, 250), (330, 250), (310, 280), (220, 280)], "#8d6e63")
    c.line(265, 250, 265, 150, 4, "#5d4037")
    c.polygon([(268, 155), (268, 240), (320, 240)], "#fafafa")
    c.rect(0, 380, 140, 24, "#6d4c41")
    for x in range(10, 140, 30):
        c.rect(x, 404, 8, 76, "#5d4037")
    return c


def bg_end():
    c = Canvas(*BG)
    c.vertical_gradient("#2bb3a3", "#1d3a5f")
    rnd = random.Random(51)
    for _ in range(30):
        c.star(rnd.uniform(0, 360), rnd.uniform(0, 480), rnd.uniform(3, 7), 1.5, 4, rgba("#ffffff", 160))
    return c


def bg_restaurant():
    c = Canvas(*BG, background="#7a3b2e")
    c.rect(0, 0, 360, 300, "#8e4a3a")
    for x in range(0, 360, 60):
        c.rect(x + 26, 40, 8, 120, "#c98f5a")
        c.circle(x + 30, 36, 10, "#ffe082")
    c.rect(0, 300, 360, 180, "#4e2a22")
    for x in (70, 250):
        c.ellipse(x, 360, 70, 18, "#f5f0e6")
        c.rect(x - 60, 360, 120, 60, "#f5f0e6")
        c.rect(x - 3, 330, 6, 22, "#fff8e1")
        c.circle(x, 326, 5, "#ffb300")
    return c


BACKGROUNDS = {"Bg_Room": bg_room, "Bg_Party": bg_party, "Bg_Roof": bg_roof, "Bg_Campus": bg_campus,
               "Bg_Harbour": bg_harbour, "Bg_End": bg_end}


# -- the sheets -------------------------------------------------------------------
def write_all(content):
    tex = content / "Texture"
    written = []

    for name, a in ACTORS.items():
        s = Sheet()
        for e in EMOTIONS:
            s.add(f"{name}_{e}", face(name, e))
        written += s.write(tex / f"{a['sheet']}.xml", f"faces of {name}, one per emotion")
    narr = Sheet()
    b = Canvas(96, 96)
    b.circle(48, 48, 47, NARRATOR)
    narr.add("Narator_Badge", b)
    written += narr.write(tex / "actor_narator.xml", "the narrators, who show no face")

    # Outfits and hairstyles go to the sheets the wardrobe looks them up in; the
    # Maple Cove book's cast wears them (cast.py), with its own faces and places.
    written += cast.write_wardrobe(tex, places.wardrobe_extra())
    written += cast.write_faces(tex) + cast.write_props(tex) + places.write_all(tex)

    written += stage_ui().write(tex / "stage_ui.xml", "bubble, cloud, clock, buttons and other stage pieces")
    answer_thumbs = thumbs()
    cast.add_thumbs(answer_thumbs)
    written += answer_thumbs.write(tex / "answer_thumbs.xml", "answer thumbnails; the white ones take a colour")
    written += effects().write(tex / "effects.xml", "props of the staged effects")
    bgs = Sheet(1100)
    for name, fn in BACKGROUNDS.items():
        bgs.add(name, fn())
    written += bgs.write(tex / "backgrounds.xml", "scene backgrounds, drawn at half size")
    return written
