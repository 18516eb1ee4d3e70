/*
 * Keeps preferences in an in-memory map and writes changes to SQLite only on request. Opening
 * checks the folder and the path, then loads the rows into the map, moving an unusable file aside
 * first or settling for a read-only load. Setters and deletes alter the map and record which keys
 * changed; getters look only at the map. Save() hands the map and that record to
 * PreferenceDatabase as one commit and drops the record only once the commit succeeds. Without a
 * database the map still works, but changes cannot be saved.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/PreferenceDatabase.h"
#include "engine/prefs/StorePath.h"

#include <chrono>
#include <cmath>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
using prefs::OpenResult;
using prefs::OpenStatus;
using prefs::PathKind;
using prefs::PreferenceDatabase;

struct PreferenceStore::Impl {
  Impl(Log& log, fs::path path) : log(log), path(std::move(path)) {}

  Log& log;
  fs::path path;
  std::unique_ptr<PreferenceDatabase> database;  // none: nothing can be saved
  prefs::PreferenceMap values;
  // Holds names only. A key listed here but absent from `values` tells the commit to delete its
  // row.
  prefs::KeySet dirty;   // keys changed since the last save
  // Makes the next commit remove all rows before it writes the dirty keys.
  bool cleared = false;  // DeleteAll() since the last save
  bool createMissingFolders = true;
  bool readOnly = false;      // every key was read, but the file cannot be written
  std::string readOnlyReason;
  std::string problem;  // why nothing can be saved; empty when saves work

  std::string Name() const { return path.empty() ? std::string("(in memory)") : "\"" + path.string() + "\""; }

  void ReportProblems(const OpenResult& result) {
    for (const std::string& problem : result.problems) log.Error("PREFS: " + Name() + ": " + problem);
  }

  // Marks the key dirty even when the new value equals the old one. Repeated sets of one key
  // collapse into one entry, so a save writes just the latest value.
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
    // A key of another kind gives null just like an absent one, because get_if does not convert.
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
  }

  // Reached only while `database` is null, so the store goes on in memory and Save() fails once
  // there are changes.
  void Unsaved(std::string reason) {
    problem = "PREFS: " + std::move(reason) + "; preferences stay in memory and will not be saved";
    log.Error(problem);
  }

  // Opens `path`, moving an unusable file aside once and starting anew.
  void OpenFile() {
    if (!FolderReady()) return;
    const prefs::PathState found = prefs::InspectStorePath(path);
    switch (found.kind) {
      case PathKind::Folder:
        // Only a file is ever moved aside: a folder in the way is someone else's.
        Unsaved(Name() + " is a folder, not a store file; nothing in it was touched");
        return;
      case PathKind::Special:
        Unsaved(Name() + " is not a regular file; it was left alone");
        return;
      case PathKind::Unreachable:
        Unsaved("cannot look at " + Name() + " (" + found.detail + ")");
        return;
      default:
        break;
    }
    // A Foreign file is never handed to SQLite; it goes straight to the move below with the reason
    // already found.
    OpenResult result = found.kind == PathKind::Foreign ? OpenResult{OpenStatus::Unusable, found.detail, SQLITE_OK, {}}
                                                        : OpenHere(found.kind);
    // Unusable can also come back for a missing file, since SQLITE_CANTOPEN counts as such; then
    // there is nothing to move.
    if (result.status == OpenStatus::Unusable && found.kind != PathKind::Missing) {
      std::string moveError;
      const auto movedTo = prefs::MoveAside(path, std::chrono::system_clock::now(), moveError);
      if (!movedTo) {
        Unsaved("cannot read " + Name() + " (" + result.reason + ") and cannot move it aside (" + moveError + ")");
        return;
      }
      log.Error("PREFS: cannot read " + Name() + " (" + result.reason + "); moved aside to \"" + movedTo->string() +
                "\" and started an empty store");
      // Tried once, not in a loop: if the new store fails too, the check below reports it and
      // nothing more is moved.
      result = OpenHere(PathKind::Missing);
    }
    if (result.status != OpenStatus::Ok) {
      Unsaved("cannot open " + Name() + " (" + result.reason + ")");
      return;
    }
    ReportProblems(result);
    if (readOnly) {
      problem = "PREFS: " + Name() + " cannot be written (" + readOnlyReason +
                "); every key was read, but changes will not be saved";
      log.Error(problem);
    }
  }

  // The folder exists, or was made when that is allowed; otherwise says why not.
  bool FolderReady() {
    // A bare file name such as "prefs.db" has no parent part and lies in the current folder.
    if (!path.has_parent_path()) return true;
    const fs::path folder = path.parent_path();
    std::error_code failure;
    const fs::file_status status = fs::status(folder, failure);
    if (fs::is_directory(status)) return true;
    // The type is tested rather than `failure`, because a missing folder may set an error as well.
    // With an ordinary file in the folder's place `failure` stays empty, which picks the second
    // message.
    if (status.type() != fs::file_type::not_found) {
      Unsaved(failure ? "cannot reach the folder of " + Name() + ": " + failure.message()
                      : "\"" + folder.string() + "\" is not a folder, so " + Name() + " cannot be made there");
      return false;
    }
    if (!createMissingFolders) {
      Unsaved("the folder \"" + folder.string() + "\" of " + Name() + " does not exist; nothing was created");
      return false;
    }
    fs::create_directories(folder, failure);
    // The error code decides, as create_directories also returns false when the folder already
    // exists.
    if (failure) {
      Unsaved("cannot create the folder of " + Name() + ": " + failure.message());
      return false;
    }
    return true;
  }

  // Opens the file at `path` for reading and writing, or only reads it when
  // it cannot be written.
  OpenResult OpenHere(PathKind kind) {
    std::error_code failure;
    // As an absolute path, a file really named ":memory:" is not mistaken for SQLite's in-memory
    // database.
    const std::string location = fs::absolute(path, failure).string();
    auto cannotWrite = prefs::WriteProblem(path);
    if (!cannotWrite) return PreferenceDatabase::Open(location, database, values);
    if (kind == PathKind::Missing) return {OpenStatus::Failed, "cannot create it: " + *cannotWrite, SQLITE_OK, {}};
    // Fills `values` but leaves `database` null, which is what makes later saves fail.
    OpenResult result = PreferenceDatabase::ReadOnly(location, values);
    if (result.status == OpenStatus::Ok) {
      readOnly = true;
      readOnlyReason = std::move(*cannotWrite);
    }
    return result;
  }
};

PreferenceStore::PreferenceStore(Passkey, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const fs::path& path, Log& log) {
  return OpenFile(path, log, OpenOptions{});
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const fs::path& path, Log& log, OpenOptions options) {
  auto impl = std::make_unique<Impl>(log, path);
  // Must be set before OpenFile() runs, as FolderReady() reads it.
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
  // SQLite stores NaN as NULL, which the NOT NULL `value` column rejects, so one such key would
  // make the whole commit fail. Infinities are accepted and load back.
  if (std::isnan(value)) {
    impl_->log.Error("PREFS: key \"" + std::string(key) + "\" cannot hold a float that is not a number; left unchanged");
    return;
  }
  impl_->Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}

// No conversion between kinds: after SetFloat("a", 2.0F), GetInt("a", 7) returns 7.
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

// True for a value of any kind, so a typed getter may still return its default.
bool PreferenceStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto found = impl_->values.find(key);
  if (found != impl_->values.end()) impl_->values.erase(found);
  // Also when absent here: the file may still hold an unreadable row under it.
  impl_->dirty.emplace(key);
}

void PreferenceStore::DeleteAll() {
  impl_->values.clear();
  // Earlier changes need no writing once all rows go. After SetInt("a", 1), DeleteAll(),
  // SetInt("b", 2), the save clears the table and writes only "b".
  impl_->dirty.clear();
  impl_->cleared = true;
}

bool PreferenceStore::Save() {
  Impl& impl = *impl_;
  // With nothing pending this succeeds even when the store has no database.
  if (!impl.cleared && impl.dirty.empty()) return true;
  // Why was logged once, when the store was opened; Problem() still says it.
  if (!impl.database) return false;
  const prefs::SqlResult result = impl.database->Commit(impl.cleared, impl.values, impl.dirty);
  if (!result.Ok()) {
    impl.log.Error("PREFS: cannot save " + impl.Name() + ": " + result.message +
                   "; the changes are kept for the next save");
    return false;
  }
  // Reached only after a successful commit. A failed one is rolled back, so both `dirty` and
  // `cleared` must survive for the next save to repeat the same work.
  impl.dirty.clear();
  impl.cleared = false;
  return true;
}

// Copies the map as it stands, unsaved changes included.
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
