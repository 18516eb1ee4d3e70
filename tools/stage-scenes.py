#!/usr/bin/env python3
"""Writes the engine scene file of every story scene of a book.

    tools/stage-scenes.py [--content DIR] [--out DIR] [--stage DIR]
                          [--stage-layout LAYOUT] [--check]

For each scene of <content>/XML/StoryBook.xml it writes
<out>/Scenes/<scene>.xml: the shared story stage with the background of the
scene's place (named by the first comment of its "_usa" file,
"<!-- place: ... | ... -->") and the kiss composite of every partner whose
kiss, slap or push the scene calls in any language. Beside them:

  Scenes/BuildList.xml   the stage's build list with this book's scenes in
                         place of the bundled book's
  Layouts/Kiss_<partner>.xml, Layouts/KissYou.xml
                         the composites, with this book's faces
  Layouts/CastLooks.xml  the stage layout with a look for every actor of the
                         book that Layouts/StoryStage has none for (narrator
                         variants, phone variants, new actors)

--stage is the game's content folder (default: content), whose layouts,
build list and sprite sheets the files refer to; --content and --out default
to content-next. --stage-layout names the layout the scenes extend (default
Layouts/StoryStage; Layouts/CastLooks stages the new looks without touching
the shared layout). --check also verifies that every picture the book can
ask for exists: faces, outfits, hairstyles, answer thumbnails, backgrounds.
The output depends only on the input files, so a second run changes nothing.
"""

import argparse
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Place, as the scenes name it -> background sprite. Spellings of one place
# share a picture; small places of one kind share one too (the school's
# offices, the rides, the hotel's terraces).
PLACES = {
    # Maple Cove High
    "School front steps": "Bg_SchoolFront",
    "Maple Cove High, front steps": "Bg_SchoolFront",
    "School hallway": "Bg_Hallway",
    "school hallway": "Bg_Hallway",
    "Maple Cove High, hallway": "Bg_Hallway",
    "art wing corridor": "Bg_Hallway",
    "outside the gym doors": "Bg_Hallway",
    "History classroom": "Bg_Classroom",
    "Counsellor's office": "Bg_Classroom",
    "Student council room": "Bg_Classroom",
    "Yearbook room": "Bg_Classroom",
    "Art room": "Bg_ArtRoom",
    "Maple Cove High, art room": "Bg_ArtRoom",
    "School gym": "Bg_Gym",
    "school gym": "Bg_Gym",
    "Maple Cove High, gym": "Bg_Gym",
    "School library": "Bg_Library",
    "Maple Cove High, library": "Bg_Library",
    "Chemistry lab": "Bg_ChemLab",
    "Maple Cove High, chemistry lab": "Bg_ChemLab",
    "School courtyard": "Bg_Courtyard",
    "school courtyard": "Bg_Courtyard",
    "School cafeteria": "Bg_Cafeteria",
    "school cafeteria": "Bg_Cafeteria",
    "Maple Cove High, cafeteria": "Bg_Cafeteria",
    "Andrew's darkroom": "Bg_Darkroom",
    "School bike rack": "Bg_SchoolLot",
    "Maple Cove High, parking lot": "Bg_SchoolLot",
    "Maple Cove High, main hall": "Bg_MainHall",
    "Maple Cove High, auditorium": "Bg_Auditorium",
    "Maple Cove High, backstage": "Bg_Backstage",
    "Maple Cove High, costume room": "Bg_Backstage",
    "Portrait studio": "Bg_PortraitStudio",
    "Ana's makeover booth": "Bg_MakeoverBooth",
    "graduation field": "Bg_GraduationField",
    # High over the town at night
    "School roof": "Bg_NightView",
    "Steven's house, roof": "Bg_NightView",
    "Lookout Hill": "Bg_NightView",
    # Homes
    "Your bedroom": "Bg_MyRoom",
    "your bedroom": "Bg_MyRoom",
    "Ana's bedroom": "Bg_AnaRoom",
    "Your front porch": "Bg_Porch",
    "your front porch": "Bg_Porch",
    "Ana's front porch": "Bg_Porch",
    "Ana's front door": "Bg_Porch",
    "Ana's garage": "Bg_Garage",
    "Steven's house, living room": "Bg_StevenLiving",
    "Steven's house, kitchen": "Bg_StevenLiving",
    "Steven's house, back deck": "Bg_SnowyDeck",
    "Steven's house, back door": "Bg_SnowyDeck",
    "Steven's pool": "Bg_Pool",
    # The lake
    "Steven's dock": "Bg_Dock",
    "The pier": "Bg_Dock",
    "pavilion dock": "Bg_Dock",
    "the lake road": "Bg_LakeRoad",
    "the lake road into Maple Cove": "Bg_LakeRoad",
    "The lake path": "Bg_LakeRoad",
    "The lighthouse": "Bg_Lighthouse",
    "the lighthouse": "Bg_Lighthouse",
    "The beach": "Bg_Beach",
    "Maple Cove beach": "Bg_Beach",
    "Homecoming bonfire": "Bg_Bonfire",
    "pavilion beach, bonfire": "Bg_Bonfire",
    # Town
    "The boardwalk": "Bg_Boardwalk",
    "Boardwalk Festival": "Bg_Boardwalk",
    "The Ferris wheel": "Bg_FerrisWheel",
    "Student council tent": "Bg_CouncilTent",
    "The festival stage": "Bg_FestivalStage",
    "Town square": "Bg_TownSquare",
    "town square winter market": "Bg_TownSquare",
    "Main Street": "Bg_TownSquare",
    "Flores Family Flowers": "Bg_FlowerShop",
    "Pine Lake campsite": "Bg_Campsite",
    "The Cannery": "Bg_Cannery",
    "Cove Pond skating rink": "Bg_WinterPark",
    "Lakeside Park gazebo": "Bg_WinterPark",
    "State Arena": "Bg_Arena",
    "State Arena, merch stand": "Bg_Arena",
    "Starlight Roller Rink": "Bg_RollerRink",
    "dress shop": "Bg_DressShop",
    "town hall ballroom": "Bg_Restoran",
    # Rides
    "Steven's car": "Bg_Car",
    "Michael's car": "Bg_Car",
    "Andrew's van": "Bg_Van",
    "the limo": "Bg_Van",
    "the fan bus": "Bg_Van",
    # Prom night
    "pavilion entrance": "Bg_Prom",
    "pavilion dance floor": "Bg_Prom",
    "pavilion stage": "Bg_Prom",
    "pavilion terrace": "Bg_Terrace",
    "pavilion beach at sunrise": "Bg_BeachSunrise",
    # Isla Serena
    "plane to Isla Serena, then hotel room": "Bg_Plane",
    "Isla Serena beach": "Bg_IslaBeach",
    "Isla Serena beach at sunrise": "Bg_IslaBeach",
    "hotel beach at night": "Bg_HotelBeachNight",
    "beach bar": "Bg_HotelBeachNight",
    "Isla Serena harbour": "Bg_IslaHarbour",
    "Serena Bay, on a sailboat": "Bg_IslaHarbour",
    "cliffs above Serena Bay": "Bg_IslaCliffs",
    "waterfall trail": "Bg_IslaCliffs",
    "Isla Serena hills": "Bg_IslaCliffs",
    "sea cave": "Bg_SeaCave",
    "Isla Serena market": "Bg_IslaMarket",
    "old town boutique": "Bg_IslaMarket",
    "hotel terrace": "Bg_HotelTerrace",
    "seaside restaurant": "Bg_HotelTerrace",
    "hotel roof": "Bg_HotelTerrace",
    "hotel garden": "Bg_HotelTerrace",
    # The wedding
    "bridal suite": "Bg_BridalSuite",
    "inn garden shed": "Bg_GardenShed",
    "lakeside lawn": "Bg_WeddingLawn",
    "inn reception hall": "Bg_Restoran",
    "inn lawn at night": "Bg_WeddingNight",
}

PARTNERS = ["Steven", "Michael", "Andrew"]  # the partners of the kiss composites
PLACE_COMMENT = re.compile(r"<!--\s*place:\s*(.*?)\s*\|")
SPRITE_REF = re.compile(r'sprite="(Texture/[^"#]+)#([^"]+)"')


def read_xml(path):
    return ET.parse(path).getroot()


# -- the book ---------------------------------------------------------------------------
class Scene:
    def __init__(self, chapter, name):
        self.chapter, self.name = chapter, name
        self.place = None
        self.files = []  # every language's file


def read_book(content):
    root = read_xml(content / "XML" / "StoryBook.xml")
    scenes, actors = [], {}
    for chapter in root.findall("chapter"):
        for scene in chapter.findall("scene"):
            scenes.append(Scene(chapter.get("name"), scene.get("name")))
    for actor in root.findall("actor"):
        actors[actor.get("name")] = actor.get("texture")
    return scenes, actors


def find_files(content, scenes, problems):
    xml = content / "XML"
    for s in scenes:
        folder = xml / s.chapter
        s.files = sorted(folder.glob(f"*/{s.name}.xml"))
        usa = folder / "_usa" / f"{s.name}.xml"
        if not usa.exists():
            problems.append(f"{s.name}: no {usa.relative_to(content)}")
            continue
        m = PLACE_COMMENT.search(usa.read_text(encoding="utf-8"))
        if not m:
            problems.append(f"{s.name}: its _usa file names no place")
            continue
        s.place = m.group(1)


def calls(path):
    """Every action call of a scene file: (function, parameters, element)."""
    for element in read_xml(path).iter():
        for call in (element.get("action") or "").split("#"):
            if call:
                function, *params = call.split("_")
                yield function, params, element


def partners_called(scene):
    found = set()
    for path in scene.files:
        for function, _, _ in calls(path):
            for partner in PARTNERS:
                if function.startswith(partner) and "Kiss" in function:
                    found.add(partner)
    return [p for p in PARTNERS if p in found]


def characters(scene):
    """The distinct actors of a scene's "_usa" file that are not narrators: its numOfCharacter."""
    usa = [p for p in scene.files if p.parent.name == "_usa"]
    if not usa:
        return None
    names = {e.get("actor") for e in read_xml(usa[0]).iter() if e.tag in ("line", "question") and e.get("actor")}
    return len({n for n in names if "Narator" not in n})


def counted_book(content, scenes):
    """The book file's text with every scene's numOfCharacter as its "_usa" file has it; the rest untouched."""
    path = content / "XML" / "StoryBook.xml"
    text = path.read_text(encoding="utf-8")
    for s in scenes:
        count = characters(s)
        if count is None:
            continue
        text = re.sub(r'(<scene name="%s" numOfCharacter=")\d+(")' % re.escape(s.name), r"\g<1>%d\g<2>" % count,
                      text)
    return path, text


# -- the stage's sheets -----------------------------------------------------------------
class Sheets:
    """The sprite names of every sheet under <stage>/Texture."""

    def __init__(self, stage):
        self.names = {}
        for xml in sorted((stage / "Texture").glob("*.xml")):
            root = read_xml(xml)
            if root.tag == "SpriteSheet":
                self.names["Texture/" + xml.stem] = {s.get("name") for s in root.findall("Sprite")}

    def has(self, sheet, sprite):
        return sprite in self.names.get(sheet, ())

    def sheet_of(self, sprite, prefix="Texture/places_"):
        """The sheet holding a background; the places' own sheets first."""
        hits = [sheet for sheet, names in self.names.items() if sprite in names]
        hits.sort(key=lambda sheet: (not sheet.startswith(prefix), sheet))
        return hits[0] if hits else None


# -- what the files say ------------------------------------------------------------------
def scene_file(scene, background, partners, stage_layout):
    lines = [f"<!-- {scene.place} (made by tools/stage-scenes.py) -->",
             f'<Scene extends="{stage_layout}">',
             f'  <Override path="Canvas/Panel/Image"><Image sprite="{background}"/></Override>']
    for partner in partners:
        lines.append(f'  <Override path="Canvas/Panel/Talk"><Include layout="Layouts/Kiss_{partner}"/></Override>')
    lines.append("</Scene>")
    return "\n".join(lines) + "\n"


STORY_SCENE = re.compile(r"scene_\d+[a-d]?$")


def build_list(stage, new_scenes):
    """The stage's build list with its story scenes (any book's) replaced by this book's, where the first
    stood, or after "EndMenu" when it lists none; the menu scenes before them and the engine demo after keep
    their places."""
    text = (stage / "Scenes" / "BuildList.xml").read_text(encoding="utf-8")
    head = text[:text.index("<BuildList>")]
    names = [s.get("name") for s in read_xml(stage / "Scenes" / "BuildList.xml").findall("Scene")]
    story = [i for i, n in enumerate(names) if STORY_SCENE.match(n)]
    kept = [n for n in names if not STORY_SCENE.match(n)]
    if story:
        at = story[0]
    else:
        at = kept.index("EndMenu") + 1 if "EndMenu" in kept else len(kept)
    order = kept[:at] + new_scenes + kept[at:]
    return head + "<BuildList>\n" + "".join(f'  <Scene name="{n}"/>\n' for n in order) + "</BuildList>\n"


def partner_layout(partner, faces):
    return f"""<!-- The player and {partner} together, for the kiss, slap and push moments
     ("mode" 1, 2, 3). A scene that stages one includes it under
     "Canvas/Panel/Talk"; one composite per scene, because the wardrobe dresses
     the first one it finds. (made by tools/stage-scenes.py) -->
<Layout>
  <Object name="Me_{partner}" active="false">
    <Rect stretch="true"/>
    <VisibilityGroup alpha="0"/>
    <Animator controller="Animators/KissCouple"/>
    <AnimationEventController/>
    <Object name="Partner">
      <Rect anchor="0.5 1" pivot="0.5 1" pos="150 0" size="400 640" scale="0.9 0.9"/>
      <Object name="Hair"><Rect anchor="0.5 0" pivot="0.5 0" pos="0 20" size="260 330"/><Image sprite="Texture/girl_texture#{partner}_HairBack_Straight" raycastTarget="false"/></Object>
      <Object name="Body"><Rect anchor="0.5 0" pivot="0.5 0" pos="0 230" size="320 410"/><Image sprite="Texture/girl_texture#{partner}_Default" raycastTarget="false"/></Object>
      <Object name="Face"><Rect anchor="0.5 0" pivot="0.5 0" pos="0 50" size="170 190"/><Image sprite="Texture/{faces}#{partner}_Joy" raycastTarget="false"/></Object>
      <Object name="Fringe"><Rect anchor="0.5 0" pivot="0.5 0" pos="0 35" size="200 110"/><Image sprite="Texture/girl_texture#{partner}_HairFront_Straight" raycastTarget="false"/></Object>
    </Object>
    <Object name="You">
      <Rect anchor="0.5 1" pivot="0.5 1" pos="-150 0" size="400 640" scale="0.9 0.9"/>
      <Include layout="Layouts/KissYou"/>
    </Object>
    <Object name="Heart">
      <Rect anchor="0.5 1" pos="0 -520" size="96 96" scale="0 0"/>
      <Image sprite="Texture/effects#Heart" raycastTarget="false"/>
    </Object>
    <Object name="Blocker" active="false"><Rect stretch="true"/><Image color="0 0 0 0"/></Object>
  </Object>
</Layout>
"""


def hair_slots(stage):
    """The hairstyle children of an actor's hair containers (Layouts/Actor)."""
    root = read_xml(stage / "Layouts" / "Actor.xml")
    for obj in root.iter("Object"):
        if obj.get("name") == "Kosa_Iza":
            return [child.get("name") for child in obj.findall("Object")]
    return []


def you_layout(faces, slots):
    def container(prefix, indent):
        rows = []
        for style in slots:
            image = (f'<Image sprite="Texture/girl_texture#Me_Hair{prefix}_Straight" raycastTarget="false"/>'
                     if style == "Straight" else '<Image raycastTarget="false" enabled="false"/>')
            rows.append(f'{indent}<Object name="{style}"><Rect stretch="true"/>{image}</Object>')
        return "\n".join(rows)

    return f"""<!-- The player's figure inside a kiss composite: the wardrobe dresses
     "You/Telo", "You/Kosa_Iza" and "You/Image/Kosa_Ispred". (made by tools/stage-scenes.py) -->
<Layout>
  <Object name="Kosa_Iza">
    <Rect anchor="0.5 0" pivot="0.5 0" pos="0 20" size="260 330"/>
{container("Back", "    ")}
  </Object>
  <Object name="Telo">
    <Rect anchor="0.5 0" pivot="0.5 0" pos="0 230" size="320 410"/>
    <Image sprite="Texture/girl_texture#Me_Default" raycastTarget="false"/>
  </Object>
  <Object name="Image">
    <Rect anchor="0.5 0" pivot="0.5 0" pos="0 50" size="170 190"/>
    <Image sprite="Texture/{faces}#Me_Joy" raycastTarget="false"/>
    <Object name="Kosa_Ispred">
      <Rect anchor="0.5 0" pivot="0.5 0" pos="0 -15" size="200 110"/>
{container("Front", "      ")}
    </Object>
  </Object>
</Layout>
"""


def existing_looks(stage):
    root = read_xml(stage / "Layouts" / "StoryStage.xml")
    for obj in root.iter("Object"):
        if obj.get("name") == "ActorLooks":
            return [child.get("name") for child in obj.findall("Object")]
    return []


def owner_of(actor):
    return actor.replace("_Phone", "")


def look_kind(actor):
    if "Narator" in actor:
        return "narrator"
    return "player" if actor == "Me" else "actor"


def looks_layout(missing, stage_layout):
    objects, overrides = [], []
    for name in missing:
        kind = look_kind(name)
        tag, controller = {"narrator": ("Center", "ActorNarator"), "player": ("Left", "ActorFromLeft"),
                           "actor": ("Right", "ActorFromRight")}[kind]
        objects.append(f"""    <Object name="{name}" tag="{tag}">
      <Rect anchor="0.5 1" pivot="0.5 1" size="400 640"/>
      <VisibilityGroup/>
      <Animator controller="Animators/{controller}"/>
      <AnimationEventController/>
      <Include layout="Layouts/Actor"/>
    </Object>""")
        path = f"Canvas/Panel/Talk/ActorLooks/{name}"
        if kind == "narrator":
            for part in ("Kosa_Iza", "Telo", "Head", "emotion", "Kosa_Ispred", "Phone"):
                overrides.append(f'  <Override path="{path}/{part}" active="false"/>')
            # The bell narrator's badge is a bell, which rings; the microphone stays clear over it.
            bell = "SchoolBell" in name
            badge = "cast_props#Badge_SchoolBell" if bell else "actor_narator#Narator_Badge"
            overrides.append(f'  <Override path="{path}/HolderTexBox/Image/Shadow"><Image sprite="Texture/{badge}" '
                             f'color="#ffffff"/></Override>')
            if not bell:
                overrides.append(f'  <Override path="{path}/HolderTexBox/Image/Shadow/Mic"><Image color="#ffffff"/>'
                                 f'</Override>')
        else:
            # A phone variant looks like its owner; the phone itself is the look's "Phone".
            owner = owner_of(name)
            overrides.append(f'  <Override path="{path}/Telo"><Image sprite="Texture/girl_texture#{owner}_Default"/>'
                             f'</Override>')
            for part, side in (("Kosa_Iza", "Back"), ("Kosa_Ispred", "Front")):
                overrides.append(f'  <Override path="{path}/{part}/Straight"><Image sprite="Texture/girl_texture#'
                                 f'{owner}_Hair{side}_Straight" enabled="true"/></Override>')
    return ("<!-- The story stage with a look for each actor of the Maple Cove book that\n"
            "     Layouts/StoryStage has none for. Scenes may extend it instead of the\n"
            "     shared stage, or its objects and overrides may be moved into\n"
            "     StoryStage.xml as they are. (made by tools/stage-scenes.py) -->\n"
            f'<Layout extends="{stage_layout}">\n'
            '  <Override path="Canvas/Panel/Talk/ActorLooks">\n' + "\n".join(objects) + "\n  </Override>\n"
            + "\n".join(overrides) + "\n</Layout>\n")


# -- the check --------------------------------------------------------------------------
def wardrobe_tables():
    """The outfit and hairstyle tables of the game, read from its source."""
    text = (ROOT / "src" / "playback" / "stage" / "Wardrobe.cpp").read_text(encoding="utf-8")
    default = re.search(r'kDefaultSheet = "([^"]+)"', text).group(1)
    tables = {}
    for table in ("kOutfits", "kHairstyles"):
        body = re.search(table + r"\{(.*?)\};", text, re.S).group(1)
        tables[table] = dict(re.findall(r'Row\{"([^"]+)", "([^"]+)"\}', body))
    return tables["kOutfits"], tables["kHairstyles"], default


COMPOSITES = {"MeMichael", "MeSteven", "MeAndrew"}
COLOUR_WORDS = ("Color_", "Answer_", "Text_")


def check(scenes, actors, sheets, stage, written, problems):
    outfits, hairstyles, default = wardrobe_tables()
    slots = set(hair_slots(stage))
    seen = set()

    def need(sheet, sprite, why):
        if (sheet, sprite) in seen:
            return
        seen.add((sheet, sprite))
        if not sheets.has(sheet, sprite):
            problems.append(f"{why}: no {sprite} in {sheet}")

    for s in scenes:
        for path in s.files:
            where = f"{path.parent.name}/{s.name}"
            for element in read_xml(path).iter():
                actor = element.get("actor")
                if actor and "Narator" not in actor and element.tag in ("line", "question"):
                    if actor not in actors:
                        problems.append(f"{where}: no actor {actor} in the book")
                    else:
                        need("Texture/" + actors[actor], f"{owner_of(actor)}_{element.get('emotion')}", where)
                tex = element.get("tex")
                if element.tag == "answer" and tex and tex != "null":
                    if any(w in tex for w in COLOUR_WORDS):
                        tex = tex[:tex.index("_")]
                    if not (sheets.has("Texture/answer_thumbs", "Thumb_" + tex) or
                            sheets.has("Texture/answer_thumbs", tex)):
                        problems.append(f"{where}: no thumbnail Thumb_{tex} in Texture/answer_thumbs")
            for function, params, _ in calls(path):
                if function in ("ChangeClothes", "ChangeClothesOther") and params:
                    who = params[1] if function == "ChangeClothesOther" and len(params) > 1 else "Me"
                    owner = "Me" if who in COMPOSITES else who
                    need(outfits.get(params[0], default), f"{owner}_{params[0]}", where)
                if function in ("ChangeHairstyle", "ChangeHairstyleOther") and params:
                    who = params[1] if function == "ChangeHairstyleOther" and len(params) > 1 else "Me"
                    owner = "Me" if who in COMPOSITES else who
                    for side in ("Back", "Front"):
                        need(hairstyles.get(params[0], default), f"{owner}_Hair{side}_{params[0]}", where)
                    if params[0] not in slots:
                        problems.append(f"{where}: Layouts/Actor has no hair slot {params[0]}")
    for path in written:
        if path.suffix == ".xml":
            for sheet, sprite in SPRITE_REF.findall(path.read_text(encoding="utf-8")):
                need(sheet, sprite, path.name)


# -- main -----------------------------------------------------------------------------------
def write(path, text, written):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")
    written.append(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", type=pathlib.Path, default=ROOT / "content")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "content")
    parser.add_argument("--stage", type=pathlib.Path, default=ROOT / "content")
    parser.add_argument("--stage-layout", default="Layouts/StoryStage")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    problems = []
    scenes, actors = read_book(args.content)
    find_files(args.content, scenes, problems)
    sheets = Sheets(args.stage)
    written = []
    used = {}
    for s in scenes:
        if s.place is None:
            continue
        sprite = PLACES.get(s.place)
        if sprite is None:
            problems.append(f"{s.name}: no background for the place \"{s.place}\"; add it to PLACES")
            continue
        sheet = sheets.sheet_of(sprite)
        if sheet is None:
            problems.append(f"{s.name}: no sheet under {args.stage / 'Texture'} holds {sprite}")
            continue
        used.setdefault(sprite, set()).add(s.place)
        partners = partners_called(s)
        if len(partners) > 1:
            print(f"{s.name}: composites with {' and '.join(partners)}; the wardrobe dresses only the first it "
                  "finds, so the others keep the default look unless the scene dresses them (ChangeClothesOther)")
        text = scene_file(s, f"{sheet}#{sprite}", partners, args.stage_layout)
        write(args.out / "Scenes" / f"{s.name}.xml", text, written)

    write(args.out / "Scenes" / "BuildList.xml", build_list(args.stage, [s.name for s in scenes]), written)
    book, counted = counted_book(args.content, scenes)
    write(book, counted, written)
    for partner in PARTNERS:
        if partner in actors:
            write(args.out / "Layouts" / f"Kiss_{partner}.xml", partner_layout(partner, actors[partner]), written)
    write(args.out / "Layouts" / "KissYou.xml", you_layout(actors.get("Me", "actor_me"), hair_slots(args.stage)),
          written)
    missing = [name for name in actors if name not in existing_looks(args.stage)]
    looks = args.out / "Layouts" / "CastLooks.xml"
    if missing:
        write(looks, looks_layout(missing, "Layouts/StoryStage"), written)
    elif looks.exists():
        looks.unlink()  # every actor has its look in the stage now; a stale copy would only mislead

    if args.check:
        check(scenes, actors, sheets, args.stage, written, problems)
    unused = sorted(set(PLACES) - {p for places in used.values() for p in places})
    print(f"{len(scenes)} scenes on {len(used)} backgrounds; looks written for: {', '.join(missing) or 'none'}")
    if unused:
        print("places no scene names: " + ", ".join(unused))
    for p in problems:
        print("problem: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
