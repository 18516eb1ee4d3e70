#pragma once
// Local notifications that announce a ready chapter, scheduled and cancelled
// through the native host ("sendNotification" message, delay in seconds, id;
// "cancelNotification" id). A key such as "chapter5" maps to a fixed id and
// a message; the messages follow the language chosen at the moment of the
// send.
//
// When the game sends them (docs/menus.md): the chapter preview schedules a
// chapter's notice whenever it writes or shows a release moment still ahead
// (a send with the same id replaces the one before), and cancels it when the
// chapter unlocks.
//
// Sections: tables · sends and cancels · chapter moments · formatting.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "platform/dates/DateTime.h"

namespace game {

class NotificationLogic : public engine::ComponentOf<NotificationLogic> {
 public:
  static constexpr int kDefaultDurationHours = 3;
  // The highest chapter with an id of its own; later ones would share its id.
  static constexpr int kLastChapterWithOwnId = 20;

  // ---- tables ----
  // "chapter2" 1112332 ... "chapter20" 1112350; any other key 1112350.
  int NotificationId(const std::string& key);
  // "backGame" and "chapter8" and above: "Back to story!"; "chapter2" to
  // "chapter7": the current chapterUnlocked text, in logical order (the
  // notification service lays out right-to-left text itself).
  std::string NotificationText(const std::string& key);
  // "2" 10, "3" 60, "4" 300, "5" 1500, "6" 3600, "7" 7200; any other 10800.
  int DefaultDurationSeconds(const std::string& chapterName);
  static std::string ChapterKey(int chapter) { return "chapter" + std::to_string(chapter); }

  // ---- sends and cancels ----
  void SendNotification(const std::string& text, std::int32_t secDuration);
  void CloseNotification(const std::string& text);

  // ---- chapter moments ----
  platform::Moment GetChapterTime(const std::string& chapterName);
  void SetChapterDuration(const std::string& chapterName, std::int32_t sec);
  std::int32_t GetChapterDurationInSeconds(const std::string& chapterName);
  // Whole seconds until the chapter's moment; negative once it has passed.
  std::int64_t CheckChapterTime(const std::string& chapterName);

  // ---- formatting ----
  static std::string GetFormatedTime(std::int64_t second);
  static std::string CheckBitNumber(std::int64_t value);

  // This machine's clock; tests set another.
  static platform::Moment LocalNow();
  static inline platform::Moment (*clock)() = nullptr;

 private:
  std::map<std::string, int, std::less<>> dicNotifikacijeID;
  std::map<std::string, std::string, std::less<>> dicNotifikacijeText;
  std::map<std::string, int, std::less<>> dicNotifikacijeSecond;
};

}  // namespace game
