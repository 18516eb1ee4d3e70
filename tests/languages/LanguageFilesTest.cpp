// The shipped interface language files: sixty texts each, in the order the
// language manager reads them, really translated, and every character they
// put on screen drawable by the font the game picks for the language.
//
// The font rule is the language manager's: a suffix contained in
// kBadLanguages is shown in the fall-back font, any other in the regular one.
// Both are family names looked up through fontconfig, exactly as the text
// renderer looks them up. Arabic and Persian are checked twice: the letters
// as written, and the presentation forms that the right-to-left shaping
// routine turns them into, which is what the renderer is finally handed.

#include "engine/sdl/FontCache.h"
#include "engine/sdl/FontLocator.h"
#include "platform/rtl/RightToLeft.h"
#include "platform/text/Utf8.h"

#include <fribidi.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The families the language manager's two font fields name. The regular font
// is the renderer's default family (empty name); the fall-back font must cover
// Cyrillic, Greek, Polish, Turkish, Arabic and Persian. Change these together
// with the fonts the game ships.
constexpr const char* kRegularFamily = "";
constexpr const char* kFallBackFamily = "DejaVu Sans";
constexpr std::string_view kBadLanguages = "_srb_ru_zh_jp_el_ar_pl_tr_ir";
constexpr int kFontSize = 24;

struct Language {
  const char* suffix;
  const char* name;  // must appear in the comment at the top of the file
};

constexpr std::array<Language, 16> kLanguages{{
    {"_usa", "English (United States)"},
    {"_eng", "English (United Kingdom)"},
    {"_srb", "Serbian"},
    {"_ru", "Russian"},
    {"_fr", "French"},
    {"_de", "German"},
    {"_es", "Spanish"},
    {"_pt", "Portuguese (Portugal)"},
    {"_ita", "Italian"},
    {"_tr", "Turkish"},
    {"_pl", "Polish"},
    {"_el", "Greek"},
    {"_hols", "Dutch"},
    {"_br", "Portuguese (Brazil)"},
    {"_ar", "Arabic"},
    {"_ir", "Persian"},
}};

void PrintTo(const Language& language, std::ostream* out) { *out << language.suffix; }

struct Key {
  const char* name;
  const char* english;  // the fixed English default, or null where the game sets none
};

// Position k of this table is child k of a language file's root.
constexpr std::array<Key, 60> kKeys{{
    {"soundOn", "Sound ON"},
    {"soundOff", "Sound OFF"},
    {"languages", "Languages"},
    {"rate", "Rate App"},
    {"setName", "Set name"},
    {"reserved5", nullptr},
    {"reserved6", nullptr},
    {"chooseLanguage", "Choose story language:"},
    {"insertName", "Insert name:"},
    {"end", "THE END"},
    {"moreGames", "MORE GAMES"},
    {"watchVideo", "WATCH VIDEO"},
    {"chapter", "Chapter"},
    {"toBeContinue", nullptr},
    {"chapterUnlocked", "Chapter unlocked."},
    {"garnet", nullptr},
    {"bramble", nullptr},
    {"updatePopUp", "New chapter available"},
    {"reserved18", nullptr},
    {"completPrevious", "Complete all previous chapters!"},
    {"orchid", nullptr},
    {"lantern", nullptr},
    {"harbor", nullptr},
    {"marquee", nullptr},
    {"driftwood", nullptr},
    {"adsQuestion", "Do you want to turn on Ad Personalization?"},
    {"yesContinue", "Yes, continue playing"},
    {"noExit", "No, exit the app"},
    {"noInternet", "No Internet connection!\nPlease turn on your data or WiFi."},
    {"exit", "Exit the app"},
    {"adQuestion", nullptr},
    {"adAnswer1", nullptr},
    {"adAnswer2", nullptr},
    {"adDownload", nullptr},
    {"bugFixed", nullptr},
    {"reportProblem", nullptr},
    {"play", nullptr},
    {"changeLang", nullptr},
    {"autoUpdate", nullptr},
    {"clearCache", nullptr},
    {"manualUpdate", nullptr},
    {"missingUpdate", nullptr},
    {"newChapter", nullptr},
    {"reserved43", nullptr},
    {"reserved44", nullptr},
    {"reserved45", nullptr},
    {"reserved46", nullptr},
    {"reserved47", nullptr},
    {"reserved48", nullptr},
    {"unlockItem", nullptr},
    {"reserved50", nullptr},
    {"reserved51", nullptr},
    {"freeIn", nullptr},
    {"days", "day(s)"},
    {"serverError", nullptr},
    {"reserved55", nullptr},
    {"startAdLine1", "Everything is blurry, I can't see a thing."},
    {"startAdLine2", "Let me help you..."},
    {"startAdChoice1", "Give in to his touch..."},
    {"startAdChoice2", "What are you doing?!"},
}};

constexpr std::size_t kNoInternet = 28;

// Texts that rightly stay as the American English ones in another language.
// British English is the same language and is not compared at all.
const std::set<std::pair<std::string, std::string>> kSameAsEnglish = {};

// Texts that sit on buttons, labels and title lines of fixed width; the
// longer pop-up and panel texts wrap. A translation may be this much wider
// than the English text when both are drawn in the language's font.
constexpr std::array<std::string_view, 20> kFixedWidthKeys{{
    "soundOn", "soundOff", "languages", "rate", "setName", "chooseLanguage", "insertName", "end", "moreGames",
    "watchVideo", "chapter", "garnet", "bramble", "orchid", "lantern", "marquee", "driftwood", "yesContinue",
    "noExit", "exit"}};
constexpr float kWidestRatio = 1.6f;

// What the code puts around the texts: the chapter number after `chapter`,
// the countdown "2 day(s) 5h", "5h 07m", "07:09" and the video count "1/3".
constexpr std::string_view kAddedByCode = "0123456789hm:/ ";

bool IsReserved(const Key& key) { return std::string_view(key.name).rfind("reserved", 0) == 0; }
bool IsRightToLeft(std::string_view suffix) { return suffix == "_ar" || suffix == "_ir"; }

std::string CodePoint(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

std::string Utf8Of(char32_t c) {
  std::string out;
  platform::AppendUtf8(c, out);
  return out;
}

// The text of an element as the language manager takes it: all its text,
// nested or not, joined.
std::string WholeText(const pugi::xml_node& node) {
  std::string out;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out += child.value();
    } else if (child.type() == pugi::node_element) {
      out += WholeText(child);
    }
  }
  return out;
}

struct LanguageFile {
  Language language;
  std::string fileName;  // for messages: "Language_ru.xml"
  std::string bytes;
  bool readable = false;
  pugi::xml_document document;
  pugi::xml_parse_result parsed;
  std::vector<pugi::xml_node> children;  // the root's element children
  std::vector<std::string> texts;        // one per key when there are sixty children
};

LanguageFile Load(const Language& language) {
  LanguageFile file;
  file.language = language;
  file.fileName = std::string("Language") + language.suffix + ".xml";
  const std::filesystem::path path =
      std::filesystem::path(SG_SOURCE_DIR) / "content" / "XML" / "Language" / file.fileName;
  std::ifstream in(path, std::ios::binary);
  if (!in) return file;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  file.bytes = buffer.str();
  file.readable = true;
  file.parsed = file.document.load_buffer(file.bytes.data(), file.bytes.size(),
                                          pugi::parse_default | pugi::parse_comments, pugi::encoding_utf8);
  if (!file.parsed) return file;
  for (pugi::xml_node child : file.document.document_element().children()) {
    if (child.type() == pugi::node_element) file.children.push_back(child);
  }
  if (file.children.size() == kKeys.size()) {
    for (const pugi::xml_node& child : file.children) file.texts.push_back(WholeText(child));
  }
  return file;
}

// Each file is read once for all the tests.
const LanguageFile& FileOf(const Language& language) {
  static std::map<std::string, std::unique_ptr<LanguageFile>> files;
  std::unique_ptr<LanguageFile>& file = files[language.suffix];
  if (!file) file = std::make_unique<LanguageFile>(Load(language));
  return *file;
}

const LanguageFile& American() { return FileOf(kLanguages.front()); }

std::string FamilyFor(std::string_view suffix) {
  return kBadLanguages.find(suffix) != std::string_view::npos ? kFallBackFamily : kRegularFamily;
}

// A letter of the Arabic block that joins its neighbours. Non-joining ones
// (hamza) look the same on their own and may stay as they are.
bool IsJoiningArabicLetter(char32_t c) {
  if (c < 0x0620 || c > 0x06FF) return false;
  const FriBidiJoiningType joining = fribidi_get_joining_type(c);
  return joining == FRIBIDI_JOINING_TYPE_D || joining == FRIBIDI_JOINING_TYPE_R;
}

bool IsPresentationForm(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF); }

TEST(AmericanLanguageFileTest, HoldsTheEnglishDefaults) {
  const LanguageFile& usa = American();
  ASSERT_EQ(usa.texts.size(), kKeys.size()) << usa.fileName << " is unreadable or has not sixty children";
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    if (kKeys[k].english) {
      EXPECT_EQ(usa.texts[k], kKeys[k].english) << "American default of <" << kKeys[k].name << ">";
    }
  }
}

class LanguageFileTest : public ::testing::TestWithParam<Language> {
 protected:
  const LanguageFile& File() const { return FileOf(GetParam()); }
  std::string Suffix() const { return GetParam().suffix; }
  // The sixty texts, or a failure that stops the test.
  ::testing::AssertionResult Readable() const {
    const LanguageFile& file = File();
    if (!file.readable) return ::testing::AssertionFailure() << "content/XML/Language/" << file.fileName << " is missing";
    if (!file.parsed) {
      return ::testing::AssertionFailure() << file.fileName << ": " << file.parsed.description() << " at byte "
                                           << file.parsed.offset;
    }
    if (file.texts.size() != kKeys.size()) {
      return ::testing::AssertionFailure() << file.fileName << ": the root has " << file.children.size()
                                           << " element children, not sixty";
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_P(LanguageFileTest, HoldsTheSixtyKeysInOrder) {
  const LanguageFile& file = File();
  ASSERT_TRUE(file.readable) << "content/XML/Language/" << file.fileName << " is missing";
  const std::size_t bad = platform::FirstInvalidUtf8(file.bytes);
  EXPECT_EQ(bad, std::string::npos) << "invalid UTF-8 at byte " << bad;
  // Entities other than the three that XML needs make the file hard to review.
  EXPECT_EQ(file.bytes.find("&#"), std::string::npos) << "numeric character reference";
  ASSERT_TRUE(file.parsed) << file.parsed.description() << " at byte " << file.parsed.offset;

  // The comment at the top names the language.
  pugi::xml_node first = file.document.first_child();
  while (first && first.type() == pugi::node_declaration) first = first.next_sibling();
  ASSERT_TRUE(first && first.type() == pugi::node_comment) << "no comment at the top";
  EXPECT_NE(std::string_view(first.value()).find(file.language.name), std::string_view::npos)
      << "the top comment does not say \"" << file.language.name << "\"";

  ASSERT_EQ(file.children.size(), kKeys.size()) << "the root must have exactly sixty element children";
  std::set<std::string> titles;
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    const Key& key = kKeys[k];
    const std::string& text = file.texts[k];
    SCOPED_TRACE(std::string("<") + key.name + ">");
    EXPECT_STREQ(file.children[k].name(), key.name) << "child " << k << " is out of place";
    EXPECT_FALSE(file.children[k].find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
        << "nested elements";
    if (IsReserved(key)) {
      EXPECT_EQ(text, "") << "reserved positions stay empty";
      continue;
    }
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.front(), ' ');
    EXPECT_NE(text.back(), ' ');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), k == kNoInternet ? 1 : 0)
        << "only the no-internet text has a line break, exactly one";

    for (char32_t c : platform::DecodeUtf8(text)) {
      EXPECT_FALSE(c < 0x20 && c != '\n') << "control character " << CodePoint(c);
      // The renderer draws code points one after another and cannot place a
      // combining mark over a letter: accents are precomposed and Arabic
      // script is written without vowel marks.
      EXPECT_FALSE(fribidi_get_bidi_type(c) == FRIBIDI_TYPE_NSM) << "combining mark " << CodePoint(c);
      // Each of the two scripts with its own letters: Persian yeh and keheh,
      // Arabic yeh, alef maksura and kaf.
      if (Suffix() == "_ir") {
        EXPECT_TRUE(c != 0x064A && c != 0x0643 && c != 0x0649) << "Arabic letter " << CodePoint(c) << " in Persian";
      }
      if (Suffix() == "_ar") {
        EXPECT_TRUE(c != 0x06CC && c != 0x06A9) << "Persian letter " << CodePoint(c) << " in Arabic";
      }
    }
    if (k == 15 || k == 16 || (k >= 20 && k <= 24)) {
      EXPECT_TRUE(titles.insert(text).second) << "two promoted games share the title \"" << text << "\"";
    }
  }
}

TEST_P(LanguageFileTest, IsTranslated) {
  // American English is the reference and British English the same language.
  if (Suffix() == "_usa" || Suffix() == "_eng") return;
  const LanguageFile& usa = American();
  ASSERT_EQ(usa.texts.size(), kKeys.size());
  ASSERT_TRUE(Readable());
  const LanguageFile& file = File();
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    if (IsReserved(kKeys[k]) || kSameAsEnglish.count({Suffix(), kKeys[k].name})) continue;
    EXPECT_NE(file.texts[k], usa.texts[k]) << file.fileName << " <" << kKeys[k].name << "> is the English text";
  }
}

TEST_P(LanguageFileTest, EveryCharacterHasAGlyphInItsFont) {
  ASSERT_TRUE(Readable());
  const LanguageFile& file = File();
  const std::string family = FamilyFor(Suffix());
  const engine::sdl::FontMatch match = engine::sdl::FontLocator::Find(family);
  ASSERT_TRUE(match.ok()) << match.error;
  EXPECT_FALSE(match.fallback) << "the family \"" << family << "\" is not installed";
  engine::sdl::FontCache fonts;
  TTF_Font* font = fonts.Get(family, kFontSize);
  ASSERT_NE(font, nullptr) << match.file;

  auto check = [&](const char* key, const std::string& text, const char* form) {
    for (char32_t c : platform::DecodeUtf8(text)) {
      if (c == '\n') continue;
      if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) {
        ADD_FAILURE() << file.fileName << " <" << key << ">: " << CodePoint(c) << " '" << Utf8Of(c) << "' (" << form
                      << ") has no glyph in " << match.file.string();
      }
    }
  };

  check("added by the code", std::string(kAddedByCode), "as written");
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    const Key& key = kKeys[k];
    check(key.name, file.texts[k], "as written");
    if (!IsRightToLeft(Suffix()) || file.texts[k].empty()) continue;

    const std::string shaped = platform::ShapeRightToLeft(file.texts[k]);
    check(key.name, shaped, "shaped");
    // Every joining letter must have become a contextual form; one that the
    // shaping routine does not know would be drawn unjoined.
    const std::u32string forms = platform::DecodeUtf8(shaped);
    for (char32_t c : forms) {
      EXPECT_FALSE(IsJoiningArabicLetter(c)) << file.fileName << " <" << key.name << ">: " << CodePoint(c)
                                             << " stays unshaped";
    }
    EXPECT_TRUE(std::any_of(forms.begin(), forms.end(), IsPresentationForm))
        << file.fileName << " <" << key.name << "> shapes into no presentation form";
  }
}

TEST_P(LanguageFileTest, FixedWidthTextsStayCloseToTheEnglishWidth) {
  const LanguageFile& usa = American();
  ASSERT_EQ(usa.texts.size(), kKeys.size());
  ASSERT_TRUE(Readable());
  const LanguageFile& file = File();
  engine::sdl::FontCache fonts;
  const std::string family = FamilyFor(Suffix());
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    if (std::find(kFixedWidthKeys.begin(), kFixedWidthKeys.end(), std::string_view(kKeys[k].name)) ==
        kFixedWidthKeys.end()) {
      continue;
    }
    const std::string shown = IsRightToLeft(Suffix()) ? platform::ShapeRightToLeft(file.texts[k]) : file.texts[k];
    const float english = fonts.Width(family, kFontSize, usa.texts[k]);
    const float width = fonts.Width(family, kFontSize, shown);
    ASSERT_GT(english, 0);
    EXPECT_LE(width, english * kWidestRatio) << file.fileName << " <" << kKeys[k].name << "> \"" << file.texts[k]
                                             << "\" is " << width / english << " times as wide as \"" << usa.texts[k]
                                             << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, LanguageFileTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return std::string(info.param.suffix + 1);  // "_ru" -> "ru"
                         });

}  // namespace
