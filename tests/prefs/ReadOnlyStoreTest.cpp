// A store file that can be read but not written: every key is read, the
// reason is told once, and every save with changes fails.

#include "PrefsFixture.h"
#include "WithoutWriteAccess.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>

#include <csignal>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace prefs_test {
namespace {

using engine::LogLevel;
using engine::PreferenceStore;

// Opens a store where writing is refused and checks that its keys are still read, that the reason
// is logged once and that saves with changes fail. OpenAndTryToSave does the whole run and returns
// it as text, because RunWithoutWriteAccess may execute it in a child process that can hand back
// nothing but text; Fields turns that into a map for the parent's checks. Snapshots taken before
// and after show whether the attempt altered the folder. Files have to be prepared before the
// permissions are taken away, and the permissions given back before the folder can be removed.
std::string Text(const engine::PreferenceValue& value) {
  std::ostringstream out;
  std::visit([&](const auto& v) { out << v; }, value);
  return out.str();
}

// Opens the store, tries to save, and tells what happened as "name=value"
// lines, so it can be told across a process boundary.
std::string OpenAndTryToSave(const fs::path& file) {
  // Uses its own log, not the fixture's: in a forked child, lines added to the fixture's sink
  // would stay in the child's copy of memory.
  engine::Log log;
  auto sink = std::make_shared<engine::MemoryLogSink>();
  log.AddSink(sink);
  auto store = PreferenceStore::OpenFile(file, log);
  std::string out = "readOnly=" + std::to_string(store->IsReadOnly()) + "\nproblem=" + store->Problem() + "\nkeys=";
  for (const auto& entry : store->Entries()) out += entry.key + ":" + Text(entry.value) + ",";
  // Has to come before SetInt, as it asks what Save says when there is nothing to write.
  out += "\nsavedUnchanged=" + std::to_string(store->Save());
  store->SetInt("after", 1);
  const bool first = store->Save();
  const bool second = store->Save();
  // Gives 0 when both saves failed; one success is enough for 1. The second attempt also shows
  // whether the error is logged again.
  out += "\nsavedChanged=" + std::to_string(first || second);
  int errors = 0;
  std::string logged;
  for (const auto& line : sink->Lines()) {
    errors += line.level == LogLevel::Error;
    logged += line.text + " | ";
  }
  return out + "\nerrors=" + std::to_string(errors) + "\nlog=" + logged + "\n";
}

std::map<std::string, std::string> Fields(const std::string& report) {
  std::map<std::string, std::string> fields;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    const auto equals = line.find('=');
    // Splits at the first "=", so a value may hold more of them: "a=b=c" gives "b=c" under "a".
    // Lines without one are dropped.
    if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return fields;
}

// Every file in the folder with a digest of its bytes; SQLite's index of
// the log ("-shm") only by name, as a reader may rebuild it where it can.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const std::string bytes = ReadBytes(entry.path());
    // The digest is comparable within one run of the program, which is enough here: both snapshots
    // of a test are taken by the same process.
    files[name] = name.ends_with("-shm") ? "index"
                                          : std::to_string(bytes.size()) + " bytes, digest " +
                                                std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}

class ReadOnlyStore : public PrefsFixture {
 protected:
  // Removing files needs write permission on their folder, so the owner's rights come back before
  // the fixture deletes it. The error code keeps a failure here from throwing.
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    PrefsFixture::TearDown();
  }

  void SaveKeys() {
    auto store = Open();
    store->SetInt("currentScene", 7);
    store->SetString("myname", "Ana");
    store->SetFloat("volume", 0.5F);
    ASSERT_TRUE(store->Save());
  }

  // A run that saved `latest` and was killed before closing the store, so
  // the save sits in the log beside the file, not yet in the file itself.
  void LeaveUnfoldedLog() {
    // The save is made in a child so that it can die with the store still open. SIGKILL cannot be
    // caught, so no destructor runs and nothing gets to tidy up the log.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      engine::Log quiet;
      auto store = PreferenceStore::OpenFile(File(), quiet);
      store->SetInt("latest", 2);
      // Uses _exit so that the child leaves without running the exit handlers it inherited from
      // the test program. Status 1 makes the WIFSIGNALED check below fail, which tells a failed
      // save from the intended kill.
      if (!store->Save()) _exit(1);
      raise(SIGKILL);
      _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child did not save, status " << status;
    // Without bytes in the log, the cases built on it would pass without testing what they are
    // named for.
    ASSERT_GT(fs::file_size(File().string() + "-wal"), 0U);
  }

  void ExpectEveryKeyReadAndSavesRefused(const std::map<std::string, std::string>& seen, const std::string& keys) {
    EXPECT_EQ(seen.at("readOnly"), "1");
    EXPECT_EQ(seen.at("keys"), keys);
    EXPECT_TRUE(seen.at("problem").starts_with("PREFS: \"" + File().string() + "\" cannot be written ("))
        << seen.at("problem");
    EXPECT_NE(seen.at("problem").find("every key was read, but changes will not be saved"), std::string::npos);
    EXPECT_EQ(seen.at("savedUnchanged"), "1");  // nothing to save is not a failure
    EXPECT_EQ(seen.at("savedChanged"), "0");
    EXPECT_EQ(seen.at("errors"), "1") << seen.at("log");  // told once, not at every save
    // The log must be the problem text and one separator, so no other line of any level was
    // written, neither on opening nor by the three saves.
    EXPECT_EQ(seen.at("log"), seen.at("problem") + " | ");
  }
};

TEST_F(ReadOnlyStore, EveryKeyIsReadAndSavesFailWhenTheStoreCannotBeWritten) {
  const std::string savedKeys = "currentScene:7,myname:Ana,volume:0.5,";
  // Each case gives a change to make to the saved folder, the permissions set on the folder
  // afterwards, whether the folder must stay exactly as it was, and the keys expected. Where the
  // folder stays writable, files may appear beside the store, so there just prefs.db is compared.
  const struct {
    const char* name;
    std::function<void()> arrange;
    fs::perms folder;
    bool folderUnchanged;
    std::string keys;
  } cases[] = {
      {"the folder cannot be written", [] {}, fs::perms(0555), true, savedKeys},
      {"the file cannot be written",
       [this] { fs::permissions(File(), fs::perms(0444)); },
       fs::perms(0777), false, savedKeys},
      {"the folder cannot be written and a log was left behind",
       [this] { LeaveUnfoldedLog(); }, fs::perms(0555), true, "currentScene:7,latest:2,myname:Ana,volume:0.5,"},
      {"the folder cannot be written and a log was left without its index",
       [this] {
         LeaveUnfoldedLog();
         // With the index gone too, "latest" can be found in the log alone, and it is still
         // expected among the keys.
         fs::remove(File().string() + "-shm");
       },
       fs::perms(0555), true, "currentScene:7,latest:2,myname:Ana,volume:0.5,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left the folder at 0555, which would stop remove_all from emptying
    // it.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SaveKeys();
    // Comes before arrange because it gives the owner write permission on every file and would
    // undo the 0444 of the second case.
    ReadableByAll(dir_);
    c.arrange();  // SQLite gives a log it makes the file's permissions
    // Set last, since arrange itself creates and removes files in the folder.
    fs::permissions(dir_, c.folder);
    const auto before = Snapshot(dir_);

    const std::string report = RunWithoutWriteAccess([this] { return OpenAndTryToSave(File()); });
    // Skipping leaves the whole test, not just this case: a process that cannot change its user
    // cannot do so for the next case either.
    if (report.starts_with("skipped: ")) GTEST_SKIP() << report;
    ASSERT_FALSE(report.starts_with("failed: ")) << report;
    ExpectEveryKeyReadAndSavesRefused(Fields(report), c.keys);
    if (c.folderUnchanged) {
      EXPECT_EQ(Snapshot(dir_), before);
    } else {
      EXPECT_EQ(Snapshot(dir_).at("prefs.db"), before.at("prefs.db"));
    }
  }
}

// Without a file there is nothing to read, so the store does not count as read-only; it reports
// that it cannot create the file, and works without any keys. The folder must end up empty, with
// no side files either.
TEST_F(ReadOnlyStore, NothingIsMadeInAFolderThatCannotBeWritten) {
  ReadableByAll(dir_);
  fs::permissions(dir_, fs::perms(0555));
  const std::string report = RunWithoutWriteAccess([this] { return OpenAndTryToSave(File()); });
  if (report.starts_with("skipped: ")) GTEST_SKIP() << report;
  const auto seen = Fields(report);
  EXPECT_EQ(seen.at("readOnly"), "0");
  EXPECT_EQ(seen.at("keys"), "");
  EXPECT_NE(seen.at("problem").find("cannot create it: its folder"), std::string::npos) << seen.at("problem");
  EXPECT_EQ(seen.at("savedChanged"), "0");
  EXPECT_EQ(seen.at("errors"), "1") << seen.at("log");
  EXPECT_TRUE(fs::is_empty(dir_));
}

// The single byte "x" is no database, and the 0555 folder forbids renaming it. One file with the
// same byte afterwards means that no copy was made and nothing was overwritten.
TEST_F(ReadOnlyStore, AnUnusableFileThatCannotBeMovedAsideIsLeftAsItIs) {
  WriteBytes(File(), "x");
  ReadableByAll(dir_);
  fs::permissions(dir_, fs::perms(0555));
  const std::string report = RunWithoutWriteAccess([this] { return OpenAndTryToSave(File()); });
  if (report.starts_with("skipped: ")) GTEST_SKIP() << report;
  const auto seen = Fields(report);
  EXPECT_EQ(seen.at("readOnly"), "0");
  EXPECT_NE(seen.at("problem").find("(not a database: 1 byte without a database header) and cannot move it aside ("),
            std::string::npos)
      << seen.at("problem");
  EXPECT_EQ(seen.at("savedChanged"), "0");
  EXPECT_EQ(seen.at("errors"), "1") << seen.at("log");
  EXPECT_EQ(Snapshot(dir_).size(), 1U);
  EXPECT_EQ(ReadBytes(File()), "x");
}

// As root, only the system itself refuses writes: an immutable folder.
class ImmutableFolder {
 public:
  explicit ImmutableFolder(const fs::path& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    int flags = 0;
    // Setting flags replaces the whole set, so the present ones are read first and the new one is
    // added to them. If either step fails, set_ stays false and the test is skipped.
    if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return;
    flags |= FS_IMMUTABLE_FL;
    set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ~ImmutableFolder() {
    int flags = 0;
    // The flag has to go before TearDown, as an immutable folder's entries cannot be deleted even
    // by root. The flags are read afresh so that the others are kept.
    if (set_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor a second time and clear the flag while the other object
  // still relies on it.
  ImmutableFolder(const ImmutableFolder&) = delete;
  ImmutableFolder& operator=(const ImmutableFolder&) = delete;
  bool Set() const { return set_; }

 private:
  int fd_;
  bool set_ = false;
};

TEST_F(ReadOnlyStore, AnImmutableFolderStopsRootToo) {
  SaveKeys();
  const auto before = Snapshot(dir_);
  std::map<std::string, std::string> seen;
  {
    const ImmutableFolder immutable(dir_);
    if (!immutable.Set()) GTEST_SKIP() << "this file system or user cannot make a folder immutable";
    // Runs in this process without a change of user, since the folder's flag does the refusing
    // here and not its permission bits.
    seen = Fields(OpenAndTryToSave(File()));
    EXPECT_EQ(Snapshot(dir_), before);
  }
  ExpectEveryKeyReadAndSavesRefused(seen, "currentScene:7,myname:Ana,volume:0.5,");
}

}  // namespace
}  // namespace prefs_test
