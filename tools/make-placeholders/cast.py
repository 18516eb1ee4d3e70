"""The cast of the Maple Cove book: faces, outfits, hairstyles and the answer
thumbnails that show them, in the flat style of the other placeholders.

Sections:
  1. the cast: colours, hair, eyes and the details that tell them apart
  2. faces, one per emotion
  3. bodies: every outfit of the wardrobe table
  4. hair: the back and front picture of every hairstyle
  5. thumbnails made from the wardrobe pictures, scaled down
  6. the sheets: faces per actor, wardrobe and hair in the sheets the game
     looks them up in

Sizes match the rectangles of Layouts/Actor: face 170 x 190 (head centre
85, 100), body 320 x 410 (its top edge is the bottom of the neck's picture,
the bubble hides it below y 150), hair behind 260 x 330 (head centre 130,
130), hair in front 200 x 110 (head centre 100, 115, below the picture)."""

import math
import random

from raster import Canvas, Sheet, rgba, shade

INK = "#2e2a33"
WHITE = "#ffffff"
EMOTIONS = ["Neutral", "Joy", "Surprise", "Contempt", "Sadness", "Anger", "Disgust", "Fear"]

FACE = (170, 190)
BODY = (320, 410)
HAIR_BACK = (260, 330)
HAIR_FRONT = (200, 110)


# -- 1. the cast ------------------------------------------------------------------
# "ring" is the actor's own colour: the outline of the face and the colour of
# their path where they have one (Steven red, Michael blue, Andrew green).
CAST = {
    "Me": {"sheet": "actor_me", "ring": "#5fc9a4", "skin": "#f3cda8", "hair": "#7b4427", "eyes": "#8c7a36",
           "male": False, "marks": ["lashes"]},
    "Ana": {"sheet": "actor_ana", "ring": "#f2b705", "skin": "#f7d6bd", "hair": "#d2452b", "eyes": "#3f8a4a",
            "male": False, "marks": ["lashes", "hoops"]},
    "Pedro": {"sheet": "actor_pedro", "ring": "#e0607e", "skin": "#d9a47e", "hair": "#3b2416", "eyes": "#5a3a22",
              "male": True, "marks": ["freckles"]},
    "Steven": {"sheet": "actor_steven", "ring": "#d33a3a", "skin": "#f5d3b3", "hair": "#d9b45e", "eyes": "#3f78c0",
               "male": True, "marks": ["jaw"]},
    "Michael": {"sheet": "actor_michael", "ring": "#2f58b0", "skin": "#c98e66", "hair": "#231813",
                "eyes": "#4a2e1c", "male": True, "marks": ["pencil"]},
    "Andrew": {"sheet": "actor_andrew", "ring": "#5e9440", "skin": "#efc7a6", "hair": "#151515", "eyes": "#3a2a1e",
               "male": True, "marks": ["paint"]},
}


def person(name):
    return CAST[name]


# -- 2. faces ---------------------------------------------------------------------
def head(p):
    c = Canvas(*FACE)
    cx, cy = 85, 100
    ry = 86 if "jaw" in p["marks"] else 84
    for side in (-1, 1):  # ears first, so the head's outline crosses them
        c.ellipse(cx + side * 70, cy + 4, 12, 17, p["ring"])
        c.ellipse(cx + side * 70, cy + 4, 8, 13, shade(p["skin"], 0.93))
    c.ellipse(cx, cy, 72, ry, p["ring"])
    c.ellipse(cx, cy, 66, ry - 6, p["skin"])
    return c, cx, cy


def eyes(c, cx, cy, kind, p):
    iris = p["eyes"]
    for side in (-1, 1):
        x, y = cx + side * 27, cy - 8
        if kind == "round":
            c.circle(x, y, 8, iris)
            c.circle(x, y, 4.5, INK)
            c.circle(x + 2.5, y - 2.5, 2.2, WHITE)
        elif kind == "happy":
            c.arc(x, y + 4, 9, 8, 200, 340, 4, INK)
        elif kind == "wide":
            c.circle(x, y, 12, WHITE)
            c.ring(x, y, 12, 2.5, INK)
            c.circle(x, y, 6, iris)
            c.circle(x, y, 3, INK)
        elif kind == "small":
            c.circle(x, y, 12, WHITE)
            c.ring(x, y, 12, 2.5, INK)
            c.circle(x, y, 2.8, INK)
        elif kind == "lidded":
            c.circle(x, y, 8, iris)
            c.circle(x, y + 1, 4, INK)
            c.rect(x - 10, y - 11, 20, 9, p["skin"])
            c.line(x - 9, y - 2, x + 9, y - 2, 3, INK)
        elif kind == "shut":
            c.line(x - 9, y, x + 9, y, 4, INK)
        if "lashes" in p["marks"] and kind in ("round", "wide", "lidded"):
            c.line(x + side * 8, y - 6, x + side * 14, y - 11, 2.5, INK)


def brows(c, cx, cy, kind, colour, thick):
    w = 5 if thick else 4
    for side in (-1, 1):
        x, y = cx + side * 27, cy - 30
        if kind == "flat":
            c.line(x - 11, y, x + 11, y, w, colour)
        elif kind == "raised":
            c.arc(x, y - 2, 12, 7, 200, 340, w, colour)
        elif kind == "angry":  # lower towards the nose
            c.line(x - 11 * side, y + 6, x + 11 * side, y - 5, w + 1, colour)
        elif kind == "sad":  # higher towards the nose
            c.line(x - 11 * side, y - 6, x + 11 * side, y + 4, w, colour)
        elif kind == "one":
            if side < 0:
                c.line(x - 11, y + 2, x + 11, y + 2, w, colour)
            else:
                c.arc(x, y - 4, 12, 8, 200, 340, w, colour)


def marks(c, cx, cy, p):
    """What tells the actor apart at a glance, drawn on every face."""
    skin = p["skin"]
    c.arc(cx, cy + 12, 6, 5, 20, 160, 3, shade(skin, 0.78))  # nose
    if "freckles" in p["marks"]:
        rnd = random.Random(7)
        for side in (-1, 1):
            for _ in range(7):
                c.circle(cx + side * rnd.uniform(16, 42), cy + rnd.uniform(4, 20), 2, shade(skin, 0.7))
    if "hoops" in p["marks"]:
        for side in (-1, 1):
            c.ring(cx + side * 72, cy + 30, 11, 4, "#e7b416")
    if "pencil" in p["marks"]:  # tucked behind the right ear
        c.line(cx + 56, cy - 22, cx + 80, cy + 22, 8, "#f2c14e")
        c.line(cx + 56, cy - 22, cx + 60, cy - 15, 8, "#f28ca0")
        c.polygon([(cx + 76, cy + 16), (cx + 84, cy + 12), (cx + 84, cy + 28)], "#e8d2a8")
    if "paint" in p["marks"]:
        c.ellipse(cx - 44, cy + 26, 6, 4, "#4aa3df")
        c.circle(cx - 36, cy + 31, 2.5, "#f2a541")


def face(name, emotion):
    p = person(name)
    c, cx, cy = head(p)
    brow = shade(p["hair"], 0.75 if sum(rgba(p["hair"])[:3]) > 400 else 0.9)
    thick = p["male"]
    blush = rgba("#f27a8a", 110)
    m = cy + 38
    if emotion == "Neutral":
        brows(c, cx, cy, "flat", brow, thick)
        eyes(c, cx, cy, "round", p)
        c.arc(cx, m - 10, 16, 8, 40, 140, 4, INK)
    elif emotion == "Joy":
        brows(c, cx, cy, "raised", brow, thick)
        eyes(c, cx, cy, "happy", p)
        c.ellipse(cx - 42, cy + 18, 12, 7, blush)
        c.ellipse(cx + 42, cy + 18, 12, 7, blush)
        c.polygon([(cx - 26, m - 6), (cx + 26, m - 6), (cx + 14, m + 12), (cx - 14, m + 12)], INK)
        c.rect(cx - 20, m - 6, 40, 4, WHITE)
        c.ellipse(cx, m + 6, 11, 5, "#e0606e")
    elif emotion == "Surprise":
        brows(c, cx, cy, "raised", brow, thick)
        eyes(c, cx, cy, "wide", p)
        c.ellipse(cx, m + 2, 10, 14, INK)
        c.ellipse(cx, m + 7, 6, 6, "#e0606e")
    elif emotion == "Contempt":
        brows(c, cx, cy, "one", brow, thick)
        eyes(c, cx, cy, "lidded", p)
        c.polyline([(cx - 16, m + 2), (cx + 6, m + 2), (cx + 20, m - 8)], 4, INK)
    elif emotion == "Sadness":
        brows(c, cx, cy, "sad", brow, thick)
        eyes(c, cx, cy, "round", p)
        c.arc(cx, m + 14, 18, 12, 200, 340, 4, INK)
        c.ellipse(cx + 30, cy + 14, 5, 9, "#7cc4f0")
    elif emotion == "Anger":
        brows(c, cx, cy, "angry", INK, thick)
        eyes(c, cx, cy, "round", p)
        c.ellipse(cx - 42, cy + 18, 13, 7, rgba("#e04040", 120))
        c.ellipse(cx + 42, cy + 18, 13, 7, rgba("#e04040", 120))
        c.rounded(cx - 20, m - 4, 40, 14, 6, INK)
        c.rect(cx - 14, m - 1, 28, 4, WHITE)
    elif emotion == "Disgust":
        brows(c, cx, cy, "angry", brow, thick)
        eyes(c, cx, cy, "shut", p)
        c.ellipse(cx - 42, cy + 20, 12, 7, rgba("#8fc46a", 130))
        c.ellipse(cx + 42, cy + 20, 12, 7, rgba("#8fc46a", 130))
        c.polyline([(cx - 20, m), (cx - 10, m - 6), (cx, m), (cx + 10, m - 6), (cx + 20, m)], 4, INK)
    elif emotion == "Fear":
        brows(c, cx, cy, "sad", brow, thick)
        eyes(c, cx, cy, "small", p)
        c.rounded(cx - 16, m - 6, 32, 20, 9, INK)
        c.rect(cx - 12, m - 4, 24, 4, WHITE)
        c.ellipse(cx + 50, cy - 34, 6, 10, "#7cc4f0")
    else:
        raise ValueError(emotion)
    marks(c, cx, cy, p)
    return c


def blank_head():
    """The template's head, seen only on an actor without faces; the faces cover it exactly."""
    c = Canvas(*FACE)
    c.ellipse(85, 100, 72, 84, "#b9b2a8")
    c.ellipse(85, 100, 66, 78, "#f0d2b4")
    return c


# -- 3. bodies --------------------------------------------------------------------
# x of the body's middle; shoulders at y 44, the arms hang at both sides.
MID = 160


def neck(c, skin, bottom=64):
    c.rect(MID - 20, 0, 40, bottom, skin)
    c.rect(MID - 20, 0, 40, 8, shade(skin, 0.88))  # shadow under the chin


def arms(c, colour, cuff=None, skin=None, short=False):
    """Both arms; short sleeves end at y 180 and show the skin below."""
    for x in (18, 252):
        if short and skin:
            c.rounded(x, 74, 50, 290, 24, skin)
            c.rounded(x, 74, 50, 110, 24, colour)
        else:
            c.rounded(x, 74, 50, 290, 24, colour)
            if cuff:
                c.rect(x + 2, 330, 46, 16, cuff)


def torso(c, colour, top=44):
    c.rounded(52, top, 216, 414 - top, 56, colour)


def vneck(c, skin, depth=96, half=30):
    c.polygon([(MID - half, 44), (MID + half, 44), (MID, depth)], skin)


def skirt(c, colour, top=250, spread=60):
    c.polygon([(70, top), (250, top), (250 + spread, 410), (70 - spread, 410)], colour)


def on_cloth(c, cloth, draw):
    """Runs draw(layer) on a clear layer and keeps what lands on pixels of the colour `cloth`,
    so a print stays on the fabric and off the skin and the background."""
    layer = Canvas(c.w, c.h)
    draw(layer)
    key = bytes(rgba(cloth))
    for i in range(0, len(c.px), 4):
        if layer.px[i + 3] and c.px[i:i + 4] == key:
            c.px[i:i + 4] = layer.px[i:i + 4]


def sparkle(c, cloth, colours, n, seed, r=(2, 4)):
    rnd = random.Random(seed)

    def draw(layer):
        for _ in range(n):
            layer.star(rnd.uniform(0, c.w), rnd.uniform(40, c.h), rnd.uniform(*r) * 2, rnd.uniform(*r) * 0.6, 4,
                       rnd.choice(colours))
    on_cloth(c, cloth, draw)


def polka(c, cloth, colour, step=30, r=6):
    def draw(layer):
        for row, y in enumerate(range(r, c.h, step)):
            for x in range((row % 2) * step // 2, c.w + step, step):
                layer.circle(x, y, r, colour)
    on_cloth(c, cloth, draw)


def buttons(c, x, ys, colour, r=5):
    for y in ys:
        c.circle(x, y, r, colour)
        c.circle(x - 1.5, y - 1.5, r * 0.35, shade(colour, 1.4))


def sketchbook(c):
    """Under her left arm (the picture's right), so it shows beside the bubble."""
    c.polygon([(232, 150), (300, 140), (306, 250), (238, 262)], "#e86f51")
    c.polygon([(238, 156), (296, 148), (300, 244), (243, 254)], "#f7efe2")
    for i in range(6):
        c.circle(236 + i * 0.2, 162 + i * 17, 3, INK)
    c.rounded(252, 74, 50, 150, 24, "#7fd6b5")  # the arm over it


def body_me_default(skin):
    c = Canvas(*BODY)
    mint, dark = "#7fd6b5", "#5fb898"
    neck(c, skin)
    torso(c, WHITE)
    c.rect(52, 300, 216, 110, "#4d6fa8")  # jeans
    c.rect(MID - 2, 320, 4, 90, "#3c5a8c")
    vneck(c, skin, 80, 24)
    c.polygon([(52, 60), (138, 44), (146, 300), (52, 300)], mint)
    c.polygon([(268, 60), (182, 44), (174, 300), (268, 300)], mint)
    c.rounded(52, 44, 60, 80, 30, mint)
    c.rounded(208, 44, 60, 80, 30, mint)
    c.line(140, 48, 146, 296, 3, dark)
    c.line(180, 48, 174, 296, 3, dark)
    c.rect(52, 286, 216, 16, dark)
    buttons(c, 134, range(120, 290, 34), "#f7efe2", 4)
    arms(c, mint, cuff=dark)
    sketchbook(c)
    return c


def body_party(skin):  # the colour of a summer night
    c = Canvas(*BODY)
    navy = "#28306e"
    neck(c, skin)
    torso(c, skin)
    arms(c, skin)
    c.rounded(70, 90, 180, 170, 40, navy)
    c.rect(100, 44, 8, 60, navy)
    c.rect(212, 44, 8, 60, navy)
    skirt(c, navy, top=230, spread=80)
    c.rect(70, 226, 180, 12, "#e9c46a")
    sparkle(c, navy, ["#ffe9a8", "#bcc7ff", WHITE], 90, 11)
    return c


def body_swimsuit(skin):
    c = Canvas(*BODY)
    coral = "#ff6f61"
    neck(c, skin)
    torso(c, skin)
    arms(c, skin)
    c.rounded(78, 92, 164, 230, 60, coral)
    c.rect(96, 44, 14, 70, coral)
    c.rect(210, 44, 14, 70, coral)
    for y in (150, 190, 230, 270):
        c.rect(80, y, 160, 10, WHITE)
    c.polygon([(60, 300), (260, 290), (290, 410), (40, 410)], rgba("#ffd6a5", 200))  # the wrap skirt
    c.circle(230, 300, 10, "#f7a072")
    return c


def body_retro(skin):  # the Fourth of July dress, with pockets
    c = Canvas(*BODY)
    navy = "#203a78"
    neck(c, skin)
    torso(c, navy)
    arms(c, navy, short=True, skin=skin)
    skirt(c, navy, top=240, spread=90)
    polka(c, navy, WHITE, step=34, r=6)
    c.polygon([(118, 44), (MID, 84), (202, 44), (206, 66), (MID, 104), (114, 66)], WHITE)
    c.rect(64, 228, 192, 18, "#d7263d")
    c.circle(MID, 237, 12, "#d7263d")
    for x in (86, 206):
        c.rounded(x, 292, 30, 26, 6, shade(navy, 1.25))
    return c


def body_boho(skin):
    c = Canvas(*BODY)
    rust, cream = "#c8643b", "#f6e7cf"
    neck(c, skin)
    torso(c, rust)
    for x in (8, 244):  # bell sleeves
        c.polygon([(x + 12, 74), (x + 54, 74), (x + 68, 364), (x, 364)], rust)
    c.polygon([(96, 44), (224, 44), (214, 120), (106, 120)], cream)
    vneck(c, skin, 88, 20)
    for i, x in enumerate(range(112, 212, 16)):
        c.circle(x, 110, 5, ["#2a9d8f", "#e9c46a", "#e76f51"][i % 3])
    skirt(c, rust, top=250, spread=56)
    c.rect(60, 240, 200, 10, "#8a4b2c")
    for x in (120, 140):
        c.line(x, 250, x - 6, 300, 4, "#8a4b2c")
        c.circle(x - 6, 302, 6, "#e9c46a")
    for x in range(20, 300, 12):
        c.rect(x, 392, 5, 18, shade(rust, 0.75))
    return c


def body_costume(skin):  # a midnight-blue witch's coat; many buttons
    c = Canvas(*BODY)
    coat, gold = "#1f2a5a", "#e9c46a"
    neck(c, skin, 40)
    torso(c, coat, top=30)
    arms(c, coat, cuff=gold)
    c.polygon([(96, 20), (MID, 60), (224, 20), (236, 70), (MID, 90), (84, 70)], "#2e3d7c")
    skirt(c, coat, top=260, spread=70)
    for x in (136, 184):
        buttons(c, x, range(106, 400, 26), gold, 5)
    c.star(100, 130, 14, 6, 5, gold)
    c.star(226, 210, 9, 4, 5, "#bcc7ff")
    return c


def body_hipster(skin):  # denim jacket with patches sewn on, over a striped tee
    c = Canvas(*BODY)
    denim, seam = "#5a86bd", "#3f6797"
    neck(c, skin)
    torso(c, WHITE)
    for y in range(60, 300, 20):
        c.rect(120, y, 80, 9, INK)
    c.rect(52, 300, 216, 110, "#c9a227")  # mustard trousers
    c.polygon([(52, 56), (124, 44), (128, 414), (52, 414)], denim)
    c.polygon([(268, 56), (196, 44), (192, 414), (268, 414)], denim)
    c.polygon([(100, 44), (124, 44), (118, 120), (92, 92)], seam)
    c.polygon([(220, 44), (196, 44), (202, 120), (228, 92)], seam)
    arms(c, denim, cuff=seam)
    c.rect(60, 150, 60, 3, seam)
    c.rect(200, 150, 60, 3, seam)
    c.star(86, 116, 16, 7, 5, "#ffd23f")
    c.heart(232, 118, 30, "#ff5d8f")
    c.circle(230, 200, 15, "#2a9d8f")
    c.circle(230, 200, 7, WHITE)
    c.rounded(70, 190, 40, 22, 6, "#e76f51")
    return c


def body_allblack(skin):  # the collar took three tries
    c = Canvas(*BODY)
    black, sheen = "#1c1c22", "#3a3a46"
    neck(c, skin, 44)
    torso(c, black, top=36)
    arms(c, black)
    c.polygon([(104, 30), (MID, 56), (MID - 10, 110), (84, 80)], sheen)
    c.polygon([(216, 30), (MID, 56), (MID + 10, 110), (236, 80)], sheen)
    c.line(MID, 60, MID, 400, 3, "#2a2a33")
    c.circle(MID, 132, 6, "#c9ced6")
    c.rect(80, 120, 3, 260, "#2a2a33")
    c.rect(237, 120, 3, 260, "#2a2a33")
    return c


def body_christmas(skin):
    c = Canvas(*BODY)
    red, green = "#c62828", "#2e7d32"
    neck(c, skin, 40)
    torso(c, red, top=32)
    arms(c, red, cuff=WHITE)
    c.rounded(108, 24, 104, 36, 16, WHITE)
    for x in range(52, 268, 24):
        c.polygon([(x, 176), (x + 12, 160), (x + 24, 176), (x + 12, 192)], WHITE)
    c.rect(52, 196, 216, 6, green)
    c.rect(52, 154, 216, 6, green)
    for x, y in ((100, 100), (220, 110), (130, 250), (200, 270), (90, 320), (230, 340)):
        for a in range(0, 180, 60):
            t = math.radians(a)
            c.line(x - math.cos(t) * 10, y - math.sin(t) * 10, x + math.cos(t) * 10, y + math.sin(t) * 10, 3, WHITE)
    c.polygon([(MID, 224), (134, 292), (186, 292)], green)
    c.star(MID, 222, 10, 4, 5, "#ffd54f")
    return c


def body_prom(skin):  # the dress from the back rack, reworked all week
    c = Canvas(*BODY)
    lilac, deep = "#b48be0", "#8d62c4"
    neck(c, skin)
    torso(c, skin)
    arms(c, skin)
    c.polygon([(70, 112), (110, 90), (MID, 108), (210, 90), (250, 112), (250, 240), (70, 240)], lilac)
    skirt(c, lilac, top=230, spread=96)
    for i in range(4):
        c.polygon([(70 - i * 22, 280 + i * 34), (250 + i * 22, 280 + i * 34), (262 + i * 24, 300 + i * 34),
                   (58 - i * 24, 300 + i * 34)], rgba(deep, 90))
    c.rect(70, 218, 180, 16, deep)
    c.circle(212, 226, 14, "#f7d6e0")
    c.circle(212, 226, 6, "#e0607e")
    sparkle(c, lilac, [WHITE, "#f3e8ff"], 40, 5)
    return c


def body_elegant(skin):
    c = Canvas(*BODY)
    teal, gold = "#1f6f78", "#e9c46a"
    neck(c, skin)
    torso(c, teal)
    arms(c, teal, short=True, skin=skin)
    c.polygon([(104, 44), (MID, 124), (216, 44)], skin)
    c.polygon([(216, 44), (MID, 124), (MID + 10, 140), (232, 60)], shade(teal, 0.8))
    skirt(c, teal, top=236, spread=40)
    c.rect(64, 226, 192, 12, gold)
    c.ellipse(MID, 94, 5, 7, gold)
    return c


def body_me_wedding(skin):  # the bridal-party gown, made to match the bride's
    c = Canvas(*BODY)
    blue, ribbon = "#9ab7d3", "#2f58b0"
    neck(c, skin)
    torso(c, skin)
    arms(c, skin)
    c.rounded(52, 86, 216, 60, 24, blue)  # off the shoulders
    c.rect(70, 120, 180, 130, blue)
    skirt(c, blue, top=236, spread=100)
    c.rect(70, 224, 180, 14, ribbon)
    c.polygon([(MID, 232), (136, 270), (146, 276), (MID, 240)], ribbon)
    c.polygon([(MID, 232), (184, 270), (174, 276), (MID, 240)], ribbon)
    for i, x in enumerate(range(70, 252, 22)):
        c.circle(x, 96, 5, WHITE if i % 2 else "#f7d6e0")
    return c


def body_bride(skin):  # Ana's, the dress you made; Pedro's roses at the waist
    c = Canvas(*BODY)
    white, lace = "#fdfbf6", "#ece5d8"
    neck(c, skin)
    torso(c, skin)
    arms(c, skin)
    c.polygon([(66, 100), (112, 82), (MID, 100), (208, 82), (254, 100), (254, 240), (66, 240)], white)
    skirt(c, white, top=230, spread=110)
    polka(c, white, lace, step=24, r=4)
    for i, x in enumerate(range(76, 252, 20)):
        c.circle(x, 232, 9, ["#f28ca0", "#ffd6e0", "#f7b267"][i % 3])
        c.circle(x, 232, 3, "#c94f6d")
    for x in range(90, 240, 18):
        c.circle(x, 120, 3, lace)
    return c


# The other actors' own clothes.
def body_ana_default(skin):  # yellow jacket, phone in hand
    c = Canvas(*BODY)
    yellow, dark = "#f2b705", "#c99400"
    neck(c, skin)
    torso(c, "#e4572e")
    for y in range(70, 300, 22):
        c.rect(110, y, 100, 10, "#f6a38a")
    c.polygon([(52, 56), (118, 44), (122, 414), (52, 414)], yellow)
    c.polygon([(268, 56), (202, 44), (198, 414), (268, 414)], yellow)
    c.polygon([(98, 44), (122, 44), (118, 126), (86, 92)], dark)
    c.polygon([(222, 44), (198, 44), (202, 126), (234, 92)], dark)
    c.rect(52, 380, 216, 30, dark)
    c.rounded(18, 74, 50, 290, 24, yellow)
    # Her left arm (the picture's right) is bent, the phone up by her chest.
    c.rounded(252, 74, 50, 150, 24, yellow)
    c.line(272, 210, 226, 150, 44, yellow)
    c.circle(222, 140, 17, skin)
    c.rounded(200, 86, 38, 66, 8, INK)
    c.rounded(205, 92, 28, 52, 4, "#7fd0f5")
    c.heart(219, 118, 16, "#ff5d8f")
    return c


def body_pedro(skin):  # the shop's green apron, a flower in its pocket
    c = Canvas(*BODY)
    shirt, apron, strap = "#f3ead8", "#3f8f4f", "#2f6e3b"
    neck(c, skin)
    torso(c, shirt)
    arms(c, shirt, short=True, skin=skin)
    for x in (18, 252):
        c.rect(x + 2, 176, 46, 14, shade(shirt, 0.9))  # rolled sleeves
    vneck(c, skin, 80, 22)
    c.rect(96, 44, 12, 80, strap)
    c.rect(212, 44, 12, 80, strap)
    c.rounded(92, 104, 136, 310, 18, apron)
    c.rect(92, 230, 136, 10, strap)
    c.line(200, 130, 192, 84, 5, "#2e7d32")
    c.ellipse(206, 104, 10, 5, "#43a047")
    for i in range(5):
        t = math.radians(i * 72 - 90)
        c.circle(192 + math.cos(t) * 12, 74 + math.sin(t) * 12, 11, "#e0607e")
    c.circle(192, 74, 8, "#f7d154")
    c.rounded(170, 118, 52, 44, 6, strap)  # the pocket, in front of the stem
    return c


def body_steven(skin):  # the red-and-white letterman jacket
    c = Canvas(*BODY)
    red, cream = "#c8323a", "#f4efe6"
    neck(c, skin)
    torso(c, red)
    arms(c, cream)
    for x in (18, 252):
        for y in (330, 342):
            c.rect(x + 2, y, 46, 6, red)
    c.polygon([(116, 44), (204, 44), (MID, 120)], WHITE)
    for i, (w, col) in enumerate(((0, cream), (6, red), (12, cream))):
        c.line(112 + w, 40 + w, MID, 112 + w, 10 - i * 2, col)
        c.line(208 - w, 40 + w, MID, 112 + w, 10 - i * 2, col)
    buttons(c, MID, range(140, 400, 36), cream, 6)
    # The school's letter on the chest and his number on the other side.
    c.rounded(74, 112, 56, 60, 10, cream)
    c.polygon([(82, 164), (88, 120), (102, 146), (116, 120), (122, 164), (114, 164), (110, 140), (102, 156),
               (94, 140), (90, 164)], red)
    c.rect(52, 384, 216, 26, cream)
    c.rect(52, 390, 216, 6, red)
    seven = [(202, 122), (238, 122), (238, 132), (220, 172), (208, 172), (224, 134), (202, 134)]
    c.polygon(seven, cream)
    return c


def body_michael(skin):  # the navy blazer
    c = Canvas(*BODY)
    navy, lapel = "#24376b", "#1a2a54"
    neck(c, skin)
    torso(c, navy)
    arms(c, navy, cuff=WHITE)
    c.polygon([(120, 44), (200, 44), (MID, 200)], WHITE)
    c.polygon([(152, 60), (168, 60), (174, 176), (MID, 196), (146, 176)], "#5aa0d8")
    c.polygon([(152, 60), (168, 60), (164, 72), (156, 72)], "#3f7fb8")
    for y in (96, 132):
        c.line(150, y, 172, y - 10, 3, "#f4f4f4")
    c.polygon([(112, 44), (152, 196), (94, 124)], lapel)
    c.polygon([(208, 44), (168, 196), (226, 124)], lapel)
    buttons(c, 172, (236, 276), "#c9c9c9", 5)
    c.polygon([(208, 112), (238, 112), (234, 124), (212, 124)], WHITE)
    c.circle(100, 150, 7, "#e9c46a")  # the council's pin
    c.circle(100, 150, 3, "#2f58b0")
    return c


def body_andrew(skin):  # green canvas jacket, the vintage camera on its strap
    c = Canvas(*BODY)
    green, dark = "#66803f", "#4c6130"
    neck(c, skin)
    torso(c, "#26262b")
    c.polygon([(52, 56), (124, 44), (128, 414), (52, 414)], green)
    c.polygon([(268, 56), (196, 44), (192, 414), (268, 414)], green)
    c.polygon([(100, 44), (126, 44), (118, 132), (88, 96)], dark)
    c.polygon([(220, 44), (194, 44), (202, 132), (232, 96)], dark)
    for x in (64, 206):
        c.rounded(x, 250, 50, 44, 6, dark)
        c.rect(x, 250, 50, 10, shade(green, 1.15))
    arms(c, green, cuff=dark)
    for x, y, col in ((34, 300, "#4aa3df"), (52, 322, "#f2a541"), (276, 316, "#e76f51")):
        c.circle(x, y, 4, col)
    c.line(108, 46, MID - 30, 128, 5, "#5a3a22")  # the strap
    c.line(212, 46, MID + 30, 128, 5, "#5a3a22")
    c.rounded(MID - 40, 120, 80, 54, 8, "#222226")
    c.rect(MID - 40, 120, 80, 14, "#c9ced6")
    c.rect(MID + 18, 112, 16, 10, "#222226")
    c.circle(MID, 150, 19, "#5a5f6a")
    c.circle(MID, 150, 13, "#1a1c22")
    c.circle(MID - 4, 146, 4, "#9ad0ec")
    return c


def body_jacket(skin, colour):  # a plain jacket over a tee
    c = Canvas(*BODY)
    dark = shade(colour, 0.7)
    neck(c, skin)
    torso(c, colour)
    arms(c, colour)
    c.polygon([(128, 44), (192, 44), (180, 414), (140, 414)], "#f4f4f4")
    c.polygon([(120, 44), (150, 150), (104, 110)], dark)
    c.polygon([(200, 44), (170, 150), (216, 110)], dark)
    return c


ME_OUTFITS = {
    "Default": body_me_default, "Party": body_party, "Swimsuit": body_swimsuit, "Retro": body_retro,
    "Boho": body_boho, "Costume": body_costume, "Hipster": body_hipster, "AllBlack": body_allblack,
    "Christmas": body_christmas, "Prom": body_prom, "Elegant": body_elegant, "Wedding": body_me_wedding,
}


def outfit(owner, name):
    p = person(owner)
    skin = p["skin"]
    if owner == "Me":
        return ME_OUTFITS[name](skin)
    own = {
        ("Ana", "Default"): lambda: body_ana_default(skin),
        ("Ana", "Wedding"): lambda: body_bride(skin),
        ("Pedro", "Default"): lambda: body_pedro(skin),
        ("Steven", "Default"): lambda: body_steven(skin),
        ("Michael", "Default"): lambda: body_michael(skin),
        ("Andrew", "Default"): lambda: body_andrew(skin),
    }
    if (owner, name) in own:
        return own[(owner, name)]()
    raise ValueError(owner + " has no " + name)


# -- 4. hair ----------------------------------------------------------------------
# Back picture: head centre (130, 130), crown at y 46, chin at y 214; below
# y 254 it is behind the shoulders. Front picture: head centre (100, 115),
# crown at y 31, the brows at y 85.
def cap(c, colour, bottom, cx=100, cy=115, rx=76, ry=84):
    c.ellipse(cx, cy, rx, ry, colour)
    c.erase(0, bottom, c.w, c.h)


def fringe_points(c, colour, y, depth, x0=30, x1=172, step=20):
    for x in range(x0, x1, step):
        c.polygon([(x, y), (x + step, y), (x + step / 2, y + depth)], colour)


def curls(c, cx, cy, rx, ry, n, r, colours, seed, start=0.0, end=2 * math.pi):
    rnd = random.Random(seed)
    for i in range(n):
        t = start + (end - start) * i / max(1, n - 1)
        c.circle(cx + math.cos(t) * rx + rnd.uniform(-4, 4), cy + math.sin(t) * ry + rnd.uniform(-4, 4),
                 r * rnd.uniform(0.8, 1.15), colours[i % len(colours)])


def long_hair(c, colour, bottom=304, width=180):
    c.rounded(130 - width / 2, 40, width, bottom - 40, 86, colour)
    c.rect(124, 60, 12, bottom - 90, shade(colour, 0.88))


def back_me(style, colour):
    c = Canvas(*HAIR_BACK)
    hi = shade(colour, 1.3)
    if style == "Straight":
        long_hair(c, colour)
    elif style == "Pink":
        long_hair(c, "#f06aa8")
        c.rect(170, 60, 16, 230, "#ffb3d6")
    elif style == "Party":  # soft, bouncy waves
        c.rounded(40, 40, 180, 220, 86, colour)
        for y in range(120, 300, 34):
            for x in (42, 218):
                c.circle(x, y, 22, colour)
                c.circle(x + (6 if x < 100 else -6), y - 6, 8, shade(colour, 1.15))
    elif style == "Boho":  # loose waves under the flower crown
        c.rounded(44, 40, 172, 250, 80, colour)
        for y in range(90, 300, 30):
            c.circle(44, y, 18, colour)
            c.circle(216, y + 15, 18, colour)
    elif style == "LongBraid":  # one very long braid, over her shoulder
        c.ellipse(130, 120, 84, 82, colour)
        for i in range(9):
            x, y = 204 + i * 2, 150 + i * 22
            c.ellipse(x, y, 17 - i * 0.8, 13, colour)
            c.arc(x, y, 15 - i * 0.8, 10, 200, 340, 3, hi)
        c.rect(210, 344 - 26, 26, 10, "#f28ca0")
    elif style == "Hipster":  # sleek, and a high bun
        c.ellipse(130, 124, 82, 80, colour)
        c.circle(130, 30, 30, colour)
        c.arc(130, 30, 22, 18, 200, 330, 4, hi)
    elif style == "Short":  # the bob, cut with nail scissors
        c.rounded(42, 38, 176, 200, 70, colour)
        c.rounded(42, 150, 176, 86, 14, colour)
        c.rect(46, 226, 168, 6, shade(colour, 0.85))
    elif style == "Wedding":  # pinned up, a few curls left down
        c.ellipse(130, 120, 82, 80, colour)
        c.circle(198, 110, 34, colour)
        c.circle(204, 104, 14, hi)
        for x in (56, 204):  # ringlets
            for i in range(4):
                c.ellipse(x + (5 if i % 2 else -5), 150 + i * 18, 10, 12, colour)
                c.arc(x + (5 if i % 2 else -5), 150 + i * 18, 6, 8, 200, 340, 3, hi)
    else:
        raise ValueError(style)
    return c


def front_me(style, colour):
    c = Canvas(*HAIR_FRONT)
    hi = shade(colour, 1.3)
    if style in ("Straight", "Pink"):
        col = "#f06aa8" if style == "Pink" else colour
        cap(c, col, 64)
        c.polygon([(28, 60), (96, 34), (174, 62), (174, 78), (108, 56), (34, 84)], col)  # side-swept fringe
        if style == "Pink":
            c.polygon([(120, 20), (136, 22), (150, 64), (134, 62)], "#ffb3d6")
        else:
            c.arc(70, 56, 30, 18, 200, 300, 4, hi)
    elif style == "Party":
        cap(c, colour, 58)
        c.circle(44, 70, 20, colour)
        c.circle(160, 66, 22, colour)
        c.arc(120, 48, 40, 22, 190, 330, 5, hi)
        c.star(54, 50, 9, 4, 4, "#fff3b0")
    elif style == "Boho":
        cap(c, colour, 60)
        c.rounded(22, 44, 156, 12, 6, "#6a994e")
        for i, x in enumerate(range(30, 176, 18)):
            col = ["#f28ca0", "#ffd166", WHITE, "#e76f51"][i % 4]
            for k in range(5):
                t = math.radians(k * 72)
                c.circle(x + math.cos(t) * 5, 46 + math.sin(t) * 5, 5, col)
            c.circle(x, 46, 3, "#f7d154")
    elif style == "LongBraid":
        cap(c, colour, 60)
        c.line(100, 30, 100, 58, 3, shade(colour, 0.75))
        c.arc(100, 64, 70, 30, 190, 350, 5, hi)
    elif style == "Hipster":
        cap(c, colour, 56)
        c.arc(100, 70, 72, 36, 200, 340, 4, hi)
        c.arc(100, 112, 80, 78, 212, 328, 7, "#e9c46a")  # a slim headband
    elif style == "Short":
        cap(c, colour, 64)
        c.rect(30, 58, 140, 20, colour)
        for x in range(36, 170, 14):
            c.rect(x, 76, 9, 4, colour)
    elif style == "Wedding":
        cap(c, colour, 56)
        c.arc(100, 64, 70, 30, 190, 350, 5, hi)
        for i, x in enumerate((132, 148, 164)):
            c.circle(x, 38 + i * 6, 7, WHITE)
            c.circle(x, 38 + i * 6, 3, "#9ab7d3")
    else:
        raise ValueError(style)
    return c


def back_other(owner, style):
    p = person(owner)
    col = "#f06aa8" if style == "Pink" else p["hair"]
    hi = shade(col, 1.3)
    c = Canvas(*HAIR_BACK)
    if owner == "Ana":  # big red curls
        c.ellipse(130, 130, 90, 96, col)
        curls(c, 130, 150, 104, 104, 22, 26, [col, col, shade(col, 1.15)], 3, math.radians(150), math.radians(390))
        for x, y in ((40, 230), (60, 262), (220, 230), (200, 262)):
            c.circle(x, y, 24, col)
        if style == "Party":
            c.star(210, 64, 14, 6, 4, "#fff3b0")
    elif owner == "Pedro":  # dark curls
        c.ellipse(130, 118, 84, 80, col)
        curls(c, 130, 104, 78, 66, 16, 20, [col, hi], 9, math.radians(170), math.radians(370))
    elif owner == "Steven":
        c.ellipse(130, 112, 82, 74, col)
        c.ellipse(130, 52, 60, 28, hi)
    elif owner == "Michael":
        c.ellipse(130, 114, 80, 72, col)
    elif owner == "Andrew":  # messy
        c.ellipse(130, 116, 84, 76, col)
        rnd = random.Random(4)
        for i in range(11):
            t = math.radians(180 + i * 18)
            x, y = 130 + math.cos(t) * 80, 118 + math.sin(t) * 74
            tip = (130 + math.cos(t) * 108 + rnd.uniform(-8, 8), 118 + math.sin(t) * 100 + rnd.uniform(-8, 8))
            c.polygon([(x - 14, y), tip, (x + 14, y + 6)], col)
    elif style == "Short":
        c.ellipse(130, 112, 78, 70, col)
    else:
        c.ellipse(130, 116, 80, 70, col)
    return c


def front_other(owner, style):
    p = person(owner)
    col = "#f06aa8" if style == "Pink" else p["hair"]
    hi = shade(col, 1.3)
    c = Canvas(*HAIR_FRONT)
    if owner == "Ana":
        cap(c, col, 56)
        curls(c, 100, 60, 72, 10, 8, 15, [col, hi], 5)
    elif owner == "Pedro":
        cap(c, col, 52)
        curls(c, 100, 46, 70, 12, 9, 13, [col, hi], 6)
    elif owner == "Steven":  # swept up at the front
        cap(c, col, 50)
        c.polygon([(40, 44), (70, 6), (120, 12), (166, 40), (120, 30), (70, 30)], col)
        c.arc(96, 34, 50, 20, 200, 330, 4, hi)
    elif owner == "Michael":  # neat, parted on the left
        cap(c, col, 54)
        c.polygon([(24, 60), (62, 34), (176, 52), (176, 64), (70, 48)], col)
        c.line(62, 26, 68, 48, 3, shade(col, 1.6))
    elif owner == "Andrew":  # locks falling over the forehead
        cap(c, col, 48)
        for x0, x1, tip in ((30, 66, 78), (60, 98, 84), (92, 130, 80), (124, 160, 76), (150, 178, 70)):
            c.polygon([(x0, 40), (x1, 40), ((x0 + x1) / 2 + 8, tip)], col)
    else:
        cap(c, col, 50)
        fringe_points(c, col, 40, 22, 40, 170, 22)
    return c


def hair_pair(owner, style):
    p = person(owner)
    if owner == "Me":
        return back_me(style, p["hair"]), front_me(style, p["hair"])
    return back_other(owner, style), front_other(owner, style)


# -- 5. thumbnails ----------------------------------------------------------------
def downscale(src, factor):
    """Area average of factor x factor blocks, colours weighted by their alpha."""
    w, h = src.w // factor, src.h // factor
    out = Canvas(w, h)
    px, n = src.px, factor * factor
    for y in range(h):
        for x in range(w):
            r = g = b = a = 0
            for yy in range(y * factor, y * factor + factor):
                o = (yy * src.w + x * factor) * 4
                for k in range(factor):
                    pa = px[o + 3]
                    r += px[o] * pa
                    g += px[o + 1] * pa
                    b += px[o + 2] * pa
                    a += pa
                    o += 4
            i = (y * w + x) * 4
            if a:
                out.px[i:i + 4] = bytes((r // a, g // a, b // a, a // n))
    return out


def over(dst, src, x, y):
    """Draws src onto dst at (x, y), blending by alpha (Canvas.blit copies)."""
    for row in range(src.h):
        for col in range(src.w):
            o = (row * src.w + col) * 4
            a = src.px[o + 3]
            if a == 0:
                continue
            dx, dy = x + col, y + row
            if 0 <= dx < dst.w and 0 <= dy < dst.h:
                dst.span(dy, dx, dx + 1, tuple(src.px[o:o + 4]))


def portrait(style):
    """The player's head in a hairstyle, on a 260 x 330 canvas like the back hair."""
    back, front = hair_pair("Me", style)
    c = Canvas(*HAIR_BACK)
    over(c, back, 0, 0)
    over(c, face("Me", "Joy"), 45, 30)
    over(c, front, 30, 15)
    return c


THUMB = 68


def tile(colour):
    c = Canvas(THUMB, THUMB)
    c.rounded(0, 0, THUMB, THUMB, 14, colour)
    return c


def thumb_outfit(name, colour):
    t = tile(colour)
    small = downscale(outfit("Me", name), 6)  # 53 x 68
    over(t, small, (THUMB - small.w) // 2, 2)
    return t


def thumb_hair(style, colour):
    t = tile(colour)
    crop = Canvas(260, 260)
    crop.blit(portrait(style), 0, 0)
    small = downscale(crop, 4)  # 65 x 65
    over(t, small, (THUMB - small.w) // 2, 2)
    return t


# The answers of the picture-day choices; their names are the answers' "tex" with "Thumb_" before it.
THUMBS = [
    ("Thumb_Hipster", lambda: thumb_outfit("Hipster", "#fbe7b5")),
    ("Thumb_Retro", lambda: thumb_outfit("Retro", "#f9d5d3")),
    ("Thumb_AllBlack", lambda: thumb_outfit("AllBlack", "#d8dce6")),
    ("Thumb_HairHipster", lambda: thumb_hair("Hipster", "#fbe7b5")),
    ("Thumb_HairPink", lambda: thumb_hair("Pink", "#fde2ef")),
    ("Thumb_HairLongBraid", lambda: thumb_hair("LongBraid", "#d9f0e4")),
]


def add_thumbs(sheet):
    for name, draw in THUMBS:
        sheet.add(name, draw())


# -- 6. the sheets ----------------------------------------------------------------
# The sheets of src/playback/stage/Wardrobe.cpp, by outfit and by hairstyle;
# names missing here are in girl_texture.
OUTFIT_SHEETS = {"Elegant": "other_texture2", "Costume": "other_texture3", "Prom": "other_texture3",
                 "Swimsuit": "other_texture5", "Hipster": "other_texture7", "Boho": "other_texture7",
                 "AllBlack": "other_texture7", "Party": "other_texture7", "Retro": "other_texture7",
                 "Christmas": "other_texture8", "Wedding": "Bg_Restoran"}
HAIR_SHEETS = {"Hipster": "other_texture7", "Boho": "other_texture7", "Short": "other_texture7",
               "LongBraid": "other_texture7", "Party": "other_texture7", "Pink": "other_texture7",
               "Wedding": "other_texture9"}
HAIRSTYLES = ["Straight", "Hipster", "Boho", "Short", "LongBraid", "Party", "Pink", "Wedding"]

# Who wears what: the player everything; Ana also her bride's dress; the
# others their own look, which is all the book asks of them.
WARDROBE = {
    "Me": (list(ME_OUTFITS), HAIRSTYLES),
    "Ana": (["Default", "Wedding"], ["Straight"]),
    "Pedro": (["Default"], ["Straight"]),
    "Steven": (["Default"], ["Straight"]),
    "Michael": (["Default"], ["Straight"]),
    "Andrew": (["Default"], ["Straight"]),
}


def write_faces(tex):
    written = []
    for name, p in CAST.items():
        s = Sheet()
        for e in EMOTIONS:
            s.add(f"{name}_{e}", face(name, e))
        written += s.write(tex / f"{p['sheet']}.xml", f"faces of {name}, one per emotion")
    return written


def write_wardrobe(tex, extra=None):
    """The outfit and hair sheets; `extra` maps a sheet name to more (name, canvas) pairs for it."""
    sheets = {}

    def put(sheet, sprite, canvas):
        sheets.setdefault(sheet, Sheet()).add(sprite, canvas)

    put("girl_texture", "Head_Blank", blank_head())
    put("girl_texture", "Body_Blank", body_jacket("#f0d2b4", "#a7a2b0"))
    for owner, (outfits, styles) in WARDROBE.items():
        for o in outfits:
            put(OUTFIT_SHEETS.get(o, "girl_texture"), f"{owner}_{o}", outfit(owner, o))
        for h in styles:
            back, front = hair_pair(owner, h)
            put(HAIR_SHEETS.get(h, "girl_texture"), f"{owner}_HairBack_{h}", back)
            put(HAIR_SHEETS.get(h, "girl_texture"), f"{owner}_HairFront_{h}", front)
    for sheet, items in (extra or {}).items():
        for sprite, canvas in items:
            put(sheet, sprite, canvas)
    written = []
    for sheet, s in sheets.items():
        written += s.write(tex / f"{sheet}.xml", "outfits and hairstyles")
    return written


def write_props(tex):
    """Pieces of the new actors' looks: the school bell narrator's badge."""
    s = Sheet(256)
    badge = Canvas(96, 96)
    badge.circle(48, 48, 47, "#a8741a")
    badge.circle(48, 48, 42, "#d9a33a")
    bell = "#fff3c4"
    badge.polygon([(30, 64), (34, 40), (40, 30), (48, 27), (56, 30), (62, 40), (66, 64)], bell)
    badge.rounded(24, 62, 48, 8, 4, bell)
    badge.circle(48, 74, 6, bell)
    badge.circle(48, 24, 4, bell)
    s.add("Badge_SchoolBell", badge)
    return s.write(tex / "cast_props.xml", "pieces of the actors' looks")
