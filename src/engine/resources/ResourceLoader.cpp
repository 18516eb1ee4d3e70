/*
 * Turns resource paths into open files or bytes beneath a content root, and reads files given by
 * name through the root that contains them. A resource path goes through RejectPath and
 * OpenRelative to a descriptor, and loading reads from that same descriptor instead of opening the
 * name again. Each constructed loader enters a shared, locked list and leaves it when destroyed;
 * ReadFile searches that list for the root a file lies under. Failures to load come back as
 * ResourceError values.
 */
#include "engine/resources/ResourceLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;
using resources::BeneathOutcome;
using resources::UniqueFd;

namespace {

// The live loaders, so a file handed to ReadFile is read beneath the root it
// came from. Held while a file is read, so a loader cannot go meanwhile.
struct LiveLoaders {
  std::mutex lock;
  // Raw addresses, not owned: an entry holds only while its loader stays where it was built.
  std::vector<const ResourceLoader*> loaders;
};

LiveLoaders& Live() {
  static LiveLoaders live;
  return live;
}

// Gives roots and files one form, so that Below can compare them piece by piece. The work is on
// the text alone: links are not resolved. A trailing slash left on a root would add an empty last
// piece that a file below it does not have.
fs::path AbsoluteNormal(const fs::path& path) {
  std::error_code ignored;
  fs::path result = fs::absolute(path, ignored).lexically_normal();
  // "content/" and "content" are the same root.
  if (result.has_relative_path() && result.filename().empty()) result = result.parent_path();
  return result;
}

// `file` below `root`, as a resource path; nothing when it is not below it.
std::optional<std::string> Below(const fs::path& file, const fs::path& root) {
  // Whole pieces are compared, not characters: root "/g/content" does not claim
  // "/g/content2/a.txt", while "/g/content/ui/a.txt" leaves "ui/a.txt". The root itself leaves no
  // pieces and counts as not below.
  auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (rootEnd != root.end() || fileAt == file.end()) return std::nullopt;
  fs::path relative;
  for (; fileAt != file.end(); ++fileAt) relative /= *fileAt;
  return relative.generic_string();
}

std::string Reason(int error) { return std::strerror(error); }

UniqueFd OpenFolder(const fs::path& folder) {
  return UniqueFd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Reaching `limit` is not an error, so a longer file comes back cut. A read that fails midway
// drops the bytes it already had.
Loaded<std::string> ReadOpened(const UniqueFd& fd, const std::string& name, std::size_t limit) {
  std::string bytes;
  if (const int error = resources::ReadFromStart(fd.Get(), bytes, limit); error != 0)
    return ResourceError{"RESOURCES: [" + name + "] failed to read: " + Reason(error)};
  return bytes;
}

// Why an asset that was not opened is refused; nothing when it is merely not
// there, so the next extension is tried.
std::optional<ResourceError> Refusal(const resources::BeneathFile& found, const std::string& name) {
  switch (found.outcome) {
    case BeneathOutcome::Outside:
      return ResourceError{"RESOURCES: refused \"" + name + "\": it leads outside the content folder"};
    case BeneathOutcome::Failed:
      return ResourceError{"RESOURCES: [" + name + "] could not be opened: " + Reason(found.error)};
    case BeneathOutcome::Opened:
    case BeneathOutcome::NotFound:
    case BeneathOutcome::NotAFile:
      break;
  }
  return std::nullopt;
}

ResourceError NotFound(const std::string& name, const fs::path& root) {
  return {"RESOURCES: [" + name + "] not found under " + root.string()};
}

// A file that is not content: read as it is named.
Loaded<std::string> ReadOutsideContent(const fs::path& file, std::size_t limit) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) return ResourceError{"RESOURCES: [" + file.string() + "] could not be opened: " + Reason(errno)};
  struct stat info {};
  if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    return ResourceError{"RESOURCES: [" + file.string() + "] is not a file"};
  return ReadOpened(fd, file.string(), limit);
}

}  // namespace

ResourceLoader::ResourceLoader(fs::path contentRoot)
    : root_(std::move(contentRoot)), absoluteRoot_(AbsoluteNormal(root_)), rootFd_(OpenFolder(root_)) {
  LiveLoaders& live = Live();
  const std::lock_guard guard(live.lock);
  live.loaders.push_back(this);
}

ResourceLoader::~ResourceLoader() {
  LiveLoaders& live = Live();
  const std::lock_guard guard(live.lock);
  // Taking the lock first waits for a ReadFile in progress, which may be using this loader's root
  // descriptor.
  std::erase(live.loaders, this);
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
  // With `<=`, a trailing slash is caught: in "ui/" the second piece starts at 3, the size, and is
  // empty, so the path is refused. For "ui" the next start is 3, past the size of 2, and the loop
  // ends. Whole pieces are compared, so "a..b" passes.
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

resources::BeneathFile ResourceLoader::OpenRelative(const std::string& relative) const {
  // OpenBeneath expects a checked path, so callers run RejectPath first. The held descriptor keeps
  // lookups in the folder found at construction, even if that folder is renamed.
  if (rootFd_) return resources::OpenBeneath(rootFd_.Get(), relative);
  // A root that did not exist when the loader was made is looked for again.
  const UniqueFd lateRoot = OpenFolder(root_);
  if (!lateRoot) return {BeneathOutcome::NotFound, UniqueFd(), 0};
  return resources::OpenBeneath(lateRoot.Get(), relative);
}

Loaded<ResourceLoader::Opened> ResourceLoader::Open(std::string_view resourcePath,
                                                    std::span<const std::string_view> extensions) const {
  if (auto reason = RejectPath(resourcePath)) return ResourceError{"RESOURCES: refused " + *reason};
  const std::string path(resourcePath);
  for (const std::string_view extension : extensions) {
    const std::string relative = path + std::string(extension);
    resources::BeneathFile found = OpenRelative(relative);
    if (found.outcome == BeneathOutcome::Opened) return Opened{root_ / relative, std::move(found.fd)};
    // Outside and Failed end the search, so a later extension cannot hide a refusal. NotFound and
    // NotAFile go on: given ".png" and ".jpg", a folder named "title.png" still lets "title.jpg"
    // be found.
    if (auto refused = Refusal(found, path)) return *refused;
  }
  return NotFound(path, root_);
}

Loaded<ResourceBytes> ResourceLoader::LoadBytes(std::string_view resourcePath,
                                                std::span<const std::string_view> extensions) const {
  auto opened = Open(resourcePath, extensions);
  if (!opened) return ResourceError{opened.error()};
  auto bytes = ReadOpened(opened.value().fd, std::string(resourcePath), kWholeFile);
  if (!bytes) return ResourceError{bytes.error()};
  return ResourceBytes{std::move(opened.value().file), std::move(bytes.value())};
}

Loaded<std::string> ResourceLoader::LoadText(std::string_view resourcePath) const {
  auto loaded = LoadBytes(resourcePath, kTextExtensions);
  if (!loaded) return ResourceError{loaded.error()};
  return std::move(loaded.value().bytes);
}

Loaded<fs::path> ResourceLoader::Resolve(std::string_view resourcePath,
                                         std::span<const std::string_view> extensions) const {
  auto opened = Open(resourcePath, extensions);
  if (!opened) return ResourceError{opened.error()};
  // The descriptor closes on return, so the caller gets only a name; that the file lay beneath the
  // root was established at the time of this lookup.
  return std::move(opened.value().file);
}

bool ResourceLoader::Exists(std::string_view resourcePath) const {
  if (RejectPath(resourcePath)) return false;
  const BeneathOutcome outcome = OpenRelative(std::string(resourcePath)).outcome;
  // A folder counts as existing, since it comes back as NotAFile. The name is taken exactly, with
  // no extension tried, and a path that leads outside or cannot be opened counts as absent.
  return outcome == BeneathOutcome::Opened || outcome == BeneathOutcome::NotAFile;
}

Loaded<std::string> ResourceLoader::ReadBeneath(const fs::path& file, const std::string& relative,
                                                std::size_t limit) const {
  // `relative` decides what is opened; `file` only names it in messages. The resource path rules
  // hold here too, so a file with a backslash in its name is refused.
  if (auto reason = RejectPath(relative)) return ResourceError{"RESOURCES: refused " + *reason};
  const resources::BeneathFile found = OpenRelative(relative);
  if (found.outcome == BeneathOutcome::Opened) return ReadOpened(found.fd, file.string(), limit);
  if (auto refused = Refusal(found, file.string())) return *refused;
  return NotFound(file.string(), root_);
}

Loaded<std::string> ResourceLoader::ReadFile(const fs::path& file, std::size_t limit) {
  const fs::path absolute = AbsoluteNormal(file);
  LiveLoaders& live = Live();
  const std::lock_guard guard(live.lock);
  // The innermost root wins when roots nest.
  const ResourceLoader* owner = nullptr;
  std::string relative;
  for (const ResourceLoader* loader : live.loaders) {
    auto below = Below(absolute, loader->absoluteRoot_);
    if (!below) continue;
    // The shorter remainder means the deeper root: for "/g/mods/a.txt", root "/g" leaves
    // "mods/a.txt" and "/g/mods" leaves "a.txt", so the second wins. Between equal roots the
    // loader registered first stays.
    if (owner == nullptr || below->size() < relative.size()) {
      owner = loader;
      relative = std::move(*below);
    }
  }
  // Only a file under no live root is read directly; once a root claims it, a refusal there is
  // final.
  if (owner == nullptr) return ReadOutsideContent(file, limit);
  return owner->ReadBeneath(file, relative, limit);
}

}  // namespace engine
