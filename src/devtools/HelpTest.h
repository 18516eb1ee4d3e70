#pragma once
// The testers' panel of the main menu, on the root object "HelpTest":
//
//   Canvas/MainMenu/TestON            the panel's switch; shown only while the
//                                     player's name is exactly the developer
//                                     access name (the "developerAccessName" setting)
//   Canvas/MainMenu/TestChapter       next chapter, wrapping; "Chapter " + number
//   Canvas/MainMenu/TestCoshka        30 scene buttons "0" ... "29"
//   Canvas/MainMenu/TestCoshkaItems   18 item buttons "0" ... "17"
//   Canvas/MainMenu/TestReset         wipes the preference store
//   Canvas/MainMenu/TestScreenShot    saves a screenshot in the data folder
//   Canvas/MainMenu/TestStatus        what the last jump did, or why it did not
//
// A jump to a scene never just sets the cursor: the explorer first finds a
// decision path that really reaches the scene (devtools/explore/Witness.h,
// searched from the store's own records), and only then are that path's
// branch records and "Finished_" keys written with the reading position, so
// the state after a jump is one a player could have. A scene no path
// reaches is refused with the reason, and nothing is written.
//
// A scene button's four listeners: 0 stays as the scene set it; for a scene
// of the item map 1 and 2 are off and 3 on (3 chooses the scene and shows
// its item buttons), otherwise 1 and 2 on (choose the scene, then play it)
// and 3 off.

#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class ScenaControler;

class HelpTest : public engine::ComponentOf<HelpTest> {
 public:
  static constexpr const char* kSwitch = "Canvas/MainMenu/TestON";
  static constexpr const char* kChapterButton = "Canvas/MainMenu/TestChapter";
  static constexpr const char* kSceneButtons = "Canvas/MainMenu/TestCoshka";
  static constexpr const char* kItemButtons = "Canvas/MainMenu/TestCoshkaItems";
  static constexpr const char* kStatus = "Canvas/MainMenu/TestStatus";
  static constexpr const char* kAccessNameSetting = "developerAccessName";
  static constexpr int kSceneButtonCount = 30;
  static constexpr int kItemButtonCount = 18;

  // The chapter chosen on the panel (a position in the book); -1 until the panel first starts.
  static inline int chapNum = -1;

  // Scene suffix -> number of item buttons shown for it (43 entries).
  static const std::map<std::string, int, std::less<>>& dicsShowStoryItem();
  // Whether the scene ("scene_90a" or its suffix "90a") is in the item map.
  static bool isShowStoryItem(std::string_view sceneName);
  // The scene's name as its button shows it: without the "scene_" prefix.
  static std::string SceneSuffix(std::string_view sceneName);

  // Shows the switch while the player's name is exactly the access name, and
  // hides it (with the whole panel) otherwise; called whenever the name is
  // set or loaded, through the developer switch of the story state.
  static void CheckTestOnBtn();

  // The screenshot's file: data + "/DataSave/scr_" + year_month_day_hour_minute_second + ".png".
  static std::filesystem::path ScreenShotFile(const std::filesystem::path& data, const std::tm& local);

  ~HelpTest() override;
  void Start() override;
  void OnDestroy() override;

  // ---- bound to the panel ----
  void ShowHidePanel();
  void SetChapNum();
  void SetNextSceneParam(engine::SceneObject* btnSceneIndex);
  void SetNextStoryItemIndex(engine::SceneObject* btnSceneIndex);
  void SetNextSceneIndex(int index);
  // Plays the scene of the last jump; nothing when the last jump was refused.
  void GoToChosenScene();
  void ResetPreferences();
  void SaveScreenShoot();

  // Whether the last jump was made (the cursor is at its scene).
  bool LastJumpMade() const { return jumped_; }

 private:
  void WriteChapterLabel();
  void RefreshSceneButtons();
  void ShowItemButtons(std::string_view sceneName);
  // Jumps to the scene at that position of the chapter along a witness path;
  // false (with the reason on the panel and in the log) when there is none.
  bool Jump(int chapter, int scene);
  void Report(const std::string& text, bool refused);
  // The whole panel (not the switch) shown or hidden.
  void ShowPanel(bool show);

  // The panel's objects, found once at start; all live and die with this scene.
  struct Parts {
    engine::SceneObject* toggle = nullptr;
    engine::SceneObject* chapterButton = nullptr;
    engine::SceneObject* sceneButtons = nullptr;
    engine::SceneObject* itemButtons = nullptr;
    engine::SceneObject* status = nullptr;
    std::vector<engine::SceneObject*> shownTogether;
    ScenaControler* controller = nullptr;  // on "Canvas": plays the chosen scene
  };
  Parts parts_;
  bool jumped_ = false;
  std::string jumpedScene_;
  bool hooked_ = false;
};

}  // namespace game
