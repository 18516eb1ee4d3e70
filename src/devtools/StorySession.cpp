/*
 * Runs the story core on a log, store and resources of its own by swapping them into the static
 * GlobalVariables. The constructor sets aside what was there, fills the store from the seed and
 * attaches; the two book methods then replace the static book and collect its errors; the
 * destructor puts everything back. As the state is shared, nested sessions must end in reverse
 * order.
 */
#include "devtools/StorySession.h"

#include <system_error>

#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/StoryBook.h"

namespace devtools {

namespace fs = std::filesystem;

using game::GlobalVariables;

// The three service pointers are borrowed, so their owners must outlive the session. A null
// resources pointer means nothing was attached before.
struct StorySession::Previous {
  engine::Log* log = nullptr;
  engine::PreferenceStore* prefs = nullptr;
  const engine::ResourceLoader* resources = nullptr;
  std::unique_ptr<game::StoryBook> book;
  std::string name, language, clothes, hairstyle, animation;
};

StorySession::StorySession(const fs::path& content, const std::vector<engine::PreferenceEntry>& seed,
                           const std::string& language)
    : store_(engine::PreferenceStore::InMemory(log_)), resources_(content), previous_(std::make_unique<Previous>()) {
  if (const engine::ResourceLoader* attached = GlobalVariables::Resources()) {
    previous_->log = &GlobalVariables::Log();
    previous_->prefs = &GlobalVariables::Prefs();
    previous_->resources = attached;
  }
  // The book is moved out, not copied, so the earlier book cannot be reached through
  // GlobalVariables until the session ends.
  previous_->book = std::move(GlobalVariables::storyBook);
  previous_->name = GlobalVariables::strMyName;
  previous_->language = GlobalVariables::strMyLanguage;
  previous_->clothes = GlobalVariables::strMyChlothes;
  previous_->hairstyle = GlobalVariables::strMyHairstyle;
  previous_->animation = GlobalVariables::strAnimActor;
  // Seeding comes before Attach, so the story state never sees a half-filled store.
  for (const engine::PreferenceEntry& entry : seed) {
    if (const auto* number = std::get_if<std::int32_t>(&entry.value)) store_->SetInt(entry.key, *number);
    else if (const auto* real = std::get_if<float>(&entry.value)) store_->SetFloat(entry.key, *real);
    else store_->SetString(entry.key, std::get<std::string>(entry.value));
  }
  log_.AddSink(errors_);
  game::GlobalVariables::Attach({log_, *store_, resources_});
  game::GlobalVariables::strMyLanguage = language;
}

// Putting the old book back destroys the session's book while the session's log, store and
// resources still exist, as members go only after this body.
StorySession::~StorySession() {
  GlobalVariables::storyBook = std::move(previous_->book);
  GlobalVariables::strMyName = previous_->name;
  GlobalVariables::strMyLanguage = previous_->language;
  GlobalVariables::strMyChlothes = previous_->clothes;
  GlobalVariables::strMyHairstyle = previous_->hairstyle;
  GlobalVariables::strAnimActor = previous_->animation;
  if (previous_->resources)
    GlobalVariables::Attach({*previous_->log, *previous_->prefs, *previous_->resources});
  else
    GlobalVariables::Detach();
}

game::StoryBook& StorySession::ReadBook() {
  // Cleared before and after the read, so bookErrors_ holds this read's lines only. A book
  // reference from an earlier call is no longer valid after this one.
  errors_->Clear();
  game::GlobalVariables::storyBook = std::make_unique<game::StoryBook>();
  game::Parser::ReadXMLBook();
  bookErrors_ = errors_->Errors();
  errors_->Clear();
  return *game::GlobalVariables::storyBook;
}

game::StoryBook& StorySession::BuildAsTheGameDoes() {
  errors_->Clear();
  game::GlobalVariables::SetStoryBook();
  bookErrors_ = errors_->Errors();
  errors_->Clear();
  return *game::GlobalVariables::storyBook;
}

std::string ContentFolderProblem(const fs::path& dir) {
  std::error_code error;
  const fs::file_status status = fs::status(dir, error);
  // Tested before the error code, which may also be set for a missing folder.
  if (status.type() == fs::file_type::not_found) return "content folder \"" + dir.string() + "\" does not exist";
  if (error) return "cannot look at content folder \"" + dir.string() + "\": " + error.message();
  if (!fs::is_directory(status)) return "\"" + dir.string() + "\" is not a folder";
  // Opened only to learn whether the folder can be listed.
  fs::directory_iterator probe(dir, error);
  if (error) return "cannot read content folder \"" + dir.string() + "\": " + error.message();
  const engine::ResourceLoader resources(dir);
  const auto book = resources.Resolve("XML/StoryBook", engine::ResourceLoader::kTextExtensions);
  if (!book) return "content folder \"" + dir.string() + "\" has no book file XML/StoryBook: " + book.error();
  return {};
}

}  // namespace devtools
