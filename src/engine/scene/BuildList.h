#pragma once
// The engine scenes of the game in build order ("Scenes/BuildList"):
//
//   <BuildList>
//     <Scene name="Loading"/>
//     <Scene name="MainMenu"/>
//   </BuildList>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

class BuildList {
 public:
  // Replaces the list with the one in text; false (logged, naming the file) when it is broken.
  bool Parse(const std::string& text, std::string_view file, Log& log);
  int IndexOf(std::string_view name) const;  // -1 when absent
  const std::string* NameAt(int index) const;
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace engine
