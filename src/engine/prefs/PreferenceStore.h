#pragma once
// The engine's persistent key-value store of integers, floats and texts.
//
// Changes are visible at once; Save() makes them durable as one committed
// SQLite transaction, so a run killed before Save() loses only the unsaved
// changes and never leaves a damaged file. A key holds one value of one kind:
// setting an integer on a key that holds a text replaces it.
//
// Reads are served from memory. The destructor does not save: a run that
// ends without Save() behaves like one that was killed. The log must outlive
// the store. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Log;

using PreferenceValue = std::variant<std::int32_t, float, std::string>;

struct PreferenceEntry {
  std::string key;
  PreferenceValue value;

  bool operator==(const PreferenceEntry&) const = default;
};

class PreferenceStore {
 public:
  // Schema version written into the file; raise it with a migration step.
  static constexpr int kSchemaVersion = 1;

  // Opens (or creates, with its missing folders) the store file. A file that
  // cannot be opened or read, or that a newer build wrote, is logged, moved
  // aside as "<name>.broken-<UTC time>" and replaced by a new, empty store;
  // the old bytes are never deleted. An empty file is a store that was never
  // written and is used as it is. A file that can be read but not written
  // (or whose folder cannot be written) is read whole and kept read-only:
  // IsReadOnly() and Problem() say so. When no file can be used at all (a
  // locked one, a folder in the way, a folder that does not exist and may not
  // be made) nothing is moved or created. Either way the store keeps working
  // in memory and every Save() with changes fails.
  static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& path, Log& log);
  struct OpenOptions {
    // The game makes its own data folder; a tester's command given a path in
    // a folder that does not exist is told so instead.
    bool createMissingFolders = true;
  };
  static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& path, Log& log, OpenOptions options);
  // A store that lives only in memory, for tests.
  static std::unique_ptr<PreferenceStore> InMemory(Log& log);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  void SetInt(std::string_view key, std::int32_t value);
  // NaN is refused (logged, key left unchanged): the file cannot hold it.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // The stored value, or the default when the key is absent or holds another kind.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0F) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  std::optional<PreferenceValue> Get(std::string_view key) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits every change since the last save. Returns false (and logs) when
  // the commit failed; the changes then stay pending for the next save. A
  // store that cannot save at all (see Problem()) fails without logging
  // again: the reason was logged once, when the store was opened.
  bool Save();

  // Every key with its value, in key order.
  std::vector<PreferenceEntry> Entries() const;

  // Empty while saves reach the file. Otherwise the one-line reason why
  // nothing can be saved (already logged once, when it was found), for
  // commands and runs that must fail rather than pretend to save.
  const std::string& Problem() const;
  // The file was read but cannot be written: every key is there to read.
  bool IsReadOnly() const;

  // Where the store lives; empty for an in-memory store.
  const std::filesystem::path& Path() const;

 private:
  struct Impl;
  // Lets only the factories construct, while still using std::make_unique.
  class Passkey {
    explicit Passkey() = default;
    friend class PreferenceStore;
  };

 public:
  PreferenceStore(Passkey, std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
