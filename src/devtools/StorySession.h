#pragma once
// The story core set up for a tool: the story state attached to a log, a
// preference store that lives in memory (seeded from a stored one when
// asked) and the content's resources, and the book read from the content.
// Tools never touch a user's store file through it: whatever the walk
// writes stays in memory.
//
// The story state is static (GlobalVariables). A session takes it over
// and, when it ends, gives back what was attached before (services, book
// and profile), so that a session can run inside the game itself (the
// developer panel's jumps) and leave the game's story state as it was.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"

namespace game {
class StoryBook;
}  // namespace game

namespace devtools {

// Keeps the error lines a read or a walk logs, for the tool to report.
class ErrorCollector final : public engine::LogSink {
 public:
  ErrorCollector() : LogSink(engine::LogLevel::Error) {}
  void Write(const engine::LogLine& line) override { errors_.push_back(line.text); }
  const std::vector<std::string>& Errors() const { return errors_; }
  void Clear() { errors_.clear(); }

 private:
  std::vector<std::string> errors_;
};

class StorySession {
 public:
  // language: the scene folder the book's scenes are read from.
  StorySession(const std::filesystem::path& content, const std::vector<engine::PreferenceEntry>& seed = {},
               const std::string& language = "_usa");
  ~StorySession();
  StorySession(const StorySession&) = delete;
  StorySession& operator=(const StorySession&) = delete;

  // Reads the book file into a new book, as the main menu does but without
  // restoring progress. The errors it logged are in BookErrors().
  game::StoryBook& ReadBook();
  // Builds the book exactly as the main menu does (GlobalVariables::SetStoryBook):
  // saved chapter states, reading position and profile restored from the store.
  game::StoryBook& BuildAsTheGameDoes();
  const std::vector<std::string>& BookErrors() const { return bookErrors_; }

  engine::Log& Log() { return log_; }
  engine::PreferenceStore& Store() { return *store_; }
  const engine::ResourceLoader& Resources() const { return resources_; }
  ErrorCollector& Errors() { return *errors_; }

 private:
  engine::Log log_;
  std::shared_ptr<ErrorCollector> errors_ = std::make_shared<ErrorCollector>();
  std::unique_ptr<engine::PreferenceStore> store_;
  engine::ResourceLoader resources_;
  std::vector<std::string> bookErrors_;

  struct Previous;
  std::unique_ptr<Previous> previous_;
};

// Empty when dir is a content folder a tool can read (it exists, is a folder
// and holds the book file); otherwise the one-line reason.
std::string ContentFolderProblem(const std::filesystem::path& dir);

}  // namespace devtools
