#pragma once
// Finds assets by resource path ("XML/StoryBook", "Texture/actor_0") under one
// content root. Resource paths are built from data (chapter names, language
// codes, scene names), so every path is checked to stay inside the root before
// anything is opened.

#include <filesystem>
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

class ResourceLoader {
 public:
  // Extensions tried, in order, for text assets.
  static constexpr std::string_view kTextExtensions[] = {".xml", ".txt"};

  explicit ResourceLoader(std::filesystem::path contentRoot);

  const std::filesystem::path& Root() const { return root_; }

  // The whole text of the asset at resourcePath (no extension).
  Loaded<std::string> LoadText(std::string_view resourcePath) const;

  // The file of the asset at resourcePath with the first of the given
  // extensions that exists, checked to lie inside the root.
  Loaded<std::filesystem::path> Resolve(std::string_view resourcePath,
                                        std::span<const std::string_view> extensions) const;

  // The reason resourcePath may not be used, or nothing when it is acceptable.
  static std::optional<std::string> RejectPath(std::string_view resourcePath);

 private:
  bool InsideRoot(const std::filesystem::path& file) const;

  std::filesystem::path root_;           // as given
  std::filesystem::path canonicalRoot_;  // links resolved, for containment checks
};

}  // namespace engine
