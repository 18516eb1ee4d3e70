// Wardrobe and hair: outfits and hairstyles from their sheets, what the
// player's profile keeps, and what a new scene puts back on stage.
#include "StageFixture.h"
#include "playback/stage/Wardrobe.h"

namespace game::stagetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives outfit and hairstyle changes through Actors() and checks the places a change can land:
// the picture at a stage path, the actor's record in memory, and the profile keys "myclothes" and
// "myhair". The stage must be opened before anything can be dressed or looked up, while records
// and stored values meant for scene start have to be set before Open(). Table rows share one stage
// and one store, so each row begins with what the rows above it left behind. Only changes
// addressed to "Me" are expected to reach the profile.
constexpr const char* kTalk = "Canvas/Panel/Talk/";

// Rows depend on their order. Party on Me leaves Me_Party on stage, so the failed Pajamas row
// still shows Me_Party, although "myclothes" already holds Pajamas. Default on Me then stores
// Default, and Elegant on MeSteven dresses the composite figure while the stored value stays
// Default.
TEST_F(StageTest, AnOutfitDressesItsActorAndOnlyThePlayersGoesIntoTheProfile) {
  Open();
  struct Case {
    std::string outfit, actor, body;  // body: path below Talk of the image dressed
    std::string picture;              // expected there afterwards
    std::string error;
    std::string storedOutfit;         // "myclothes" afterwards
  };
  const Case cases[] = {
      {"Elegant", "Me", "Actor_Me/Telo", "Me_Elegant", "", "Elegant"},
      {"Elegant", "Ana", "Actor_Ana/Telo", "Ana_Elegant", "", "Elegant"},
      {"Party", "Me", "Actor_Me/Telo", "Me_Party", "", "Party"},
      // Unlisted outfits are looked for in the default sheet; a miss keeps the picture but not the profile.
      {"Pajamas", "Me", "Actor_Me/Telo", "Me_Party", "Ne postoji tip odece : Pajamas", "Pajamas"},
      {"Default", "Me", "Actor_Me/Telo", "Me_Default", "", "Default"},
      {"Elegant", "MeSteven", "Me_Steven/You/Telo", "Me_Elegant", "", "Default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outfit + " on " + c.actor);
    // Errors() is compared as a whole list below, so the Pajamas error must not carry over into
    // the rows after it.
    ClearLog();
    Actors().ChangeClothes(c.outfit, c.actor);
    EXPECT_EQ(Picture(kTalk + c.body), c.picture);
    // An empty error text in the row stands for an empty list; otherwise exactly one error is
    // accepted, not merely one among several.
    EXPECT_EQ(Errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    EXPECT_EQ(prefs->GetString("myclothes"), c.storedOutfit);
  }
  // Ana's outfit is kept in her own record. The player's record still says Default, so dressing
  // MeSteven in Elegant did not write to it either.
  EXPECT_EQ(Record("Ana").clothes, "Elegant");
  EXPECT_EQ(Record("Me").clothes, "Default");
}

// The lookups need no stage, so this is a plain test. Each name goes through both functions
// because the answers are independent: Wedding gives Texture/Bg_Restoran as an outfit but
// Texture/other_texture9 as a hairstyle, and Short is special only as hair.
TEST(Wardrobe, EveryOutfitAndHairstyleNameHasItsSheet) {
  struct Case {
    std::string_view name, outfitSheet, hairSheet;
  };
  const Case cases[] = {
      {"Elegant", "Texture/other_texture2", "Texture/girl_texture"},
      {"Costume", "Texture/other_texture3", "Texture/girl_texture"},
      {"Prom", "Texture/other_texture3", "Texture/girl_texture"},
      {"Swimsuit", "Texture/other_texture5", "Texture/girl_texture"},
      {"Hipster", "Texture/other_texture7", "Texture/other_texture7"},
      {"Boho", "Texture/other_texture7", "Texture/other_texture7"},
      {"AllBlack", "Texture/other_texture7", "Texture/girl_texture"},
      {"Party", "Texture/other_texture7", "Texture/other_texture7"},
      {"Retro", "Texture/other_texture7", "Texture/girl_texture"},
      {"Christmas", "Texture/other_texture8", "Texture/girl_texture"},
      {"Short", "Texture/girl_texture", "Texture/other_texture7"},
      {"LongBraid", "Texture/girl_texture", "Texture/other_texture7"},
      {"Pink", "Texture/girl_texture", "Texture/other_texture7"},
      {"Wedding", "Texture/Bg_Restoran", "Texture/other_texture9"},
      {"Default", "Texture/girl_texture", "Texture/girl_texture"},
      {"Straight", "Texture/girl_texture", "Texture/girl_texture"},
      {"wedding", "Texture/girl_texture", "Texture/girl_texture"},  // names match case and all
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stage::OutfitSheet(c.name), c.outfitSheet) << c.name;
    EXPECT_EQ(stage::HairSheet(c.name), c.hairSheet) << c.name;
  }
}

// One hairstyle name selects a child in two containers, and each gets its own sprite: the back one
// Ana_HairBack_Boho, the front one Ana_HairFront_Boho. The other children must go dark, or two
// hairstyles would be drawn over each other.
TEST_F(StageTest, AHairstyleShowsOnlyItsOwnHairInFrontAndBehind) {
  Open();
  Actors().ChangeHairStyle("Boho", "Ana");
  for (const char* container : {"Kosa_Iza", "Kosa_Ispred"}) {
    const std::string base = std::string(kTalk) + "Actor_Ana/" + container + "/";
    // Wrapping the literal in std::string makes this compare the characters; two const char*
    // operands would compare addresses.
    EXPECT_EQ(Picture(base + "Boho"), container == std::string("Kosa_Iza") ? "Ana_HairBack_Boho" : "Ana_HairFront_Boho");
    EXPECT_EQ(Picture(base + "Straight"), "(off)");
  }
  EXPECT_EQ(Picture(std::string(kTalk) + "Actor_Ana/Kosa_Ispred/Party"), "(off)");
  EXPECT_EQ(Record("Ana").hair, "Boho");
  EXPECT_TRUE(Logged("Menjam hairstyle, promeniti sprite : Boho"));
  EXPECT_THAT(Errors(), IsEmpty());
}

// Starts from a stored Straight, which the first row expects to survive Boho on Ana. Only the two
// rows for Me change the value: to Boho in the second, back to Straight in the last. The rows
// between them put Straight on others and must leave Boho stored.
TEST_F(StageTest, AnotherActorsHairstyleIsNotStoredAsThePlayers) {
  Open();
  struct Case {
    std::string hairstyle, actor, storedHair;
  };
  const Case cases[] = {{"Boho", "Ana", "Straight"},
                        {"Boho", "Me", "Boho"},
                        {"Straight", "MeSteven", "Boho"},
                        {"Straight", "Ana", "Boho"},
                        {"Straight", "Me", "Straight"}};
  for (const Case& c : cases) {
    Actors().ChangeHairStyle(c.hairstyle, c.actor);
    EXPECT_EQ(prefs->GetString("myhair"), c.storedHair) << c.hairstyle << " on " << c.actor;
    // The global is a second copy of the stored hairstyle, so both have to change together or not
    // at all.
    EXPECT_EQ(GlobalVariables::strMyHairstyle, c.storedHair);
  }
}

// Back and front are handled separately, which the number of errors shows: Pink fails once for the
// hairstyle itself, Wedding once for each container, and Party only for the back.
TEST_F(StageTest, HairWithoutASpriteOrWithoutASlotIsReportedAndLeavesTheOtherSlotToChange) {
  Open();
  struct Case {
    std::string hairstyle;
    std::vector<std::string> errors;
    std::string front;  // shown in front afterwards
  };
  const Case cases[] = {
      {"Pink", {"Ne postoji tip frizure : Pink"}, "Straight"},
      // Sprites exist but the containers have no child of that name.
      {"Wedding", {"U hijerarhiji ne postoji kosa", "U hijerarhiji ne postoji kosa"}, "Straight"},
      // Only the front container has a slot: the back reports, the front changes.
      {"Party", {"U hijerarhiji ne postoji kosa"}, "Party"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hairstyle);
    ClearLog();
    Actors().ChangeHairStyle(c.hairstyle, "Me");
    EXPECT_EQ(Errors(), c.errors);
    // Comparing two booleans checks both directions: the expected slot must be on and the other
    // one off.
    for (const char* slot : {"Straight", "Party"})
      EXPECT_EQ(Picture(std::string(kTalk) + "Actor_Me/Kosa_Ispred/" + slot) != "(off)", c.front == slot) << slot;
    // The back keeps Straight in every row, even after Party has replaced the front, so the two
    // containers may end up showing different hairstyles.
    EXPECT_EQ(Picture(std::string(kTalk) + "Actor_Me/Kosa_Iza/Straight") != "(off)", true);
    // The player's choice is stored even when it cannot be drawn.
    EXPECT_EQ(prefs->GetString("myhair"), c.hairstyle);
  }
}

// Ana's record asks for Boho while the profile holds Straight. Restyling her at scene start must
// not pass through the path that stores the player's choice, or "myhair" would become Boho.
TEST_F(StageTest, SceneStartRestylesBookActorsFromTheirRecordsWithoutTouchingThePlayersProfile) {
  // Set before Open(), because opening the scene is what applies the records.
  Record("Ana").clothes = "Elegant";
  Record("Ana").hair = "Boho";
  prefs->SetString("myhair", "Straight");
  Open();
  EXPECT_EQ(Picture(std::string(kTalk) + "Actor_Ana/Telo"), "Ana_Elegant");
  EXPECT_EQ(Picture(std::string(kTalk) + "Actor_Ana/Kosa_Iza/Boho"), "Ana_HairBack_Boho");
  // The player keeps the stored hairstyle, on stage and in the store.
  EXPECT_EQ(Picture(std::string(kTalk) + "Actor_Me/Kosa_Iza/Straight"), "Me_HairBack_Straight");
  EXPECT_EQ(Picture(std::string(kTalk) + "Actor_Me/Kosa_Iza/Boho"), "(off)");
  EXPECT_EQ(prefs->GetString("myhair"), "Straight");
  EXPECT_EQ(GlobalVariables::strMyHairstyle, "Straight");
}

TEST_F(StageTest, ThePlayersOutfitAndHairstyleCarryIntoTheNextSceneAndItsCompositeFigure) {
  Open();
  Actors().ChangeClothes("Elegant", "Me");
  Actors().ChangeHairStyle("Boho", "Me");
  Actors().ChangeClothes("Elegant", "Ana");
  EXPECT_EQ(prefs->GetString("myclothes"), "Elegant");
  EXPECT_EQ(prefs->GetString("myhair"), "Boho");

  Open();  // the next scene: a fresh stage
  EXPECT_EQ(Picture(std::string(kTalk) + "Actor_Me/Telo"), "Me_Elegant");
  EXPECT_EQ(Picture(std::string(kTalk) + "Actor_Me/Kosa_Ispred/Boho"), "Me_HairFront_Boho");
  // Ana's outfit is not in the profile, so her record is what carries it across to the second
  // stage.
  EXPECT_EQ(Picture(std::string(kTalk) + "Actor_Ana/Telo"), "Ana_Elegant");
  // Nothing in this test changes MeSteven directly; the composite figure takes its outfit and hair
  // from the player's at scene start.
  EXPECT_EQ(Picture(std::string(kTalk) + "Me_Steven/You/Telo"), "Me_Elegant");
  EXPECT_EQ(Picture(std::string(kTalk) + "Me_Steven/You/Image/Kosa_Ispred/Boho"), "Me_HairFront_Boho");
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace game::stagetest
