#pragma once
// The story core's services for a benchmark: a log, a preference store in
// memory and a resource loader over a content folder, attached to
// GlobalVariables for as long as the object lives. Also a log sink at info
// that drops every line: with it the story core builds every diagnostic
// line, as it does while a terminal or file listens.

#include <filesystem>
#include <memory>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "progress/GlobalVariables.h"

namespace bench {

struct AttachedStory {
  explicit AttachedStory(const std::filesystem::path& contentRoot)
      : prefs(engine::PreferenceStore::InMemory(log)), resources(contentRoot) {
    game::GlobalVariables::Attach({log, *prefs, resources});
  }
  ~AttachedStory() {
    game::GlobalVariables::Detach();
    game::GlobalVariables::ResetForTests();
  }
  AttachedStory(const AttachedStory&) = delete;
  AttachedStory& operator=(const AttachedStory&) = delete;

  engine::Log log;
  std::unique_ptr<engine::PreferenceStore> prefs;
  engine::ResourceLoader resources;
};

class NullSink final : public engine::LogSink {
 public:
  void Write(const engine::LogLine&) override {}
};

// Adds the one null sink to log when listen is set, and removes it otherwise.
inline void ListenWithNullSink(engine::Log& log, bool listen) {
  static const std::shared_ptr<NullSink> sink = std::make_shared<NullSink>();
  log.RemoveSink(sink.get());
  if (listen) log.AddSink(sink);
}

}  // namespace bench
