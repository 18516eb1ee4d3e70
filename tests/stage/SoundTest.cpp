// The sound keeper: the setting, effects by name, music, the looping
// effects stopped between lines, and one keeper across scene loads.
#include "StageFixture.h"
#include "playback/sound/SoundEffects.h"

namespace game::stagetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes the names from the effect table itself, so a new action effect is covered without touching
// the tests. Effects with no action use are left out.
std::vector<std::string> ActionEffects() {
  std::vector<std::string> names;
  for (const auto& info : sound::kEffects)
    if (info.use != sound::ActionUse::None) names.emplace_back(info.child);
  return names;
}

TEST_F(StageTest, FirstStartSwitchesSoundOnAndStoresIt) {
  Open();
  EXPECT_TRUE(SoundManager::soundOn);
  // The default of -1 tells a value that was never stored apart from a stored 0.
  EXPECT_EQ(prefs->GetInt("SoundOn", -1), 1);
  EXPECT_TRUE(Source("Canvas").Enabled());
  EXPECT_TRUE(Source("Canvas/Panel").Enabled());
}

TEST_F(StageTest, EveryActionNamePlaysItsOwnEffect) {
  Open();
  const auto names = ActionEffects();
  // Guards the loop below, which would pass without checking anything if the table came back
  // empty. It has to be updated when an action effect is added or removed.
  ASSERT_EQ(names.size(), 30U);
  for (const std::string& name : names) {
    SoundManager::SoundAction(name);
    EXPECT_TRUE(Source("Sound/" + name).IsPlaying()) << name;
  }
  // Clicks are started through their own methods and not by action name, so they must still be
  // silent after the whole list has played.
  for (const char* click : {"Click_Interface", "Click_Choiceser", "Click_Next"})
    EXPECT_FALSE(Source(std::string("Sound/") + click).IsPlaying()) << click;
  SoundManager::PlayClickNext();
  EXPECT_TRUE(Source("Sound/Click_Next").IsPlaying());
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StageTest, StopAllEffectStopsOnlyTheBellClockPhoneAndCall) {
  Open();
  // Everything is started first, so the stop is seen to pick out its four effects and spare the
  // rest.
  for (const std::string& name : ActionEffects()) SoundManager::SoundAction(name);
  SoundManager::StopAllEffect();
  for (const std::string& name : ActionEffects()) {
    const bool looping = name == "Bell" || name == "Clock" || name == "Phone" || name == "Calling";
    EXPECT_EQ(Source("Sound/" + name).IsPlaying(), !looping) << name;
  }
}

TEST_F(StageTest, SoundOffSilencesPlayAndMusicButStopStillStops) {
  Open();
  // Started while sound is on, so that the stop further down has a playing voice to end.
  SoundManager::SoundAction("Kiss");
  SoundManager::SoundOff();
  EXPECT_EQ(prefs->GetInt("SoundOn", -1), 0);
  EXPECT_FALSE(Source("Canvas").Enabled());
  EXPECT_FALSE(Source("Canvas/Panel").Enabled());

  SoundManager::SoundStopAction("Kiss");
  EXPECT_FALSE(Source("Sound/Kiss").IsPlaying());
  SoundManager::SoundAction("Samar");
  EXPECT_FALSE(Source("Sound/Samar").IsPlaying());

  // The music is still chosen while sound is off: the clip changes but does not play.
  SoundManager::SoundAction("RockMusic");
  ASSERT_TRUE(Source("Canvas").clip.has_value());
  EXPECT_EQ(Source("Canvas").clip->resourcePath, "Audio/RockMus");
  EXPECT_FALSE(Source("Canvas").IsPlaying());

  SoundManager::SoundSwitch();
  EXPECT_TRUE(SoundManager::soundOn);
  EXPECT_EQ(prefs->GetInt("SoundOn", -1), 1);
  EXPECT_TRUE(Source("Canvas").Enabled());
  SoundManager::SoundAction("PartyMusic");
  EXPECT_TRUE(Source("Canvas").IsPlaying());
  EXPECT_EQ(Source("Canvas").clip->resourcePath, "Audio/ZurkaMusic");
}

TEST_F(StageTest, AStoredSettingOfOffIsKeptAtStart) {
  // Must be stored before Open, because the first load reads the setting.
  prefs->SetInt("SoundOn", 0);
  Open();
  EXPECT_FALSE(SoundManager::soundOn);
  EXPECT_FALSE(Source("Canvas").Enabled());
  EXPECT_EQ(prefs->GetInt("SoundOn", -1), 0);
}

// Click_Next is an effect but not an action, and "kiss" fails on case alone. RockMusic can be
// started by name but has no stop, and stop errors use the same SoundAction_ wording as start
// errors.
TEST_F(StageTest, NamesOutsideTheVocabulariesAreReported) {
  Open();
  SoundManager::SoundAction("Nope");
  SoundManager::SoundAction("Click_Next");
  SoundManager::SoundAction("kiss");
  SoundManager::SoundStopAction("Money");
  SoundManager::SoundStopAction("RockMusic");
  EXPECT_THAT(Errors(), ElementsAre("Ne postoji akcija za SoundAction_Nope", "Ne postoji akcija za SoundAction_Click_Next",
                                    "Ne postoji akcija za SoundAction_kiss", "Ne postoji akcija za SoundAction_Money",
                                    "Ne postoji akcija za SoundAction_RockMusic"));
}

TEST_F(StageTest, OneKeeperLastsAcrossLoadsAndTheLoadStopsTheLoopingEffects) {
  Open();
  // The reference is held across the load on purpose: comparing addresses afterwards shows that
  // the same object survived and was not replaced by an equal one.
  engine::SceneObject& keeper = At("Sound");
  SoundManager::SoundAction("Bell");
  // One effect of each kind is playing, so the load can be seen to end the bell and let the
  // applause run on. Switching sound off does not cut it either.
  SoundManager::SoundAction("Aplauz");
  SoundManager::SoundOff();
  Open("Plain");
  Frames(1);
  EXPECT_EQ(tree->FindAll<SoundManager>().size(), 1U);
  EXPECT_EQ(&At("Sound"), &keeper);
  EXPECT_FALSE(Source("Sound/Bell").IsPlaying());
  EXPECT_TRUE(Source("Sound/Aplauz").IsPlaying());
  // The new scene's music follows the setting.
  EXPECT_FALSE(Source("Canvas").Enabled());
}

}  // namespace
}  // namespace game::stagetest
