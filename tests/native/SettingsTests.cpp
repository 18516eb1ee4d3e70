// The settings reader: kinds checked at reading and at overriding, problems
// logged with the line, typed getters, and the bundled settings file.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/settings/Settings.h"
#include "platform/url/UrlOpener.h"

namespace {

using engine::SettingKind;
using engine::Settings;

// Works on the settings reader alone, with no scene tree. The sink keeps what is logged, so a test
// can check both the values and the complaints.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { log.AddSink(sink); }
  Settings Parse(const std::string& body) {
    return Settings::Parse("<Settings>\n" + body + "</Settings>\n", "settings", log);
  }
  engine::Log log;
  std::shared_ptr<engine::MemoryLogSink> sink = std::make_shared<engine::MemoryLogSink>();
};

// The last entry declares no kind and is read as text. The float comparisons can be exact because
// 2.5 and 0.75 have exact binary forms.
TEST_F(SettingsTest, ReadsEachKindWithItsGetter) {
  const Settings s = Parse(
      "<Setting name=\"address\" kind=\"address\" value=\"https://www.example.com/\"/>\n"
      "<Setting name=\"wait\" kind=\"seconds\" value=\"2.5\"/>\n"
      "<Setting name=\"count\" kind=\"integer\" value=\"-3\"/>\n"
      "<Setting name=\"scale\" kind=\"number\" value=\"0.75\"/>\n"
      "<Setting name=\"flag\" kind=\"flag\" value=\"true\"/>\n"
      "<Setting name=\"name\" value=\"Quillbox\"/>\n");
  // Checked before the getters, to show that well-formed entries are read without a word in the
  // log.
  EXPECT_TRUE(sink->Lines().empty());
  EXPECT_EQ(s.Text("address"), "https://www.example.com/");
  EXPECT_EQ(s.Seconds("wait"), 2.5F);
  EXPECT_EQ(s.Integer("count"), -3);
  EXPECT_EQ(s.Number("scale"), 0.75F);
  EXPECT_EQ(s.Flag("flag"), true);
  EXPECT_EQ(s.Text("name"), "Quillbox");
  EXPECT_EQ(s.KindOf("name"), SettingKind::Text);
  // A getter of another kind, or a name that is not set, gives nothing.
  EXPECT_EQ(s.Seconds("count"), std::nullopt);
  EXPECT_EQ(s.Flag("name"), std::nullopt);
  EXPECT_EQ(s.Text("missing"), std::nullopt);
  EXPECT_EQ(s.TextOr("missing", "fallback"), "fallback");
}

// One entry per way of being wrong. The reader logs an error and leaves the entry out; it does not
// fall back to a default value.
TEST_F(SettingsTest, BadEntriesAreLoggedWithTheirLineAndSkipped) {
  struct Case {
    std::string entry;
    // Only a part of the expected message, so the wording around it may change without breaking
    // the case.
    std::string logged;
  };
  // The last case writes the line break as &#10; because an XML parser turns a raw line break in
  // an attribute into a space, and the check for control characters would never see it.
  for (const Case& c : std::vector<Case>{
           {"<Setting kind=\"text\" value=\"x\"/>", "[settings:2] a setting has no name; skipped"},
           {"<Setting name=\"a\" kind=\"colour\" value=\"x\"/>", "\"a\": unknown kind \"colour\"; skipped"},
           {"<Setting name=\"a\" kind=\"text\"/>", "\"a\" has no value; skipped"},
           {"<Setting name=\"a\" kind=\"address\" value=\"javascript:alert(1)\"/>",
            "an address starts with https://, http://, mailto: or market://"},
           {"<Setting name=\"a\" kind=\"address\" value=\"https://\"/>", "an address starts with"},
           {"<Setting name=\"a\" kind=\"seconds\" value=\"-1\"/>", "seconds are a number of 0 or more"},
           {"<Setting name=\"a\" kind=\"seconds\" value=\"3s\"/>", "seconds are a number of 0 or more"},
           {"<Setting name=\"a\" kind=\"integer\" value=\"1.5\"/>", "not a whole number"},
           {"<Setting name=\"a\" kind=\"flag\" value=\"yes\"/>", "a flag is true or false"},
           {"<Setting name=\"a\" value=\"line&#10;break\"/>", "the value has control characters"},
       }) {
    // Without this, a message left by an earlier case with the same wording could satisfy the
    // check below.
    sink->Clear();
    const Settings s = Parse(c.entry + "\n");
    // The first case has no name at all, so for that one the logged message is the real check.
    EXPECT_FALSE(s.Has("a")) << c.entry;
    EXPECT_TRUE(sink->Contains(engine::LogLevel::Error, c.logged)) << c.entry;
  }
}

// Parses directly, without the wrapping helper, because the root element itself is what is wrong.
// Text that is not XML and XML with another root both give an empty set and a logged reason, not
// an exception.
TEST_F(SettingsTest, ABrokenFileGivesNoSettings) {
  EXPECT_TRUE(Settings::Parse("<Settings><Setting", "settings", log).Names().empty());
  EXPECT_TRUE(sink->Contains("SETTINGS: [settings:1] broken XML"));
  EXPECT_TRUE(Settings::Parse("<Other/>", "settings", log).Names().empty());
  EXPECT_TRUE(sink->Contains("the root element must be <Settings>"));
}

// Override returns nothing on success and the reason on refusal. A refused value leaves the
// earlier one standing, here 0.5, and an unknown name is refused, not added.
TEST_F(SettingsTest, OverridesAreCheckedAgainstTheDeclaredKind) {
  Settings s = Parse("<Setting name=\"wait\" kind=\"seconds\" value=\"4\"/>\n");
  EXPECT_EQ(s.Override("wait", "0.5"), std::nullopt);
  EXPECT_EQ(s.Seconds("wait"), 0.5F);
  EXPECT_EQ(s.Override("wait", "soon"), "\"wait\" is seconds: seconds are a number of 0 or more");
  EXPECT_EQ(s.Seconds("wait"), 0.5F);
  EXPECT_EQ(s.Override("other", "1"), "no setting is named \"other\"");
}

// Reads the real content folder, so renaming or dropping an entry in the bundled file fails here
// and not first in the running game.
TEST_F(SettingsTest, TheBundledFileNamesEverySettingTheGameReads) {
  engine::ResourceLoader resources(std::filesystem::path(SG_SOURCE_DIR) / "content");
  const Settings s = Settings::Load(resources, log);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(sink->Lines().empty()) << sink->Lines().front().text;
  for (const char* name :
       {"connectivityCheckAddress", "startAdTime", "crossPromotionLink", "rateUrlGooglePlay", "moreGamesUrlGooglePlay",
        "storeWebPage", "storePageBramble", "storePageOrchid", "storePageHarbor", "storePageDriftwood",
        "promotionParley", "promotionMarquee", "facebookPage", "vkontaktePage", "twitterPage", "instagramPage",
        "webSite", "youtubeChannel", "privacyPolicyPage", "problemReportAddress", "developerAccessName",
        "offerPlayOffline", "productName"})
    EXPECT_TRUE(s.Has(name)) << name;
  // Compares the length alone, so a failure prints a number and not the name.
  EXPECT_EQ(s.Text("developerAccessName")->size(), 8U);
  // The getter gives a value only for an entry of kind seconds, so this checks the declared kind
  // as well as the presence.
  EXPECT_TRUE(s.Seconds("startAdTime"));
  // Every address is one the desktop's opener takes.
  for (const std::string& name : s.Names()) {
    // Entries of other kinds are passed over, since the opener would refuse plain text or numbers.
    if (s.KindOf(name) != SettingKind::Address) continue;
    // The store page goes in as well because a market: address is opened on the desktop as a page
    // of that web store.
    EXPECT_TRUE(platform::url::DesktopTarget(*s.Text(name), *s.Text("storeWebPage")).target) << name;
  }
}

}  // namespace
