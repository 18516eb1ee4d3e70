// What stands at the store's path: nothing, an empty file, or something that
// cannot hold a store and is explained and left alone.

#include "PrefsFixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace prefs_test {
namespace {

using engine::LogLevel;
using engine::PreferenceStore;

using StorePath = PrefsFixture;

// Places different things at a store's path, opens a store there and checks both the outcome and
// that the disk is as it was. An empty or absent file becomes a working store; anything unsuitable
// gives a store that works in memory, carries a Problem text and fails its saves. Names lists the
// whole tree below a folder, sorted because directory iteration has no fixed order, so that two
// listings can be compared as vectors.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

int ErrorCount(const engine::MemoryLogSink& sink) {
  int errors = 0;
  for (const auto& line : sink.Lines()) errors += line.level == LogLevel::Error;
  return errors;
}

TEST_F(StorePath, AnEmptyFileIsAStoreNotYetWritten) {
  // SQLite makes the file before it writes the first page, so a run killed
  // in between leaves no bytes: nothing to keep, nothing to move aside.
  WriteBytes(File(), "");
  {
    auto store = Open();
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Save());
  }
  // A new store reads the value, so it comes from the file and not from the memory of the first
  // one.
  EXPECT_EQ(Open()->GetInt("fresh"), 1);
  EXPECT_FALSE(LoggedError());
  // Just the store file remains once both stores are closed: no copy moved aside and no side files
  // of SQLite.
  EXPECT_EQ(Names(dir_), std::vector<std::string>{File().string()});
}

// Forbidding new folders must make no difference where the folder is already there.
TEST_F(StorePath, AFolderThatExistsIsUsedWithoutMakingFolders) {
  auto store = PreferenceStore::OpenFile(File(), log_, {.createMissingFolders = false});
  store->SetInt("kept", 1);
  EXPECT_TRUE(store->Save());
  EXPECT_TRUE(store->Problem().empty());
  EXPECT_FALSE(LoggedError());
}

TEST_F(StorePath, WhatCannotHoldAStoreIsExplainedAndLeftAlone) {
  const struct {
    const char* name;
    // The path that arrange returns is passed on to explained, which builds the expected text from
    // it; the message must therefore name the actual path of the case.
    std::function<fs::path(const fs::path& dir)> arrange;  // gives the store's path
    bool createMissingFolders;
    std::function<std::string(const fs::path& file)> explained;
  } cases[] = {
      {"a folder that does not exist, not to be made",
       [](const fs::path& dir) { return dir / "no" / "such" / "prefs.db"; }, false,
       [](const fs::path& file) {
         return "the folder \"" + file.parent_path().string() + "\" of \"" + file.string() +
                "\" does not exist; nothing was created";
       }},
      {"a folder at the store's path",
       [](const fs::path& dir) {
         fs::create_directories(dir / "prefs.db");
         // The file inside gives the folder something to lose: Names descends into it, so its
         // removal would show in the last check.
         WriteBytes(dir / "prefs.db" / "keep.txt", "someone else's");
         return dir / "prefs.db";
       },
       true, [](const fs::path& file) { return "\"" + file.string() + "\" is a folder, not a store file"; }},
      {"a file where its folder should be",
       [](const fs::path& dir) {
         // Making folders is allowed in this case, yet "data" is taken by a file and so cannot
         // become one.
         WriteBytes(dir / "data", "a file");
         return dir / "data" / "prefs.db";
       },
       true,
       [](const fs::path& file) { return "\"" + file.parent_path().string() + "\" is not a folder"; }},
      {"a pipe at the store's path",
       [](const fs::path& dir) {
         // A pipe has to be told by its type, because an empty regular file is accepted as a new
         // store.
         mkfifo((dir / "prefs.db").c_str(), 0600);
         return dir / "prefs.db";
       },
       true, [](const fs::path& file) { return "\"" + file.string() + "\" is not a regular file"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path file = c.arrange(dir_);
    // Taken after arrange, so that the listing holds what the case put there and any later
    // difference comes from the store.
    const auto before = Names(dir_);
    // Lines of the case before would otherwise be counted in ErrorCount.
    sink_->Clear();

    auto store = PreferenceStore::OpenFile(file, log_, {.createMissingFolders = c.createMissingFolders});
    EXPECT_TRUE(store->Problem().starts_with("PREFS: ")) << store->Problem();
    // Searches within the text, as the prefix and other words may stand around the explanation.
    EXPECT_NE(store->Problem().find(c.explained(file)), std::string::npos) << store->Problem();
    EXPECT_FALSE(store->IsReadOnly());
    EXPECT_TRUE(sink_->Contains(LogLevel::Error, store->Problem()));
    store->SetInt("lost", 1);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(store->GetInt("lost"), 1);  // kept in memory
    // Still one error after two failed saves: the reason was logged on opening, and Save reports
    // failure by its result alone.
    EXPECT_EQ(ErrorCount(*sink_), 1);
    EXPECT_EQ(Names(dir_), before);
  }
}

}  // namespace
}  // namespace prefs_test
