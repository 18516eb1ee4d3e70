"""The placeholder pictures: the stage's interface pieces, answer thumbnails,
effect props, the narrator's badge and the menus' backgrounds, written as
sprite sheets under content/Texture; the cast (faces, wardrobe, hair) and the
book's places come from cast.py and places.py."""

import math
import random

import cast
import places
from raster import Canvas, Sheet, rgba, shade

# The two figures of the photo prop, in the colours of the player and Steven.
PHOTO_COLOURS = ("#2bb3a3", "#3d7fd9")
NARRATOR = "#d9a33a"
INK = "#2e2a33"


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
    for x, col in zip((70, 130), PHOTO_COLOURS):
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


# The story stage's default (every story scene has its own) and the start and end menus' card.
BACKGROUNDS = {"Bg_Room": bg_room, "Bg_End": bg_end}


# -- the sheets -------------------------------------------------------------------
def write_all(content):
    tex = content / "Texture"
    written = []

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
