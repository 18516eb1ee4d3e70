// What a store holds and hands back, in memory and across a reopen.

#include "PrefsFixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace prefs_test {
namespace {

using engine::PreferenceEntry;
using engine::PreferenceStore;
using engine::PreferenceValue;

// Puts values into a PreferenceStore and compares what comes back, first from memory and then from
// the file after a reopen. Tests that need no file use InMemory; the others save, let the store go
// out of scope and open the fixture's file again, so the second store can know just what was
// written. SetValue picks the setter that fits the kind a variant holds, which lets the tests feed
// lists of mixed values through one call.
void SetValue(PreferenceStore& store, const std::string& key, const PreferenceValue& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(key, v);
        if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
        if constexpr (std::is_same_v<T, std::string>) store.SetString(key, v);
      },
      value);
}

using PreferenceValues = PrefsFixture;

// Runs all nine ordered pairs of kinds, a kind followed by itself included. The integer 42 and the
// text "42" are both there so that a conversion would show: after the text is stored, GetInt must
// give its default -1, not 42.
TEST_F(PreferenceValues, AKeyHoldsOneValueOfOneKind) {
  const std::vector<PreferenceValue> samples{std::int32_t{42}, 2.5F, std::string("42")};
  for (const auto& first : samples) {
    for (const auto& second : samples) {
      auto store = PreferenceStore::InMemory(log_);
      SetValue(*store, "k", first);
      SetValue(*store, "k", second);
      SCOPED_TRACE(testing::Message() << "kind " << first.index() << " then kind " << second.index());
      EXPECT_EQ(store->Get("k"), second);
      EXPECT_EQ(store->GetInt("k", -1), second.index() == 0 ? 42 : -1);
      EXPECT_EQ(store->GetFloat("k", -1.0F), second.index() == 1 ? 2.5F : -1.0F);
      EXPECT_EQ(store->GetString("k", "none"), second.index() == 2 ? "42" : "none");
      // One entry is left after two writes, so a second kind replaces the first instead of
      // standing beside it under the same key.
      EXPECT_EQ(store->Entries().size(), 1U);
      EXPECT_TRUE(store->Save());
    }
  }
  EXPECT_FALSE(LoggedError());
}

TEST_F(PreferenceValues, AbsentKeysYieldDefaults) {
  auto store = PreferenceStore::InMemory(log_);
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->Get("missing"), std::nullopt);
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetFloat("missing", 0.5F), 0.5F);
  EXPECT_EQ(store->GetString("missing", "Player"), "Player");
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_TRUE(store->Path().empty());
}

TEST_F(PreferenceValues, NotANumberIsRefused) {
  auto store = PreferenceStore::InMemory(log_);
  store->SetFloat("volume", 0.75F);
  // The refused write leaves the earlier 0.75 in place, and the Save below still succeeds: a
  // refusal costs the one write, not the store.
  store->SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store->GetFloat("volume"), 0.75F);
  EXPECT_TRUE(sink_->Contains(engine::LogLevel::Error, "PREFS: key \"volume\""));
  EXPECT_TRUE(store->Save());
}

TEST_F(PreferenceValues, SavedValuesSurviveReopenExactly) {
  // Listed in byte order of the keys, since Entries is compared as a whole vector: the empty key
  // first, capitals before small letters. The text with a nul is built with its length 3; without
  // it the string would end after "a".
  const std::vector<PreferenceEntry> expected{
      {"", std::string("empty key")},
      {"'; DROP TABLE prefs; --", std::string("x' OR '1'='1")},
      {"ChapterStatus_0", std::int32_t{-1}},
      {"ChapterStatus_1", std::int32_t{2}},
      {"inf", std::numeric_limits<float>::infinity()},
      {"max", std::numeric_limits<std::int32_t>::max()},
      {"min", std::numeric_limits<std::int32_t>::min()},
      {"myname", std::string("Zoë \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85")},
      {"numeric text", std::string("123")},
      {"tenth", 0.1F},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"with nul", std::string("a\0b", 3)},
      {"zero text", std::string()},
  };
  {
    auto store = Open();
    // The first save puts a text and an extra key into the file, so the second one has to change a
    // stored value's kind and remove a row, not just add rows.
    store->SetString("ChapterStatus_1", "replaced by an int");
    store->SetInt("dropped", 1);
    ASSERT_TRUE(store->Save());
    store->DeleteKey("dropped");
    // Written backwards, so the order that Entries gives cannot come from the order of the writes.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) SetValue(*store, it->key, it->value);
    EXPECT_EQ(store->Entries(), expected);
    ASSERT_TRUE(store->Save());
  }
  auto reopened = Open();
  EXPECT_EQ(reopened->Entries(), expected);
  EXPECT_EQ(reopened->Path(), File());
  EXPECT_FALSE(LoggedError());
}

TEST_F(PreferenceValues, DeletionsAreSavedToo) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Save());
    store->DeleteKey("a");
    // Deleting a key that is not there must neither add anything nor make the save after it fail.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = Open();
    EXPECT_EQ(store->Entries(), (std::vector<PreferenceEntry>{{"b", 2}, {"c", 3}}));
    store->DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    // A write after DeleteAll and before Save must outlive the clearing, while "b" and "c" must be
    // gone from the file.
    store->SetString("after clear", "kept");
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_EQ(store->Entries(), (std::vector<PreferenceEntry>{{"after clear", std::string("kept")}}));
  EXPECT_FALSE(LoggedError());
}

}  // namespace
}  // namespace prefs_test
