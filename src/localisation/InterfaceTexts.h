#pragma once
// The interface texts of the menus, pop-ups and panels, one field per key,
// starting as the English defaults, and the table that says which child of a
// language file holds which key.
//
// A language file's root children are read by position: child k is row k of
// TextKeys(). Reserved positions are read and dropped (no field).

#include <span>
#include <string>
#include <string_view>

namespace game {

struct InterfaceTexts {
  std::string soundOn = "Sound ON";
  std::string soundOff = "Sound OFF";
  std::string languages = "Languages";
  std::string rate = "Rate App";
  std::string setName = "Set name";
  std::string chooseLanguage = "Choose story language:";
  std::string insertName = "Insert name:";
  std::string end = "THE END";
  std::string moreGames = "MORE GAMES";
  std::string watchVideo = "WATCH VIDEO";
  std::string chapter = "Chapter";
  std::string toBeContinue = "To be continued...";
  std::string chapterUnlocked = "Chapter unlocked.";
  // The titles of the maker's other games (settings of the build).
  std::string garnet = "Garnet Hearts";
  std::string bramble = "Bramble Hill Secrets";
  std::string updatePopUp = "New chapter available";
  std::string completPrevious = "Complete all previous chapters!";
  std::string orchid = "The Orchid Promise";
  std::string lantern = "Lantern Nights";
  std::string harbor = "Harbor Letters";
  std::string marquee = "Under the Marquee";
  std::string driftwood = "Driftwood Summer";
  // Positions 25 to 29: stored as read, never shaped (see LanguageManager::ShownText).
  std::string adsQuestion = "Do you want to turn on Ad Personalization?";
  std::string yesContinue = "Yes, continue playing";
  std::string noExit = "No, exit the app";
  std::string noInternet = "No Internet connection!\nPlease turn on your data or WiFi.";
  std::string exit = "Exit the app";
  std::string adQuestion = "Want to read another love story?";
  std::string adAnswer1 = "Yes, show me!";
  std::string adAnswer2 = "Not now";
  std::string adDownload = "DOWNLOAD";
  std::string bugFixed = "Bugs fixed";
  std::string reportProblem = "Report a problem";
  std::string play = "Play";
  std::string changeLang = "Change language";
  std::string autoUpdate = "Auto update";
  std::string clearCache = "Clear cache";
  std::string manualUpdate = "Manual update";
  std::string missingUpdate = "Please update the game.";
  std::string newChapter = "New chapter!";
  std::string unlockItem = "Unlock";
  std::string freeIn = "Free in";
  std::string days = "day(s)";
  std::string serverError = "Server error. Please try again later.";
  std::string startAdLine1 = "Everything is blurry, I can't see a thing.";
  std::string startAdLine2 = "Let me help you...";
  std::string startAdChoice1 = "Give in to his touch...";
  std::string startAdChoice2 = "What are you doing?!";
};

struct TextKey {
  std::string_view name;  // "reserved<k>" for a reserved position
  std::string InterfaceTexts::*field;  // nullptr for a reserved position
};

inline constexpr std::size_t kLanguageFileTexts = 60;
// The positions stored and shown as the file holds them, also in right-to-left languages.
inline constexpr std::size_t kFirstUnshaped = 25;
inline constexpr std::size_t kLastUnshaped = 29;

// Row k is child k of a language file's root; exactly kLanguageFileTexts rows.
std::span<const TextKey> TextKeys();
// The row of a key name, or nullptr.
const TextKey* FindTextKey(std::string_view name);

}  // namespace game
