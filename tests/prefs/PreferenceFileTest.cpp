// The store file: durability at Save(), crashes, unusable files, failed saves.

#include "PrefsFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace prefs_test {
namespace {

using engine::LogLevel;
using engine::PreferenceStore;

using PreferenceFile = PrefsFixture;

// Runs a preference store on a real file and checks what is left on disk after a save, a missing
// save, a kill, a damaged file or a lock held by another connection. Changes wait in memory until
// Save(), so the tests usually drop the store and open the file again to see what was stored.
// RawDatabase reaches the same file without the store, to inspect it or to spoil it. Unusable
// files are moved to a "prefs.db.broken-" name; BrokenCopies skips SQLite's "-wal" and "-shm"
// companions so that one moved database counts once.
std::vector<fs::path> BrokenCopies(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.db.broken-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

TEST_F(PreferenceFile, CreatesMissingFoldersInWriteAheadMode) {
  const fs::path nested = dir_ / "a" / "b" / "prefs.db";
  auto store = PreferenceStore::OpenFile(nested, log_);
  store->SetInt("SoundOn", 1);
  ASSERT_TRUE(store->Save());

  RawDatabase raw(nested);
  // The journal mode is kept in the database file, so a second connection can read it back.
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.Text("PRAGMA user_version"), std::to_string(PreferenceStore::kSchemaVersion));
  EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'SoundOn'"), "1");
  EXPECT_FALSE(LoggedError());
}

TEST_F(PreferenceFile, DestroyingWithoutSaveLosesOnlyUnsavedChanges) {
  {
    // The inner scope destroys the store, and only then is the file opened again.
    auto store = Open();
    store->SetInt("currentScene", 3);
    ASSERT_TRUE(store->Save());
    store->SetInt("currentScene", 4);
    store->SetString("myname", "unsaved");
    // DeleteAll waits for Save() like a set does, so scene 3 must still be there afterwards.
    store->DeleteAll();
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("currentScene"), 3);
  EXPECT_FALSE(store->HasKey("myname"));
}

// The child saves, makes two more changes and kills itself, so no destructor or exit handler can
// write anything. The parent then opens the file the child left behind.
TEST_F(PreferenceFile, KilledProcessLosesOnlyUnsavedChanges) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    engine::Log quiet;
    auto store = PreferenceStore::OpenFile(File(), quiet);
    for (int i = 0; i < 100; ++i) store->SetInt("saved_" + std::to_string(i), i);
    // Leaves with _exit so that the child never runs the parent's test teardown. A normal exit
    // also fails the WIFSIGNALED check below, which is how a failed save shows up.
    if (!store->Save()) _exit(1);
    store->SetInt("saved_0", -5);
    store->SetInt("unsaved", 1);
    raise(SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child failed to save, status " << status;

  auto store = Open();
  EXPECT_EQ(store->Entries().size(), 100U);
  // The default of -1 tells a lost key from the saved 0, and the unsaved -5 from both.
  EXPECT_EQ(store->GetInt("saved_0", -1), 0);
  EXPECT_EQ(store->GetInt("saved_99", -1), 99);
  EXPECT_FALSE(store->HasKey("unsaved"));
  EXPECT_FALSE(LoggedError());
  EXPECT_TRUE(BrokenCopies(dir_).empty());
}

// One way to spoil the file. Only the case that first builds a real store uses the log passed to
// write.
struct UnusableCase {
  const char* name;
  std::function<void(const fs::path&, engine::Log&)> write;
  const char* reason;  // expected in the log line
};

void ForeignDatabase(const fs::path& file, const char* version) {
  RawDatabase raw(file);
  raw.Run("CREATE TABLE scores (who TEXT, points INTEGER)");
  raw.Run(version);
}

TEST_F(PreferenceFile, UnusableFilesAreMovedAsideAndReplaced) {
  const auto bytes = [](std::string content) {
    return [content](const fs::path& f, engine::Log&) { WriteBytes(f, content); };
  };
  // The length is given because the 16-byte header ends in a zero byte, at which a plain string
  // conversion would stop after 15.
  const std::string header("SQLite format 3\0", 16);
  const std::vector<UnusableCase> cases{
      {"garbage", bytes(std::string(3000, 'x')), "not a database"},
      // SQLite itself takes any one-byte file for an empty database.
      {"one byte", bytes("x"), "not a database: 1 byte without"},
      {"one byte that starts a header", bytes("S"), "not a database: 1 byte without"},
      {"most of a header", bytes(header.substr(0, 15)), "not a database: 15 bytes"},
      {"zeros", bytes(std::string(100, '\0')), "not a database: 100 bytes"},
      {"a header alone", bytes(header), "not a database"},
      {"a header and garbage", bytes(header + std::string(4080, '\x7f')), "not a database"},
      {"newer schema",
       [](const fs::path& f, engine::Log&) {
         RawDatabase raw(f);
         raw.Run("CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value)");
         raw.Run("PRAGMA user_version = 99");
       },
       "newer version"},
      {"foreign, unversioned", [](const fs::path& f, engine::Log&) { ForeignDatabase(f, "PRAGMA user_version = 0"); },
       "not a preference store"},
      {"foreign, versioned", [](const fs::path& f, engine::Log&) { ForeignDatabase(f, "PRAGMA user_version = 1"); },
       "wrong schema"},
      {"damaged pages",
       [](const fs::path& f, engine::Log& log) {
         {
           auto store = PreferenceStore::OpenFile(f, log);
           for (int i = 0; i < 300; ++i) store->SetString("key_" + std::to_string(i), std::string(40, 'v'));
           ASSERT_TRUE(store->Save());
         }  // closing folds the log into the file
         std::string bytes = ReadBytes(f);
         // More than three blocks of 4096 bytes guarantees that the block overwritten next lies
         // wholly inside the file.
         ASSERT_GT(bytes.size(), 3 * 4096U);
         // Overwrites bytes 4096 to 8191 and leaves the first block with the SQLite header intact,
         // so the file still looks like a database from its start.
         bytes.replace(4096, 4096, std::string(4096, '\xff'));
         WriteBytes(f, bytes);
       },
       "damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears out the moved copies of the previous case, which would upset the count of exactly one
    // below.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.write(File(), log_);
    const std::string original = ReadBytes(File());
    // Drops what the setup logged, so the errors checked next come from opening the file.
    sink_->Clear();

    auto store = Open();
    EXPECT_TRUE(sink_->Contains(LogLevel::Error, "PREFS: cannot read \"" + File().string() + "\""));
    EXPECT_TRUE(sink_->Contains(LogLevel::Error, c.reason));
    const auto copies = BrokenCopies(dir_);
    ASSERT_EQ(copies.size(), 1U);
    // The moved copy must match the original byte for byte: nothing of the player's file is lost
    // or altered.
    EXPECT_EQ(ReadBytes(copies[0]), original);
    EXPECT_TRUE(sink_->Contains(copies[0].string()));

    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Save());
    // Closes the replacement before it is opened again, to prove that it is a working store that
    // loads without errors.
    store.reset();
    sink_->Clear();
    EXPECT_EQ(Open()->GetInt("fresh"), 1);
    EXPECT_FALSE(LoggedError());
  }
}

TEST_F(PreferenceFile, UnreadableRowsAreSkippedAndReplaceable) {
  {
    auto store = Open();
    store->SetInt("good", 1);
    ASSERT_TRUE(store->Save());
  }
  {
    RawDatabase raw(File());
    // Each row breaks its kind differently: 4294967296 is 2^32 and too big for a 32-bit int,
    // 'seven' is text, 3 is an integer under the float kind, and 1e300 is far beyond the float
    // maximum of about 3.4e38.
    raw.Run("INSERT INTO prefs VALUES ('too big', 0, 4294967296), ('text as int', 0, 'seven'),"
            " ('int as float', 1, 3), ('huge float', 1, 1e300)");
  }
  auto store = Open();
  EXPECT_EQ(store->Entries().size(), 1U);
  EXPECT_TRUE(sink_->Contains(LogLevel::Error, "key \"too big\" holds an unreadable value"));
  EXPECT_TRUE(sink_->Contains(LogLevel::Error, "key \"text as int\""));
  EXPECT_TRUE(sink_->Contains(LogLevel::Error, "key \"int as float\""));
  EXPECT_TRUE(sink_->Contains(LogLevel::Error, "key \"huge float\""));
  // Bad rows alone do not condemn the file; it stays in place and "good" is still read.
  EXPECT_TRUE(BrokenCopies(dir_).empty());

  store->SetInt("too big", 5);
  // The key was skipped on loading, yet deleting it must still remove its row from the file.
  store->DeleteKey("text as int");
  ASSERT_TRUE(store->Save());
  store.reset();
  sink_->Clear();
  store = Open();
  EXPECT_EQ(store->GetInt("too big"), 5);
  // These are "good" and the repaired "too big". The two float rows were not touched, so they stay
  // in the file and are reported again on each opening.
  EXPECT_EQ(store->Entries().size(), 2U);
  EXPECT_TRUE(sink_->Contains("key \"int as float\""));
  EXPECT_FALSE(sink_->Contains("key \"text as int\""));
}

TEST_F(PreferenceFile, FailedSaveKeepsChangesPending) {
  auto store = Open();
  store->SetInt("kept", 1);
  ASSERT_TRUE(store->Save());

  RawDatabase other(File());
  other.Run("BEGIN IMMEDIATE");  // holds the write lock, as a second writer would
  store->SetInt("kept", 2);
  store->DeleteKey("gone");
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(sink_->Contains(LogLevel::Error, "PREFS: cannot save \"" + File().string() + "\""));
  // The failed save does not roll back memory: the store still answers with the new value.
  EXPECT_EQ(store->GetInt("kept"), 2);
  other.Run("ROLLBACK");

  // Nothing is set again before this call, so it succeeds only in writing what the failed save
  // left pending.
  EXPECT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(Open()->GetInt("kept"), 2);
}

TEST_F(PreferenceFile, LockedFileIsLeftAloneAndSavesFail) {
  {
    auto store = Open();
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());
  }
  {
    RawDatabase other(File());
    // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode
    // shuts them out too, so the store cannot even open the file.
    other.Run("PRAGMA locking_mode = EXCLUSIVE");
    other.Run("BEGIN EXCLUSIVE");
    auto store = Open();
    EXPECT_TRUE(sink_->Contains(LogLevel::Error, "PREFS: cannot open \"" + File().string() + "\""));
    store->SetInt("kept", 2);
    // Without its file the store goes on working from memory; only saving fails.
    EXPECT_EQ(store->GetInt("kept"), 2);
    EXPECT_FALSE(store->Save());
    other.Run("ROLLBACK");
  }
  // A locked file is not a broken one: it must not be moved aside, and its old value is there once
  // the other connection has closed.
  EXPECT_TRUE(BrokenCopies(dir_).empty());
  EXPECT_EQ(Open()->GetInt("kept"), 1);
}

}  // namespace
}  // namespace prefs_test
