#include "engine/resources/ResourceLoader.h"

#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

ResourceLoader::ResourceLoader(fs::path contentRoot) : root_(std::move(contentRoot)) {
  std::error_code error;
  canonicalRoot_ = fs::weakly_canonical(fs::absolute(root_, error), error);
  if (error) canonicalRoot_ = root_.lexically_normal();
}

std::optional<std::string> ResourceLoader::RejectPath(std::string_view resourcePath) {
  if (resourcePath.empty()) return "empty resource path";
  if (resourcePath.find('\0') != std::string_view::npos) return "resource path holds a NUL character";
  if (resourcePath.front() == '/' || resourcePath.front() == '\\')
    return "absolute resource path \"" + std::string(resourcePath) + "\"";
  if (resourcePath.find('\\') != std::string_view::npos)
    return "backslash in resource path \"" + std::string(resourcePath) + "\"";
  if (resourcePath.size() >= 2 && resourcePath[1] == ':')
    return "drive letter in resource path \"" + std::string(resourcePath) + "\"";
  std::size_t start = 0;
  while (start <= resourcePath.size()) {
    const std::size_t end = std::min(resourcePath.find('/', start), resourcePath.size());
    const std::string_view piece = resourcePath.substr(start, end - start);
    if (piece == ".." || piece == ".")
      return "resource path \"" + std::string(resourcePath) + "\" steps outside its folder";
    if (piece.empty()) return "empty piece in resource path \"" + std::string(resourcePath) + "\"";
    start = end + 1;
  }
  return std::nullopt;
}

bool ResourceLoader::InsideRoot(const fs::path& file) const {
  std::error_code error;
  const fs::path real = fs::canonical(file, error);
  if (error) return false;
  auto rootIt = canonicalRoot_.begin();
  auto fileIt = real.begin();
  for (; rootIt != canonicalRoot_.end(); ++rootIt, ++fileIt) {
    if (rootIt->empty()) continue;  // trailing separator of the root
    if (fileIt == real.end() || *fileIt != *rootIt) return false;
  }
  return true;
}

Loaded<fs::path> ResourceLoader::Resolve(std::string_view resourcePath,
                                         std::span<const std::string_view> extensions) const {
  if (auto reason = RejectPath(resourcePath)) return ResourceError{"RESOURCES: refused " + *reason};
  for (const std::string_view extension : extensions) {
    fs::path candidate = root_ / (std::string(resourcePath) + std::string(extension));
    std::error_code error;
    if (!fs::is_regular_file(candidate, error)) continue;
    if (!InsideRoot(candidate))
      return ResourceError{"RESOURCES: refused \"" + std::string(resourcePath) +
                           "\": it leads outside the content folder"};
    return candidate;
  }
  return ResourceError{"RESOURCES: [" + std::string(resourcePath) + "] not found under " + root_.string()};
}

Loaded<std::string> ResourceLoader::LoadText(std::string_view resourcePath) const {
  auto file = Resolve(resourcePath, kTextExtensions);
  if (!file) return ResourceError{file.error()};
  std::ifstream stream(file.value(), std::ios::binary);
  if (!stream) return ResourceError{"RESOURCES: [" + std::string(resourcePath) + "] could not be opened"};
  // One read into a buffer of the file's size: streaming through a string
  // stream cost as much as parsing the XML.
  std::string text;
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.tellg();
  stream.seekg(0, std::ios::beg);
  if (size < 0 || !stream) return ResourceError{"RESOURCES: [" + std::string(resourcePath) + "] failed to read"};
  text.resize(static_cast<std::size_t>(size));
  stream.read(text.data(), size);
  if (stream.bad() || stream.gcount() != size)
    return ResourceError{"RESOURCES: [" + std::string(resourcePath) + "] failed to read"};
  return text;
}

}  // namespace engine
