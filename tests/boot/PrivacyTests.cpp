// The privacy policy read from its Android string-resources form, the panel
// that shows it in the options screen, and the EU-only consent control.

#include <vector>

#include "BootFixture.h"
#include "engine/ui/VisibilityGroup.h"
#include "shell/PrivacyPolicyLoader.h"
#include "shell/PrivacyPolicyResource.h"

namespace boottest {
namespace {

using game::PrivacyPolicyLoader;

// The resource tests hand XML strings straight to ReadPrivacyPolicy, with no scene, and compare
// the three texts it returns or the problem it reports. The PrivacyPanel tests open the Options
// scene instead and follow the same policy from the file through PrivacyPolicyLoader to the
// labels, the address opener and the log. The policy is not there as soon as the scene is, so
// tests that look at the texts go through OpenRead. What a test varies, the resource file or isEU,
// has to be in place before the scene is opened.
struct ResourceCase {
  const char* name;
  const char* strings;  // inside <resources>
  // Filled by position in the tables: text, link, email.
  game::PrivacyPolicyTexts wanted;
};

// The first piece is made a std::string because two char pointers cannot be added with +.
std::string Resources(const char* strings) { return std::string("<resources>") + strings + "</resources>"; }

// Body and mail texts are appended in document order with no separator, so "Studio" and "We keep
// little." give "StudioWe keep little.". The link is replaced instead, and only by an element that
// has an anchor.
TEST(PrivacyPolicyResource, StringsAreTakenByNameInDocumentOrder) {
  const std::vector<ResourceCase> cases = {
      {"account name first",
       R"(<string name="name_of_account">Studio</string><string name="privacy_policy_body_text">We keep little.</string>)",
       {"StudioWe keep little.", "", ""}},
      {"two mail addresses run together",
       R"(<string name="email">a@example.org</string><string name="email">b@example.org</string>)",
       {"", "", "a@example.orgb@example.org"}},
      {"a link without an anchor, first, leaves the link empty",
       R"(<string name="privacy_policy_link_text">https://nowhere.example.org</string>)", {"", "", ""}},
      {"a link without an anchor, later, keeps the one before",
       R"(<string name="privacy_policy_link_text"><a href="x">https://www.example.org/p</a></string>)"
       R"(<string name="privacy_policy_link_text">plain</string>)",
       {"", "https://www.example.org/p", ""}},
      {"a second anchored link replaces the first",
       R"(<string name="privacy_policy_link_text"><a>https://one.example.org</a></string>)"
       R"(<string name="privacy_policy_link_text"><a>https://two.example.org</a></string>)",
       {"", "https://two.example.org", ""}},
      {"no name, other names and other elements are passed over",
       R"(<string>lost</string><string name="app_name">Game</string><plurals name="email">x</plurals>)"
       R"(<string name="email">c@example.org</string>)",
       {"", "", "c@example.org"}},
      {"markup in CDATA is kept for the rich text",
       R"(<string name="privacy_policy_body_text"><![CDATA[<b>Data</b> stays here.]]></string>)",
       {"<b>Data</b> stays here.", "", ""}},
  };
  for (const ResourceCase& c : cases) {
    const game::PrivacyPolicyRead read = game::ReadPrivacyPolicy(Resources(c.strings));
    // The streamed message is evaluated only when the check fails, so *read.problem is reached
    // only when there is a problem to print.
    EXPECT_FALSE(read.problem) << c.name << ": " << *read.problem;
    EXPECT_EQ(read.texts.text, c.wanted.text) << c.name;
    EXPECT_EQ(read.texts.link, c.wanted.link) << c.name;
    EXPECT_EQ(read.texts.email, c.wanted.email) << c.name;
  }
}

// The last two inputs hold a complete email element, so the empty email checked below shows that
// nothing found before the refusal is handed out.
TEST(PrivacyPolicyResource, TextThatIsNotTheFormIsRefusedWhole) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "does not parse"},
      {"<resources><string name=\"email\">a@example.org</string>", "does not parse"},
      {"<strings><string name=\"email\">a@example.org</string></strings>",
       "the root element is \"strings\", not \"resources\""},
  };
  for (const auto& [text, problem] : cases) {
    const game::PrivacyPolicyRead read = game::ReadPrivacyPolicy(text);
    // An ASSERT, because the next line dereferences the problem.
    ASSERT_TRUE(read.problem) << text;
    EXPECT_NE(read.problem->find(problem), std::string::npos) << *read.problem;
    EXPECT_TRUE(read.texts.email.empty()) << text;
  }
}

class PrivacyPanel : public BootTest {
 protected:
  // Looked up again on each call, so that a test which opens the scene more than once does not
  // keep a component of the previous one. The object and its component must exist, as the result
  // is dereferenced unchecked.
  PrivacyPolicyLoader& Loader() { return *At("Canvas/PrivacyPanel").GetComponent<PrivacyPolicyLoader>(); }
  engine::VisibilityGroup& Group() { return *At("Canvas/PrivacyPanel").GetComponent<engine::VisibilityGroup>(); }
  // Loaded() also becomes true when the resource is missing or unusable, which is why the failure
  // tests can wait here too. ASSERT_TRUE needs a function returning void, and on failure it leaves
  // this helper, not the calling test.
  void OpenRead() {
    Open("Options");
    ASSERT_TRUE(Until([&] { return Loader().Loaded(); }, 0.1F));
  }
};

// The panel is never opened here: the texts are filled in while it is still hidden.
TEST_F(PrivacyPanel, TheBundledPolicyIsReadAndShownWithTheSettingsAddresses) {
  OpenRead();
  EXPECT_FALSE(Logged("PRIVACY:"));
  EXPECT_EQ(TextAt("Canvas/PrivacyPanel/Card/Title"), "Privacy Policy");
  EXPECT_EQ(Loader().linkPrivacyPolicy, "https://www.example.org/privacy");
  EXPECT_EQ(Loader().emailPrivacyPolicy, "support@example.org");
  EXPECT_EQ(TextAt("Canvas/PrivacyPanel/Card/Content/Link/Label"), "https://www.example.org/privacy");
  EXPECT_EQ(TextAt("Canvas/PrivacyPanel/Card/Content/Email/Label"), "support@example.org");
  const std::string body = TextAt("Canvas/PrivacyPanel/Card/Content/Body");
  // rfind with position 0 looks only at the start of the body, so this is a "starts with" check
  // and the rest of the policy may change freely.
  EXPECT_EQ(body.rfind("The Story game team\n\nStory game is a story you read", 0), 0U) << body;
  EXPECT_TRUE(At("Canvas/PrivacyPanel/Card/Content/Body").GetComponent<engine::Text>()->richText);
  // The engine's text does not wrap: every line fits the body's width.
  std::size_t longest = 0, start = 0;
  // Walks the body line by line. For "ab\ncde" the first round ends at 2 and gives length 2, start
  // moves to 3, the second round ends at 6 and gives length 3, and start 7 is past the size, which
  // stops the loop.
  for (std::size_t end = body.find('\n'); start < body.size(); end = body.find('\n', start)) {
    // A last line without a newline ends at the end of the body.
    if (end == std::string::npos) end = body.size();
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  // Lengths are counted in bytes, so a character outside ASCII counts more than once in UTF-8.
  EXPECT_LE(longest, 46U);
}

TEST_F(PrivacyPanel, ItStartsHiddenAndItsButtonsShowAndHideIt) {
  Open("Options");
  // Zero alpha alone would not tell whether the unseen panel still takes input, hence the two
  // flags after it.
  EXPECT_EQ(Group().alpha, 0);
  EXPECT_FALSE(Group().interactable);
  EXPECT_FALSE(Group().blocksRaycasts);
  Press("Canvas/OpenPrivacy");
  EXPECT_EQ(Group().alpha, 1);
  EXPECT_TRUE(Group().interactable);
  EXPECT_TRUE(Group().blocksRaycasts);
  Press("Canvas/PrivacyPanel/Card/Close");
  EXPECT_EQ(Group().alpha, 0);
  EXPECT_FALSE(Group().interactable);
}

TEST_F(PrivacyPanel, TheContentIsSwitchedOffAndOnTwiceOverThreeFrames) {
  Open("Options");
  ASSERT_TRUE(Until([&] { return Loader().Loaded(); }, 0.1F));
  // The first entry is taken as loading is reported, before a further frame runs; the loop adds
  // one entry after each of four frames.
  std::vector<bool> seen{At("Canvas/PrivacyPanel/Card/Content").ActiveSelf()};
  for (int frame = 0; frame < 4; ++frame) {
    Frames(1);
    seen.push_back(At("Canvas/PrivacyPanel/Card/Content").ActiveSelf());
  }
  // Off at load, on after frame 1, off after frame 2, on after frame 3, and still on after frame
  // 4. The outer parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, true}));
}

TEST_F(PrivacyPanel, ThePageAndTheMailGoThroughThePlatformsOpener) {
  OpenRead();
  // The panel is not interactable until it has been opened, so this press comes before those on
  // its content.
  Press("Canvas/OpenPrivacy");
  Press("Canvas/PrivacyPanel/Card/Content/Link");
  Press("Canvas/PrivacyPanel/Card/Content/Email");
  // The link is passed on as read, while the mail address gets a "mailto:" prefix.
  EXPECT_EQ(Tree().App().OpenedUrls(),
            (std::vector<std::string>{"https://www.example.org/privacy", "mailto:support@example.org"}));
}

TEST_F(PrivacyPanel, AnUnusableResourceIsLoggedAndOpensNothing) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"", "PRIVACY: [privacy_policy] does not parse"},
      {"<resources><string name=\"email\">", "PRIVACY: [privacy_policy] does not parse"},
      {"<html/>", "PRIVACY: [privacy_policy] the root element is \"html\", not \"resources\""},
  };
  for (const auto& [text, logged] : cases) {
    // The first two cases expect the same message, so one left from the first would satisfy the
    // second.
    sink->Clear();
    Write("privacy_policy.xml", text);
    OpenRead();
    EXPECT_TRUE(Logged(logged)) << text;
    // The title appears even with an unusable resource, so it does not depend on the file being
    // read.
    EXPECT_EQ(TextAt("Canvas/PrivacyPanel/Card/Title"), "Privacy Policy");
    EXPECT_EQ(TextAt("Canvas/PrivacyPanel/Card/Content/Body"), "");
    Loader().GoToSitePrivacyPolicy();
    Loader().GoToEmail();
    EXPECT_TRUE(Tree().App().OpenedUrls().empty()) << text;
    EXPECT_TRUE(Logged("PRIVACY: no mail address was read; nothing is opened"));
  }
}

TEST_F(PrivacyPanel, AMissingResourceIsLogged) {
  Remove("privacy_policy.xml");
  OpenRead();
  // A missing file is told apart from an empty one, which is reported as "does not parse".
  EXPECT_TRUE(Logged("PRIVACY: [privacy_policy] cannot be read"));
  EXPECT_EQ(TextAt("Canvas/PrivacyPanel/Card/Title"), "Privacy Policy");
}

TEST_F(PrivacyPanel, ASecondLoaderRemovesItself) {
  Open("Options");
  PrivacyPolicyLoader* first = PrivacyPolicyLoader::Instance();
  ASSERT_NE(first, nullptr);
  engine::SceneObject& extra = Tree().CreateObject("Extra");
  extra.AddComponent<PrivacyPolicyLoader>();
  // The extra loader gets a frame to remove itself before the checks.
  Frames(1);
  EXPECT_EQ(PrivacyPolicyLoader::Instance(), first);
  EXPECT_EQ(extra.GetComponent<PrivacyPolicyLoader>(), nullptr);
  EXPECT_NE(Tree().Find("Extra"), nullptr);  // only the component went
  EXPECT_TRUE(Logged("PRIVACY: a second privacy-policy loader on \"Extra\" removes itself"));
}

TEST_F(PrivacyPanel, TheConsentControlIsOnlyForPlayersInTheEU) {
  for (bool eu : {false, true}) {
    // Set before the scene opens, since the control's fate is settled as the scene starts.
    game::InternetManager::isEU = eu;
    Open("Options");
    Frames(1);
    EXPECT_EQ(Tree().Find("Canvas/PrivacyPanel/Card/AdChoices") != nullptr, eu) << eu;
    if (!eu) {
      // Decided once per scene: a later answer does not bring it back.
      game::InternetManager::isEU = true;
      Frames(2);
      EXPECT_EQ(Tree().Find("Canvas/PrivacyPanel/Card/AdChoices"), nullptr);
      continue;
    }
    Press("Canvas/OpenPrivacy");
    Press("Canvas/PrivacyPanel/Card/AdChoices");
    // Only the latest host call is compared, so calls made during the boot do not matter.
    EXPECT_EQ(Host().Calls().back(), (game::HostCall{"CheckConsent", {}}));
  }
}

}  // namespace
}  // namespace boottest
