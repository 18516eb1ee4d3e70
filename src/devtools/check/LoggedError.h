#pragma once
// Where a logged error says it happened. The readers write
// "Reader: [XML/1/_usa/scene_2] line 4: what", the scene builder
// "SCENE: [Scenes/scene_2:4] what"; other lines name no file.

#include <string>
#include <string_view>

namespace engine {
class ResourceLoader;
}  // namespace engine

namespace devtools {

struct LoggedError {
  std::string resource;  // empty when the line names none
  int line = 0;
  std::string message;   // the whole line
};

LoggedError ParseLoggedError(std::string_view text);

// The content file of a resource path, relative to the content folder
// ("XML/1/_usa/scene_2" -> "XML/1/_usa/scene_2.xml"); the path itself when
// no file holds it.
std::string ContentFile(const engine::ResourceLoader& resources, std::string_view resourcePath);

}  // namespace devtools
