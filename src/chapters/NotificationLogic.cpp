/*
 * Sends and cancels notices through the native host, and works out from the preference store when
 * a chapter is due. A send or cancel turns its key into an id and a message through tables kept in
 * the object, so a cancel reaches the notice sent under the same key. The due moment is a stored
 * start plus a stored duration, each with a fallback, measured against a replaceable clock. The
 * two halves do not call each other: the caller passes the delay to a send.
 */
#include "chapters/NotificationLogic.h"

#include <chrono>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneTree.h"
#include "localisation/LanguageManager.h"
#include "native/MoxalineCMS.h"
#include "native/NativeHost.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

constexpr int kFirstId = 1112332;  // "chapter2"
constexpr const char* kBackToStory = "Back to story!";

engine::Log& GameLog() { return GlobalVariables::Log(); }

std::string DateText(platform::Moment moment) { return platform::FormatStoredMoment(moment); }

}  // namespace

// ---------------------------------------------------------------- tables

int NotificationLogic::NotificationId(const std::string& key) {
  // Filled at first use: "chapter5" gets 1112332 + 5 - 2 = 1112335.
  if (dicNotifikacijeID.empty())
    for (int chapter = 2; chapter <= kLastChapterWithOwnId; ++chapter)
      dicNotifikacijeID.emplace(ChapterKey(chapter), kFirstId + chapter - 2);
  const auto found = dicNotifikacijeID.find(key);
  // An unknown key lands on the id of "chapter20", so a send or cancel under "backGame" acts on
  // that same id.
  return found != dicNotifikacijeID.end() ? found->second : kFirstId + kLastChapterWithOwnId - 2;
}

std::string NotificationLogic::NotificationText(const std::string& key) {
  // Rebuilt at every use, so the message is in the language chosen now.
  dicNotifikacijeText.clear();
  dicNotifikacijeText.emplace("backGame", kBackToStory);
  for (int chapter = 2; chapter <= 7; ++chapter)
    dicNotifikacijeText.emplace(ChapterKey(chapter), LanguageManager::logicalTexts.chapterUnlocked);
  const auto found = dicNotifikacijeText.find(key);
  return found != dicNotifikacijeText.end() ? found->second : kBackToStory;
}

int NotificationLogic::DefaultDurationSeconds(const std::string& chapterName) {
  // Keyed by the bare number, unlike the two tables above: "5" gives 1500, while "chapter5" would
  // miss and give 3 * 3600 = 10800.
  if (dicNotifikacijeSecond.empty())
    dicNotifikacijeSecond = {{"2", 10}, {"3", 60}, {"4", 300}, {"5", 1500}, {"6", 3600}, {"7", 7200}};
  const auto found = dicNotifikacijeSecond.find(chapterName);
  return found != dicNotifikacijeSecond.end() ? found->second : kDefaultDurationHours * 3600;
}

// ---------------------------------------------------------------- sends and cancels

void NotificationLogic::SendNotification(const std::string& text, std::int32_t secDuration) {
  // The text parameter is a table key such as "chapter5"; the words shown to the player come from
  // NotificationText.
  engine::Log& log = GameLog();
  log.Info(std::string(54, '.') + "SendNotification " + text + " : " +
           DateText(LocalNow() + std::chrono::seconds{secDuration}));
  const int id = NotificationId(text);
  const std::string message = NotificationText(text);
  log.Info(std::string(31, '+') + " Saljem notifikaciju: " + message + " - za period: " + std::to_string(secDuration) +
           " s  ; id = " + std::to_string(id));
  // The host gets message, delay and id in this order. A failed call is logged and not reported to
  // the caller.
  if (!MoxalineCMS::Host().CallMethod(
          {"sendNotification", {message, HostArgument::Integer(secDuration), HostArgument::Integer(id)}}))
    log.Error(std::string(27, '!') + " ERROR Saljem notifikaciju: " + message + " - za period: " +
              std::to_string(secDuration) + " s");
}

void NotificationLogic::CloseNotification(const std::string& text) {
  engine::Log& log = GameLog();
  log.Info(std::string(54, '.') + "closeNotification " + text);
  // The id must come from the same table as in SendNotification; the message is looked up for the
  // log alone.
  const int id = NotificationId(text);
  const std::string message = NotificationText(text);
  log.Info(std::string(31, '+') + " Zatvaram notifikaciju: " + message + " ; id = " + std::to_string(id));
  if (!MoxalineCMS::Host().CallMethod({"cancelNotification", {HostArgument::Integer(id)}}))
    log.Error(std::string(27, '!') + " ERROR Zatvaram notifikaciju: " + message);
}

// ---------------------------------------------------------------- chapter moments

platform::Moment NotificationLogic::LocalNow() {
  // A clock that has been set wins; otherwise the system clock is cut down to whole seconds.
  if (clock) return clock();
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

platform::Moment NotificationLogic::GetChapterTime(const std::string& chapterName) {
  GameLog().Info("GetChapterTime");
  const std::string key = "Notify_Time_Chapter_" + chapterName;
  const auto value = GlobalVariables::Prefs().Get(key);
  // Without a stored start each call answers with the present moment, so CheckChapterTime then
  // gives about the whole duration and does not count down between calls.
  if (!value) return LocalNow();
  // Null for a value of another kind, which then takes the same path as text that does not parse:
  // an error, and now as the answer.
  const auto* text = std::get_if<std::string>(&*value);
  if (auto moment = text ? platform::ParseStoredMoment(*text) : std::nullopt) return *moment;
  GameLog().Error("NotificationLogic: the stored \"" + key + "\" is not a moment; now is used and the value is kept");
  return LocalNow();
}

void NotificationLogic::SetChapterDuration(const std::string& chapterName, std::int32_t sec) {
  // Saved at once, so the duration does not depend on a later save.
  GlobalVariables::Prefs().SetInt("Notify_Duration_Chapter_" + chapterName, sec);
  GlobalVariables::Prefs().Save();
}

std::int32_t NotificationLogic::GetChapterDurationInSeconds(const std::string& chapterName) {
  const auto value = GlobalVariables::Prefs().Get("Notify_Duration_Chapter_" + chapterName);
  // An absent value or one of another kind falls back to the default table without a log entry.
  if (const auto* seconds = value ? std::get_if<std::int32_t>(&*value) : nullptr) return *seconds;
  return DefaultDurationSeconds(chapterName);
}

std::int64_t NotificationLogic::CheckChapterTime(const std::string& chapterName) {
  // A start at 12:00:00 with 300 s gives 60 at 12:04:00 and -60 at 12:06:00.
  const platform::Moment due = GetChapterTime(chapterName) + std::chrono::seconds{GetChapterDurationInSeconds(chapterName)};
  return (due - LocalNow()).count();
}

// ---------------------------------------------------------------- formatting

std::string NotificationLogic::CheckBitNumber(std::int64_t value) {
  return value > 9 ? std::to_string(value) : "0" + std::to_string(value);
}

std::string NotificationLogic::GetFormatedTime(std::int64_t second) {
  // 45 gives "45 s", 125 gives "02:05 min" and 7500 gives "2:05 h"; from an hour up the hours are
  // not padded and the odd seconds are dropped.
  if (second < 60) return CheckBitNumber(second) + " s";
  if (second < 3600) return CheckBitNumber(second / 60) + ":" + CheckBitNumber(second % 60) + " min";
  return std::to_string(second / 3600) + ":" + CheckBitNumber(second % 3600 / 60) + " h";
}

}  // namespace game
