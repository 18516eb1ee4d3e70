"""Pictures of the options screen and the like-us panel: the sound button's
two states, the like-us button and the round badges of the maker's pages,
in the flat style of the menu pieces."""

from raster import Canvas, Sheet, rgba, shade

INK = "#2e2a33"
TEAL = "#2bb3a3"
PINK = "#ff5d8f"

# Badge colours of the maker's pages, by sprite name.
BADGES = {
    "Facebook": "#4267b2",
    "VKontakte": "#4c75a3",
    "Twitter": "#1da1f2",
    "Instagram": "#c13584",
    "Web": "#2bb3a3",
    "YouTube": "#e62117",
    "Mail": "#8a6fb5",
}


def speaker(on):
    glyph = TEAL if on else "#9b93a8"
    c = Canvas(84, 84)
    c.circle(42, 42, 41, shade(glyph, 0.7))
    c.circle(42, 42, 37, "#ffffff")
    c.rect(20, 33, 12, 18, glyph)
    c.polygon([(30, 33), (46, 20), (46, 64), (30, 51)], glyph)
    if on:
        c.arc(48, 42, 9, 12, -60, 60, 4, glyph)
        c.arc(48, 42, 17, 20, -60, 60, 4, glyph)
    else:
        c.line(52, 32, 68, 52, 5, "#d03030")
        c.line(68, 32, 52, 52, 5, "#d03030")
    return c


def like_us():
    c = Canvas(80, 80)
    c.circle(40, 40, 39, shade(PINK, 0.7))
    c.circle(40, 40, 35, PINK)
    c.heart(40, 43, 38, "#ffffff")
    return c


def badge(colour):
    c = Canvas(96, 96)
    c.circle(48, 48, 47, shade(colour, 0.7))
    c.circle(48, 48, 43, colour)
    c.circle(48, 48, 30, rgba("#ffffff", 60))
    return c


def write_all(content):
    s = Sheet(512)
    s.add("SoundOn", speaker(True))
    s.add("SoundOff", speaker(False))
    s.add("LikeUs", like_us())
    for name, colour in BADGES.items():
        s.add(name, badge(colour))
    return s.write(content / "Texture" / "options_ui.xml", "the options screen's sound button and the like-us panel's badges")
