/*
 * Runs the prefs command through its command line and checks the exit code, both outputs and what
 * the store holds afterwards. The fixture gives each test a new scratch folder whose prefs.db does
 * not exist at first, so its absence later proves that a command was refused before it touched the
 * store. Commands share state only through that file, which is why most results are checked by a
 * later list. Exit code 2 stands for refused arguments, 1 for a well-formed command that fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CommandRunner.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/text/Utf8.h"

namespace {

using apptest::Quote;
using apptest::RunStorygame;
using apptest::ScratchDir;

class PrefsCommandTest : public ::testing::Test {
 protected:
  std::string Store() const { return (scratch / "prefs.db").string(); }
  // The words go into the command line as they are, so a caller must Quote any part holding
  // spaces, path text or odd bytes.
  apptest::CommandResult Prefs(const std::string& words) {
    return RunStorygame("prefs --prefs " + Quote(Store()) + " " + words, scratch.path());
  }
  nlohmann::json List() {
    const auto result = Prefs("list");
    // ASSERT_EQ needs a void function, so a failed list goes on to the parse, which throws if the
    // output is not JSON; that fails the test too.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return nlohmann::json::parse(result.out);
  }
  std::string WriteFile(const std::string& name, const std::string& text) {
    const auto file = scratch / name;
    // Binary mode keeps the bytes exact, trunc replaces the file of an earlier case, and the
    // temporary stream closes at the end of the statement, before a command reads the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file.string();
  }
  ScratchDir scratch;
};

TEST_F(PrefsCommandTest, SetGetListDeleteClearRoundTrip) {
  EXPECT_EQ(Prefs("set myname Ana --text").exitCode, 0);
  EXPECT_EQ(Prefs("set currentScene 3 --int").exitCode, 0);
  EXPECT_EQ(Prefs("set volume 0.3 --float").exitCode, 0);
  // Numbers are compared as doubles, so list has to print 0.3; the stored float widened to a
  // double would be 0.30000001192092896 and fail here.
  EXPECT_EQ(List(), nlohmann::json::parse(R"({"currentScene":3,"myname":"Ana","volume":0.3})"));

  const auto got = Prefs("get myname");
  EXPECT_EQ(got.exitCode, 0);
  EXPECT_EQ(got.out, "Ana\n");

  // A key holds one value of one kind.
  EXPECT_EQ(Prefs("set myname 7 --int").exitCode, 0);
  EXPECT_EQ(List()["myname"], 7);

  EXPECT_EQ(Prefs("delete myname").exitCode, 0);
  EXPECT_FALSE(List().contains("myname"));
  // The keys currentScene and volume are still stored, so clear has something to remove.
  EXPECT_EQ(Prefs("clear").exitCode, 0);
  EXPECT_TRUE(List().empty());
}

TEST_F(PrefsCommandTest, ImportTellsIntegersFromFloatsAndSavesAll) {
  const auto in =
      WriteFile("in.json", R"({"a": 1, "b": 1.0, "c": 2e3, "d": "text", "e": -4, "f": 2147483647, "g": 3.4028235e38})");
  const auto imported = Prefs("import " + Quote(in));
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.out, "imported 7 keys\n");
  const auto all = List();
  // The kinds are checked apart from the values because the JSON library finds 1 and 1.0 equal. A
  // fraction or an exponent makes a float, even for whole numbers such as 1.0 and 2e3.
  EXPECT_TRUE(all["a"].is_number_integer());
  EXPECT_TRUE(all["b"].is_number_float());
  EXPECT_TRUE(all["c"].is_number_float());
  EXPECT_EQ(all["c"], 2000.0);
  EXPECT_EQ(all["d"], "text");
  EXPECT_EQ(all["e"], -4);
  EXPECT_EQ(all["f"], 2147483647);
  // The largest float, as list prints it, is imported again (it reads as a
  // double just above the largest float).
  EXPECT_EQ(all["g"], 3.4028235e38);
}

// Every refused file names itself and the reason, exits 1 and imports nothing.
TEST_F(PrefsCommandTest, BadImportImportsNothing) {
  // This key makes both kinds of damage visible: an import that wipes the store loses it, and one
  // that stops halfway leaves another key beside it.
  ASSERT_EQ(Prefs("set kept 1 --int").exitCode, 0);
  const struct {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"({"a": 1, "b": true})", "key \"b\": boolean values cannot be stored"},
      {R"({"a": 1, "b": null})", "key \"b\": null values cannot be stored"},
      {R"({"a": {"b": 1}})", "key \"a\": object values cannot be stored"},
      {R"({"a": [1]})", "key \"a\": array values cannot be stored"},
      {R"([1, 2])", "one JSON object"},
      {R"("text")", "one JSON object"},
      {R"({"a": 99999999999})", "key \"a\": 99999999999 does not fit a 32-bit integer"},
      {R"({"a": 99999999999999999999999})", "key \"a\": 99999999999999999999999 does not fit a 32-bit integer"},
      {R"({"a": -99999999999999999999999})", "does not fit a 32-bit integer"},
      {R"({"a": 1e400})", "key \"a\": 1e400 does not fit a float"},
      {R"({"a": 1e39})", "key \"a\": 1e39 does not fit a float"},
      {R"({"a": -3.5e38})", "key \"a\": -3.5e38 does not fit a float"},
      {R"({"a": 1, "a": 2})", "key \"a\" is given twice"},
      {R"({"a": 1,)", "not JSON"},
      {"{\"a\": \"\xff\"}", "not JSON"},
      {R"({"a": "\ud800"})", "not JSON"},
      {"", "not JSON"},
  };
  for (const auto& bad : cases) {
    const auto file = WriteFile("bad.json", bad.json);
    const auto result = Prefs("import " + Quote(file));
    EXPECT_EQ(result.exitCode, 1) << bad.json;
    EXPECT_NE(result.err.find("\"" + file + "\": "), std::string::npos) << bad.json << ": " << result.err;
    EXPECT_NE(result.err.find(bad.reason), std::string::npos) << bad.json << ": " << result.err;
    EXPECT_NE(result.err.find("nothing was imported"), std::string::npos) << result.err;
    EXPECT_EQ(List(), nlohmann::json::parse(R"({"kept":1})")) << bad.json;
  }
}

TEST_F(PrefsCommandTest, ImportOfWhatCannotBeReadSaysSo) {
  std::filesystem::create_directories(scratch / "folder.json");
  const struct {
    // A std::string, because the paths come from temporaries that a const char* would outlive.
    std::string file;
    const char* reason;
  } cases[] = {{(scratch / "folder.json").string(), "it is a folder, not a file"},
               {(scratch / "absent.json").string(), "no such file"}};
  for (const auto& unreadable : cases) {
    const auto result = Prefs("import " + Quote(unreadable.file));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("cannot read \"" + unreadable.file + "\": " + unreadable.reason), std::string::npos)
        << result.err;
  }
  EXPECT_FALSE(std::filesystem::exists(Store()));  // the store is opened only for a file that can be imported
}

TEST_F(PrefsCommandTest, StoredTextThatIsNotUtf8IsListedWithReplacementCharacters) {
  // \xc3 opens a two-byte sequence but a space follows it; \xed\xa0\x80 encodes the surrogate
  // U+D800, which UTF-8 forbids.
  const std::string broken = "caf\xc3 au lait \xed\xa0\x80";
  {
    // Written through the store class because the set command refuses such text. The block
    // destroys the store before the command opens the same file, and the log, declared first,
    // outlives the store.
    engine::Log log;
    auto store = engine::PreferenceStore::OpenFile(Store(), log);
    store->SetString("broken", broken);
    store->SetString("fine", "caf\xc3\xa9");
    ASSERT_TRUE(store->Save());
  }
  const auto listed = Prefs("list");
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  const auto all = nlohmann::json::parse(listed.out);
  // As the game draws it.
  EXPECT_EQ(all["broken"], platform::ReplaceInvalidUtf8(broken));
  // The bytes \xef\xbf\xbd are U+FFFD. Spelling them out keeps the test from resting on
  // ReplaceInvalidUtf8 alone, and shows that the space after the broken byte survives.
  EXPECT_NE(all["broken"].get<std::string>().find("caf\xef\xbf\xbd au lait"), std::string::npos);
  EXPECT_EQ(all["fine"], "caf\xc3\xa9");
  EXPECT_NE(listed.err.find("key \"broken\" holds bytes that are not UTF-8"), std::string::npos) << listed.err;
  EXPECT_EQ(listed.err.find("\"fine\""), std::string::npos) << listed.err;

  const auto got = Prefs("get broken");
  EXPECT_EQ(got.exitCode, 0);
  // U+FFFD has no \xc3 among its bytes, so finding one would mean the raw text was printed.
  EXPECT_EQ(got.out.find('\xc3'), std::string::npos);
}

TEST_F(PrefsCommandTest, SetRefusesTextThatIsNotUtf8) {
  // One case breaks the value and the other the key.
  for (const std::string& words : {"set name " + Quote("caf\xc3") + " --text", "set " + Quote("k\xff") + " 1 --int"}) {
    const auto result = Prefs(words);
    EXPECT_EQ(result.exitCode, 2) << words;
    EXPECT_NE(result.err.find("not UTF-8"), std::string::npos) << result.err;
  }
  EXPECT_FALSE(std::filesystem::exists(Store()));
}

TEST_F(PrefsCommandTest, StoresThatCannotBeOpenedFailWithoutMakingFolders) {
  const auto missingFolder = scratch / "missing" / "dir" / "p.db";
  // The second store is the scratch folder itself: a path that exists but is no file.
  for (const std::string& store : {missingFolder.string(), scratch.path().string()}) {
    for (const char* action : {"list", "get k", "set k 1 --int", "clear"}) {
      const auto result = RunStorygame("prefs --prefs " + Quote(store) + " " + action, scratch.path());
      EXPECT_EQ(result.exitCode, 1) << store << " " << action;
      // A missing key also exits 1, so for get the path in the message shows that the store was
      // what failed.
      EXPECT_NE(result.err.find(store), std::string::npos) << result.err;
      EXPECT_TRUE(result.out.empty()) << result.out;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "missing"));
}

// A store that can be read but not written lists and gets; every change is
// refused with the reason, and the file keeps what it held.
TEST_F(PrefsCommandTest, ReadOnlyStoreIsReadAndNeverChanged) {
  ASSERT_EQ(Prefs("set kept 1 --int").exitCode, 0);
  ASSERT_EQ(Prefs("set name Ana --text").exitCode, 0);
  // Made valid, so that its refusal below can only come from the store.
  const auto imported = WriteFile("in.json", R"({"new": 2})");
  {
    const apptest::ReadOnlyFile readOnly(Store());
    if (!readOnly.ok()) GTEST_SKIP() << "no read-only file can be made here";
    EXPECT_EQ(List(), nlohmann::json::parse(R"({"kept":1,"name":"Ana"})"));
    EXPECT_EQ(Prefs("get name").out, "Ana\n");
    // The literals are wrapped in std::string because the list's type cannot be deduced from a mix
    // of literals and strings.
    for (const std::string& action : {std::string("set kept 2 --int"), std::string("delete kept"), std::string("clear"),
                                      "import " + Quote(imported)}) {
      const auto result = Prefs(action);
      EXPECT_EQ(result.exitCode, 1) << action;
      EXPECT_NE(result.err.find(Store()), std::string::npos) << action << ": " << result.err;
    }
  }
  EXPECT_EQ(List(), nlohmann::json::parse(R"({"kept":1,"name":"Ana"})"));
}

TEST_F(PrefsCommandTest, WrongArgumentsAreRefusedClearly) {
  // 2147483648 is one above the largest 32-bit integer. The set cases also cover no kind, two
  // kinds and values that do not suit their kind; "list --int" gives a flag to an action that
  // takes none.
  const struct {
    const char* words;
    int exitCode;
  } cases[] = {{"", 2},
               {"set k 1", 2},
               {"set k 1 --int --text", 2},
               {"set k one --int", 2},
               {"set k 2147483648 --int", 2},
               {"set k nan --float", 2},
               {"get", 2},
               {"frobnicate", 2},
               {"list --int", 2},
               {"list extra", 2},
               {"import", 2},
               {"list --bogus", 2}};
  for (const auto& wrong : cases) {
    const auto result = Prefs(wrong.words);
    EXPECT_EQ(result.exitCode, wrong.exitCode) << wrong.words;
    EXPECT_NE(result.err.find("storygame prefs:"), std::string::npos) << wrong.words << ": " << result.err;
    EXPECT_NE(result.err.find("storygame prefs --help"), std::string::npos) << wrong.words << ": " << result.err;
  }
  // Refused before the store is opened: nothing is left behind.
  EXPECT_FALSE(std::filesystem::exists(Store()));
  // Well formed, so it gets past the argument checks and fails with 1 on the store's content; it
  // follows the check that no store was made.
  const auto missing = Prefs("get missing");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("no key \"missing\""), std::string::npos);
  // Called without the Prefs helper, which would add the --prefs option whose absence is refused
  // here.
  EXPECT_EQ(RunStorygame("prefs list", scratch.path()).exitCode, 2);
}

}  // namespace
