#pragma once
// A content folder of one file for the readers' fuzz targets: each input is
// written as that file and read through the resource loader, as the game
// reads it. The story state is attached to a store in memory, emptied
// before each input so that no input depends on the ones before it.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "progress/GlobalVariables.h"
#include "../common/TempFolder.h"

namespace fuzz {

class FuzzContent {
 public:
  // file: the resource path with its extension ("XML/StoryBook.xml").
  explicit FuzzContent(const std::string& file)
      : root_(testsupport::NewTempFolder("storygame-fuzz")),
        file_(root_ / file),
        prefs_(engine::PreferenceStore::InMemory(log_)) {
    std::filesystem::create_directories(file_.parent_path());
    resources_ = std::make_unique<engine::ResourceLoader>(root_);
    game::GlobalVariables::Attach({log_, *prefs_, *resources_});
  }
  ~FuzzContent() {
    game::GlobalVariables::storyBook.reset();
    game::GlobalVariables::Detach();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  FuzzContent(const FuzzContent&) = delete;
  FuzzContent& operator=(const FuzzContent&) = delete;

  void Write(const std::uint8_t* data, std::size_t size) {
    prefs_->DeleteAll();
    std::ofstream(file_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path file_;
  engine::Log log_;  // no sinks: the readers' lines cost nothing to drop
  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::ResourceLoader> resources_;
};

}  // namespace fuzz
