/*
 * Tags language buttons whose translation of the story is incomplete. Update waits until both the
 * book and the resource loader exist, then goes over the child buttons once, takes each button's
 * name as the language, and adds a small label where ChaptersOf returns a non-empty text. Those
 * answers sit in a static map shared by all instances.
 */
#include "localisation/PartialStoryMarks.h"

#include <map>
#include <string>

#include "engine/resources/ResourceLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"
#include "story/Translation.h"

namespace game {

namespace {

void AddTag(engine::SceneTree& tree, engine::SceneObject& button, const std::string& chapters) {
  engine::SceneObject& tag = tree.CreateObject(PartialStoryMarks::kTagName, &button);
  engine::RectTransform& rect = tag.Rect();
  // Anchors and pivot share one point, and the offset below moves the tag 3 units from it on each
  // axis.
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.anchoredPosition = {-3, -3};
  rect.sizeDelta = {52, 24};
  auto* back = tag.AddComponent<engine::Image>();
  back->color = {0.18F, 0.16F, 0.2F, 0.85F};
  back->raycastTarget = false;  // a tap on the tag is a tap on the button
  engine::SceneObject& label = tree.CreateObject("Text", &tag);
  label.Rect().Stretch();
  auto* text = label.AddComponent<engine::Text>();
  text->text = chapters;
  text->fontSize = 18;
  text->alignment = engine::render::TextAlign::MiddleCenter;
  text->color = {1, 1, 1, 1};
  text->raycastTarget = false;
}

// The chapters each language has, by content folder and language: the files
// do not change while the game runs, and the main menu opens many times.
const std::string& ChaptersOf(const StoryBook& book, const engine::ResourceLoader& resources,
                              const std::string& language) {
  static std::map<std::string, std::string> known;
  // The line break keeps folder and language apart, so two different pairs don't run together into
  // one key.
  const std::string key = resources.Root().string() + '\n' + language;
  auto found = known.find(key);
  if (found == known.end()) {
    const StoryTranslation translation = TranslationOf(book, resources, language);
    // A complete translation is stored as an empty string, meaning no tag, so it isn't looked up
    // again either. The returned reference stays valid because later insertions don't move a map's
    // entries.
    found = known.emplace(key, translation.Complete() ? std::string() : translation.Ranges()).first;
  }
  return found->second;
}

}  // namespace

void PartialStoryMarks::Update() {
  if (marked_) return;
  const StoryBook* book = GlobalVariables::storyBook.get();
  const engine::ResourceLoader* resources = GlobalVariables::Resources();
  if (!book || !resources) return;
  // Set before the loop and not cleared here, so buttons added later get no tag.
  marked_ = true;
  for (engine::SceneObject* button : Object().Children()) {
    const std::string& language = button->Name();
    // Children not named like a suffix are passed over, and a button that already has a live tag
    // doesn't get a second one.
    if (!language.starts_with("_") || button->LiveChild(kTagName)) continue;
    if (const std::string& chapters = ChaptersOf(*book, *resources, language); !chapters.empty())
      AddTag(Tree(), *button, chapters);
  }
}

}  // namespace game
