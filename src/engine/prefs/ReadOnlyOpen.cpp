// Reading every key of a store file this process cannot write.
//
// A store in write-ahead mode is read through an index SQLite keeps in a
// "-shm" file beside it, and the latest saves may still sit in the "-wal"
// log rather than in the file. In a folder that cannot be written neither
// can be made, so the ways in are tried in order:
//   1. read-only: SQLite uses (or makes, where the folder allows) the index;
//   2. no log beside the file: every saved key is in the file itself, which
//      is read as immutable, needing no index;
//   3. a log left by a run that ended before folding it in: the file and
//      its log are copied to a private folder and read there, so the saves
//      in the log are not lost to the reader.
// None of them changes the file, and only the first may add SQLite's index
// beside it, where the folder takes new files.

#include "engine/prefs/PreferenceDatabase.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& path, const char* suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// A "file:" name for SQLite, with every byte that could end or bend the
// path escaped.
std::string FileUri(const fs::path& file, const char* query) {
  std::error_code ignored;
  std::string uri = "file:";
  for (const char c : fs::absolute(file, ignored).string()) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
        c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      uri += escaped;
    }
  }
  return uri + "?" + query;
}

OpenResult ReadAt(const std::string& location, int flags, PreferenceMap& values) {
  DatabaseHandle db;
  if (SqlResult result = Connect(location, flags, db); !result.Ok()) {
    return {OpenStatus::Failed, result.message, result.code, {}};
  }
  return ReadConnected(std::move(db), values);
}

// SQLite could neither use nor make the index beside the file.
bool MeansNoIndex(int code) {
  const int base = code & 0xff;
  return base == SQLITE_CANTOPEN || base == SQLITE_READONLY;
}

bool HoldsBytes(const fs::path& file) {
  std::error_code failure;
  const auto size = fs::file_size(file, failure);
  return !failure && size > 0;
}

// A private folder, removed with everything in it when this goes.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::error_code failure;
    std::string pattern = (fs::temp_directory_path(failure) / "storygame-prefs-XXXXXX").string();
    if (failure) {
      error_ = failure.message();
      return;
    }
    if (mkdtemp(pattern.data()) == nullptr) {
      error_ = std::strerror(errno);
      return;
    }
    path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const fs::path& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  fs::path path_;
  std::string error_;
};

OpenResult ReadCopy(const fs::path& file, PreferenceMap& values) {
  const PrivateFolder folder;
  if (folder.Path().empty()) {
    return {OpenStatus::Failed, "cannot make a private copy to read its log: " + folder.Error(), SQLITE_OK, {}};
  }
  const fs::path copy = folder.Path() / "prefs.db";
  std::error_code failure;
  fs::copy_file(file, copy, failure);
  if (!failure) fs::copy_file(WithSuffix(file, "-wal"), WithSuffix(copy, "-wal"), failure);
  if (failure) {
    return {OpenStatus::Failed, "cannot make a private copy to read its log: " + failure.message(), SQLITE_OK, {}};
  }
  // Read-write on the copy, so SQLite can index and replay the log there.
  return ReadAt(copy.string(), SQLITE_OPEN_READWRITE, values);
}

}  // namespace

OpenResult PreferenceDatabase::ReadOnly(const fs::path& file, PreferenceMap& values) {
  values.clear();
  constexpr int kReadOnlyUri = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  OpenResult result = ReadAt(FileUri(file, "mode=ro"), kReadOnlyUri, values);
  if (result.status == OpenStatus::Ok || !MeansNoIndex(result.code)) return result;
  if (!HoldsBytes(WithSuffix(file, "-wal"))) return ReadAt(FileUri(file, "immutable=1"), kReadOnlyUri, values);
  return ReadCopy(file, values);
}

}  // namespace engine::prefs
