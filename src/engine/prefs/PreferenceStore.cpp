#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/PreferenceDatabase.h"

#include <chrono>
#include <cmath>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
using prefs::OpenResult;
using prefs::OpenStatus;
using prefs::PreferenceDatabase;

struct PreferenceStore::Impl {
  Impl(Log& log, fs::path path) : log(log), path(std::move(path)) {}

  Log& log;
  fs::path path;
  std::unique_ptr<PreferenceDatabase> database;  // none: nothing can be saved
  prefs::PreferenceMap values;
  prefs::KeySet dirty;   // keys changed since the last save
  bool cleared = false;  // DeleteAll() since the last save
  bool createMissingFolders = true;
  bool readOnly = false;
  std::string problem;  // why nothing can be saved; empty when saves work

  std::string Name() const { return path.empty() ? std::string("(in memory)") : "\"" + path.string() + "\""; }

  void ReportProblems(const OpenResult& result) {
    for (const std::string& problem : result.problems) log.Error("PREFS: " + Name() + ": " + problem);
  }

  void Set(std::string_view key, PreferenceValue value) {
    auto found = values.find(key);
    if (found == values.end()) {
      values.emplace(std::string(key), std::move(value));
    } else {
      found->second = std::move(value);
    }
    dirty.emplace(key);
  }

  template <typename T>
  const T* Find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
  }

  void Unsaved(std::string reason) {
    problem = "PREFS: " + std::move(reason) + "; preferences stay in memory and will not be saved";
    log.Error(problem);
  }

  // Opens `path`, moving an unusable file aside once and starting anew.
  void OpenFile() {
    std::error_code failure;
    if (createMissingFolders && path.has_parent_path()) fs::create_directories(path.parent_path(), failure);
    if (failure) {
      Unsaved("cannot create the folder of " + Name() + ": " + failure.message());
      return;
    }
    const std::string location = fs::absolute(path, failure).string();
    OpenResult result = PreferenceDatabase::Open(location, database, values);
    // Only a file is moved: a folder in the way is someone else's.
    if (result.status == OpenStatus::Unusable && fs::is_regular_file(path, failure)) {
      std::string moveError;
      const auto movedTo = prefs::MoveAside(path, std::chrono::system_clock::now(), moveError);
      if (!movedTo) {
        Unsaved("cannot read " + Name() + " (" + result.reason + ") and cannot move it aside (" + moveError + ")");
        return;
      }
      log.Error("PREFS: cannot read " + Name() + " (" + result.reason + "); moved aside to \"" + movedTo->string() +
                "\" and started an empty store");
      result = PreferenceDatabase::Open(location, database, values);
    }
    if (result.status != OpenStatus::Ok) {
      Unsaved("cannot open " + Name() + " (" + result.reason + ")");
      return;
    }
    ReportProblems(result);
  }
};

PreferenceStore::PreferenceStore(Passkey, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const fs::path& path, Log& log) {
  return OpenFile(path, log, OpenOptions{});
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const fs::path& path, Log& log, OpenOptions options) {
  auto impl = std::make_unique<Impl>(log, path);
  impl->createMissingFolders = options.createMissingFolders;
  impl->OpenFile();
  return std::make_unique<PreferenceStore>(Passkey{}, std::move(impl));
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory(Log& log) {
  // The same SQL path as a file, so tests of the store exercise it too.
  auto impl = std::make_unique<Impl>(log, fs::path());
  OpenResult result = PreferenceDatabase::Open(":memory:", impl->database, impl->values);
  if (result.status != OpenStatus::Ok) log.Error("PREFS: cannot open an in-memory store (" + result.reason + ")");
  return std::make_unique<PreferenceStore>(Passkey{}, std::move(impl));
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { impl_->Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    impl_->log.Error("PREFS: key \"" + std::string(key) + "\" cannot hold a float that is not a number; left unchanged");
    return;
  }
  impl_->Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto* value = impl_->Find<std::int32_t>(key);
  return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto* value = impl_->Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* value = impl_->Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

std::optional<PreferenceValue> PreferenceStore::Get(std::string_view key) const {
  const auto found = impl_->values.find(key);
  if (found == impl_->values.end()) return std::nullopt;
  return found->second;
}

bool PreferenceStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto found = impl_->values.find(key);
  if (found != impl_->values.end()) impl_->values.erase(found);
  // Also when absent here: the file may still hold an unreadable row under it.
  impl_->dirty.emplace(key);
}

void PreferenceStore::DeleteAll() {
  impl_->values.clear();
  impl_->dirty.clear();
  impl_->cleared = true;
}

bool PreferenceStore::Save() {
  Impl& impl = *impl_;
  if (!impl.cleared && impl.dirty.empty()) return true;
  if (!impl.database) {
    impl.log.Error("PREFS: cannot save " + impl.Name() +
                   ": the store file could not be opened; the changes stay in memory only");
    return false;
  }
  const prefs::SqlResult result = impl.database->Commit(impl.cleared, impl.values, impl.dirty);
  if (!result.Ok()) {
    impl.log.Error("PREFS: cannot save " + impl.Name() + ": " + result.message +
                   "; the changes are kept for the next save");
    return false;
  }
  impl.dirty.clear();
  impl.cleared = false;
  return true;
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
  std::vector<PreferenceEntry> entries;
  entries.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) entries.push_back({key, value});
  return entries;
}

const fs::path& PreferenceStore::Path() const { return impl_->path; }

const std::string& PreferenceStore::Problem() const { return impl_->problem; }

bool PreferenceStore::IsReadOnly() const { return impl_->readOnly; }

}  // namespace engine
