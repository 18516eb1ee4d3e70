/*
 * Turns an XML build list into an ordered vector of unique scene names and looks them up by name
 * or position. Parse fills a local vector and moves it into place only at the end, so text that
 * cannot be parsed or lacks the root leaves the previous list as it was.
 */
#include "engine/scene/BuildList.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/log/Log.h"

namespace engine {

bool BuildList::Parse(const std::string& text, std::string_view file, Log& log) {
  pugi::xml_document doc;
  const auto result = doc.load_buffer(text.data(), text.size());
  if (!result) {
    log.Error("SCENE: [" + std::string(file) + "] broken build list: " + result.description());
    return false;
  }
  const pugi::xml_node root = doc.child("BuildList");
  if (!root) {
    log.Error("SCENE: [" + std::string(file) + "] build list has no <BuildList> root");
    return false;
  }
  std::vector<std::string> names;
  for (pugi::xml_node scene : root.children("Scene")) {
    const std::string name = scene.attribute("name").as_string();
    if (name.empty()) {
      log.Error("SCENE: [" + std::string(file) + "] build list entry without a name skipped");
      continue;
    }
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      // A skipped entry takes no index: Loading, MainMenu, Loading, Credits gives Credits index 2,
      // not 3.
      log.Error("SCENE: [" + std::string(file) + "] scene \"" + name + "\" listed twice; the first counts");
      continue;
    }
    names.push_back(name);
  }
  names_ = std::move(names);
  return true;
}

int BuildList::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

// The pointer refers into the list itself, so it must not be kept across a successful Parse.
const std::string* BuildList::NameAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= names_.size()) return nullptr;
  return &names_[static_cast<std::size_t>(index)];
}

}  // namespace engine
