#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CommandRunner.h"

namespace {

using apptest::Quote;
using apptest::RunStorygame;
using apptest::ScratchDir;

class PrefsCommandTest : public ::testing::Test {
 protected:
  apptest::CommandResult Prefs(const std::string& words) {
    return RunStorygame("prefs --prefs " + Quote((scratch / "prefs.db").string()) + " " + words, scratch.path());
  }
  nlohmann::json List() {
    const auto result = Prefs("list");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return nlohmann::json::parse(result.out);
  }
  ScratchDir scratch;
};

TEST_F(PrefsCommandTest, SetGetListDeleteClearRoundTrip) {
  EXPECT_EQ(Prefs("set myname Ana --text").exitCode, 0);
  EXPECT_EQ(Prefs("set currentScene 3 --int").exitCode, 0);
  EXPECT_EQ(Prefs("set volume 0.3 --float").exitCode, 0);
  EXPECT_EQ(List(), nlohmann::json::parse(R"({"currentScene":3,"myname":"Ana","volume":0.3})"));

  const auto got = Prefs("get myname");
  EXPECT_EQ(got.exitCode, 0);
  EXPECT_EQ(got.out, "Ana\n");

  // A key holds one value of one kind.
  EXPECT_EQ(Prefs("set myname 7 --int").exitCode, 0);
  EXPECT_EQ(List()["myname"], 7);

  EXPECT_EQ(Prefs("delete myname").exitCode, 0);
  EXPECT_FALSE(List().contains("myname"));
  EXPECT_EQ(Prefs("clear").exitCode, 0);
  EXPECT_TRUE(List().empty());
}

TEST_F(PrefsCommandTest, ImportTellsIntegersFromFloatsAndSavesAll) {
  std::ofstream(scratch / "in.json") << R"({"a": 1, "b": 1.0, "c": 2e3, "d": "text", "e": -4})";
  const auto imported = Prefs("import " + Quote((scratch / "in.json").string()));
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  const auto all = List();
  EXPECT_TRUE(all["a"].is_number_integer());
  EXPECT_TRUE(all["b"].is_number_float());
  EXPECT_TRUE(all["c"].is_number_float());
  EXPECT_EQ(all["c"], 2000.0);
  EXPECT_EQ(all["d"], "text");
  EXPECT_EQ(all["e"], -4);
}

TEST_F(PrefsCommandTest, BadImportImportsNothing) {
  ASSERT_EQ(Prefs("set kept 1 --int").exitCode, 0);
  const struct {
    const char* json;
  } cases[] = {{R"({"a": 1, "b": true})"}, {R"({"a": 1, "b": null})"}, {R"([1, 2])"},
               {R"({"a": 99999999999})"}, {R"({"a": 1,)"}};
  for (const auto& bad : cases) {
    std::ofstream(scratch / "bad.json", std::ios::trunc) << bad.json;
    const auto result = Prefs("import " + Quote((scratch / "bad.json").string()));
    EXPECT_NE(result.exitCode, 0) << bad.json;
    EXPECT_FALSE(result.err.empty()) << bad.json;
    EXPECT_EQ(List(), nlohmann::json::parse(R"({"kept":1})")) << bad.json;
  }
}

TEST_F(PrefsCommandTest, WrongArgumentsAreRefusedClearly) {
  const char* cases[] = {"",
                         "set k 1",
                         "set k 1 --int --text",
                         "set k one --int",
                         "set k 2147483648 --int",
                         "set k nan --float",
                         "get",
                         "get missing",
                         "frobnicate",
                         "list --int",
                         "list extra"};
  for (const char* words : cases) {
    const auto result = Prefs(words);
    EXPECT_NE(result.exitCode, 0) << words;
    EXPECT_NE(result.err.find("storygame prefs:"), std::string::npos) << words << ": " << result.err;
  }
  const auto noPrefs = RunStorygame("prefs list", scratch.path());
  EXPECT_EQ(noPrefs.exitCode, 2);
}

}  // namespace
