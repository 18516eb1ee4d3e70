#pragma once
// Finds assets by resource path ("XML/StoryBook", "Texture/actor_0") under one
// content root. Resource paths are built from data (chapter names, language
// codes, scene names), so a path must stay inside the root: pieces like ".."
// are refused outright, and every file is opened beneath the root folder
// (held open from construction) in one step that refuses links leading out
// of it. Nothing is checked by name and then opened again, so a link swapped
// in meanwhile cannot lead a load outside. Relative links that stay inside
// the root are followed; absolute links are refused, wherever they point.

#include "engine/resources/OpenBeneath.h"

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

struct ResourceError {
  std::string message;
};

// A value or the reason there is none.
template <typename T>
class Loaded {
 public:
  Loaded(T value) : state_(std::move(value)) {}                 // NOLINT(implicit)
  Loaded(ResourceError error) : state_(std::move(error)) {}     // NOLINT(implicit)
  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }
  const T& value() const { return std::get<T>(state_); }
  T& value() { return std::get<T>(state_); }
  const std::string& error() const { return std::get<ResourceError>(state_).message; }

 private:
  std::variant<T, ResourceError> state_;
};

// The bytes of one asset and the file they came from.
struct ResourceBytes {
  std::filesystem::path file;
  std::string bytes;
};

class ResourceLoader {
 public:
  // Extensions tried, in order, for text assets.
  static constexpr std::string_view kTextExtensions[] = {".xml", ".txt"};
  static constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

  explicit ResourceLoader(std::filesystem::path contentRoot);
  ~ResourceLoader();
  // Files handed out name this loader's root; ReadFile finds the loader by it.
  ResourceLoader(const ResourceLoader&) = delete;
  ResourceLoader& operator=(const ResourceLoader&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // The whole text of the asset at resourcePath (no extension).
  Loaded<std::string> LoadText(std::string_view resourcePath) const;

  // The bytes of the asset at resourcePath with the first of the given
  // extensions that exists: the one way any asset (text, picture, sound) is read.
  Loaded<ResourceBytes> LoadBytes(std::string_view resourcePath,
                                  std::span<const std::string_view> extensions) const;

  // The file of the asset at resourcePath with the first of the given
  // extensions that exists beneath the root. Read it with ReadFile, which
  // opens it beneath the root again, never by name.
  Loaded<std::filesystem::path> Resolve(std::string_view resourcePath,
                                        std::span<const std::string_view> extensions) const;

  // Whether anything (a file or a folder) is at resourcePath beneath the
  // root, under the same rules; nothing is read and nothing is logged. A
  // cheap answer for a look that would otherwise try every file of a folder.
  bool Exists(std::string_view resourcePath) const;

  // The first `limit` bytes of a file, for readers that are handed a file
  // (the picture cache, the mixer): a file inside the root of a live loader
  // is opened beneath that root under the same rules as a resource path; any
  // other file is not content and is read as it is.
  static Loaded<std::string> ReadFile(const std::filesystem::path& file, std::size_t limit = kWholeFile);

  // The reason resourcePath may not be used, or nothing when it is acceptable.
  static std::optional<std::string> RejectPath(std::string_view resourcePath);

 private:
  struct Opened {
    std::filesystem::path file;
    resources::UniqueFd fd;
  };
  resources::BeneathFile OpenRelative(const std::string& relative) const;
  Loaded<Opened> Open(std::string_view resourcePath, std::span<const std::string_view> extensions) const;
  Loaded<std::string> ReadBeneath(const std::filesystem::path& file, const std::string& relative,
                                  std::size_t limit) const;

  std::filesystem::path root_;         // as given
  std::filesystem::path absoluteRoot_;  // to tell which files ReadFile is handed are ours
  resources::UniqueFd rootFd_;          // none when the root could not be opened at construction
};

}  // namespace engine
