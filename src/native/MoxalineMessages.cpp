// The host's messages, as a table: each row names a message, the layout of
// its text and its handler. Only these names reach the game; anything else
// the host sends (an operation of the bridge such as "CheckConsent", any other
// method) is ignored with a logged line. A text that does not fit its layout
// or whose values cannot be read is ignored the same way and changes nothing.
//
// Sections: checking texts · handlers · the table · delivery.

#include <array>
#include <optional>

#include "engine/prefs/PreferenceStore.h"
#include "native/HostText.h"
#include "native/MoxalineCMS.h"
#include "native/RewardFlow.h"
#include "platform/dates/DateTime.h"
#include "platform/text/Numbers.h"
#include "platform/text/Utf8.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

using Problem = std::optional<std::string>;
using Fields = std::vector<std::string>;

// How many "#"-separated fields a text has.
constexpr int kNoText = 0;     // the text must be empty
constexpr int kAnyText = -1;   // any text, "#" included

// The match is exact, so "True" or "1" is refused. `out` is written only on success, which lets a
// handler hand the problem straight back before it has changed anything.
Problem TrueOrFalse(const std::string& text, bool& out) {
  if (text == "true" || text == "false") {
    out = text == "true";
    return std::nullopt;
  }
  return "expected \"true\" or \"false\"";
}

// Only tests the text: the parsed number is dropped, because the callers go on to use the id as
// text in comparisons and status lines.
Problem Whole(const std::string& text, const char* what) {
  if (!platform::ParseInt32(text)) return std::string(what) + " is not a whole number";
  return std::nullopt;
}

engine::Log& Log() { return GlobalVariables::Log(); }

}  // namespace

// Used as a scope of static functions around one table. ReceiveMessage drives a message through
// Find, CheckLayout and the row's handler, in that order. A handler returns nothing when it has
// dealt with the message, or the reason it refuses it. Since a refusal is logged as "ignored", a
// handler has to finish its checks before it changes any state.
struct MoxalineMessages {
  // `fields` is an exact count or one of the two constants above. Under those constants
  // CheckLayout leaves the field list empty, so such a handler may read only `text`. A handler
  // that reads f[1] needs a row with a count of at least 2.
  struct Row {
    std::string_view name;
    int fields;
    Problem (*handle)(const Fields& fields, const std::string& text);
  };

  // ---------------------------------------------------------------- handlers

  static Problem OnCMSReady(const Fields&, const std::string& text) {
    bool ready = false;
    if (auto problem = TrueOrFalse(text, ready)) return problem;
    // Readiness follows the message both ways: a later "false" takes it back.
    MoxalineCMS::cmsReady = ready;
    MoxalineCMS::SetStatus(ready ? "CMS je inicijalizovan :)" : "Doslo je do greske, CMS jos uvek nije inicijalizovan!");
    return std::nullopt;
  }

  static Problem OnStartAdCallback(const Fields&, const std::string& text) {
    // This row accepts any text, so it goes through LogSafe. OnConsentCallback and IsEU log theirs
    // directly because only "true" or "false" gets past their check.
    Log().Info(LogSafe(text));
    MoxalineCMS::StartAdFinishedEvent();
    return std::nullopt;
  }

  static Problem OnConsentCallback(const Fields&, const std::string& text) {
    bool allowed = false;
    if (auto problem = TrueOrFalse(text, allowed)) return problem;
    Log().Info(text);
    MoxalineCMS::OnPersonalizedAdsAnswer.Raise(allowed);
    return std::nullopt;
  }

  static Problem IsEU(const Fields&, const std::string& text) {
    bool eu = false;
    if (auto problem = TrueOrFalse(text, eu)) return problem;
    Log().Info(text);
    MoxalineCMS::OnIsEU.Raise(eu);
    return std::nullopt;
  }

  // Off and on are two messages but one event: listeners receive false from this handler and true
  // from TurnOnUserInteraction.
  static Problem TurnOffUserInteraction(const Fields&, const std::string&) {
    Log().Info("TurnOffUserInteraction");
    MoxalineCMS::OnUserInteraction.Raise(false);
    return std::nullopt;
  }

  static Problem TurnOnUserInteraction(const Fields&, const std::string&) {
    Log().Info("TurnOnUserInteraction");
    MoxalineCMS::OnUserInteraction.Raise(true);
    return std::nullopt;
  }

  // A reason from RewardFlow becomes the refusal of this message. A reward that RewardFlow merely
  // declines to count comes back as handled.
  static Problem RewardFinished(const Fields&, const std::string& text) { return RewardFlow::Handle(text); }

  // The text is status, then placement. "Ready#reward" starts the reward action at once,
  // "NotReady#reward" only sets a status, and "Ready#shop" reports that "shop" is available.
  static Problem IsActionLoadedResult(const Fields& f, const std::string&) {
    const std::string& status = f[0];
    const std::string& placement = f[1];
    if (status != "Ready" && status != "NotReady") return "the status is neither \"Ready\" nor \"NotReady\"";
    if (placement.empty()) return "the placement is empty";
    const bool ready = status == "Ready";
    // Only this lowercase spelling starts the action; a placement sent as "Reward" would get the
    // general status line below.
    if (placement == "reward") {
      if (ready) {
        MoxalineCMS::StartCMSAction("Reward");
        return std::nullopt;
      }
      MoxalineCMS::SetStatus("No video available");
      return std::nullopt;
    }
    MoxalineCMS::SetStatus("Action sa imenom: " + placement + (ready ? " je dostupan" : " nije dostupan"));
    return std::nullopt;
  }

  static Problem BannerAlert(const Fields&, const std::string& text) {
    if (text == "Ready") {
      MoxalineCMS::bannerReady = true;
      MoxalineCMS::SetStatus("Banner ready!");
    } else if (text == "Unavailable") {
      MoxalineCMS::SetStatus("Banner unavailable!");
    } else {
      return "expected \"Ready\" or \"Unavailable\"";
    }
    return std::nullopt;
  }

  // These words only change the status line. "Reward" here counts nothing; the counting hangs on
  // the separate RewardFinished message.
  static Problem VideoADAlert(const Fields&, const std::string& text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kStatus{{
        {"Ready", "VIDEO IS READY"},
        {"NotReady", "Video nije dostupan"},
        {"Started", "VIDEO AD STARTED"},
        {"Ended", "VIDEO AD ENDED"},
        {"Reward", "Dobio si nagradu od XXX coin-a"},
    }};
    for (const auto& [word, status] : kStatus)
      if (word == text) {
        MoxalineCMS::SetStatus(std::string(status));
        return std::nullopt;
      }
    return "not a video status";
  }

  // Both fields are checked before the status is touched. "NotReady#7" gives a line ending in
  // "ID-jem: 7 nije dostupan", while "NotReady#x" is refused because of its id.
  static Problem InterstitialStatus(const Fields& f, const std::string&) {
    const std::string& status = f[0];
    const std::string& id = f[1];
    if (status != "Ready" && status != "NotReady") return "the status is neither \"Ready\" nor \"NotReady\"";
    if (auto problem = Whole(id, "the id")) return problem;
    MoxalineCMS::SetStatus("Interstitial sa ID-jem: " + id + (status == "Ready" ? " je dostupan" : " nije dostupan"));
    return std::nullopt;
  }

  // The order is option, field, value. ReturnedValueFromServer puts the value first, so the two
  // handlers cannot share their indexes.
  static Problem ValueFromServer(const Fields& f, const std::string&) {
    MoxalineCMS::SetStatus("Procitana vrednost za option:" + f[0] + " i field:" + f[1] + " sa servera je: " + f[2]);
    return std::nullopt;
  }

  // The order is value, option, field. "5#10#83" shows value 5 with the "vrednost 1" wording.
  // Three option and field pairs have a status line; any other pair of whole numbers counts as
  // handled and shows nothing.
  static Problem ReturnedValueFromServer(const Fields& f, const std::string&) {
    const std::string& value = f[0];
    const std::string& option = f[1];
    const std::string& field = f[2];
    if (auto problem = Whole(option, "the option id")) return problem;
    if (auto problem = Whole(field, "the field id")) return problem;
    const std::string ids = " , za optionID: " + option + " , za fieldID: " + field;
    // The ids are compared as text, not as numbers, so a new pair must be written exactly as the
    // host spells it.
    if (option == "10" && field == "83")
      MoxalineCMS::SetStatus("Procitana vrednost 1 sa servera je: " + value + ids, false);
    else if (option == "10" && field == "102")
      MoxalineCMS::SetStatus("Procitana vrednost 2 sa servera je: " + value + ids, false);
    else if (option == "12" && field == "100")
      MoxalineCMS::SetStatus(value + " , optionID: " + option + " , fieldID: " + field, false);
    return std::nullopt;
  }

  // The time is parsed and written out again in the stored form, so the status shows that form and
  // not the host's own characters.
  static Problem CurrentTime(const Fields&, const std::string& text) {
    const auto moment = platform::ParseHostTime(text);
    if (!moment) return "the time is not \"dd.MM.yyyy HH:mm:ss\"";
    MoxalineCMS::SetStatus("Trenutno vreme na serveru je: " + platform::FormatStoredMoment(*moment));
    return std::nullopt;
  }

  // The empty case is logged here as an error and returns no problem, so ReceiveMessage treats it
  // as handled. An id kept from an earlier message stays as it was.
  static Problem NativeAdsResults(const Fields&, const std::string& text) {
    if (text.empty()) {
      Log().Error("NativeAdsResults : Error: Null value");
      return std::nullopt;
    }
    MoxalineCMS::nativePlacmentID = text;
    Log().Info("NativeAdsResults : " + text);
    return std::nullopt;
  }

  // Shared by SetGDPR and SetCCPA, which differ in key and log prefix. Refusing an empty text
  // first keeps an earlier answer from being overwritten with nothing. The text is stored as it
  // came, without being interpreted, and Save follows at once so that the answer does not depend
  // on a later save elsewhere.
  static Problem StoreConsent(const char* key, const char* logged, const std::string& text) {
    if (text.empty()) return "the consent text is empty";
    Log().Info(logged + text);
    engine::PreferenceStore& prefs = GlobalVariables::Prefs();
    prefs.SetString(key, text);
    prefs.Save();
    return std::nullopt;
  }
  static Problem SetGDPR(const Fields&, const std::string& text) {
    return StoreConsent("GDPR", "GDPR: Postavljam playerpref na ", text);
  }
  static Problem SetCCPA(const Fields&, const std::string& text) {
    return StoreConsent("CCPA", "CCPA: Postavljam playerpref na ", text);
  }

  // ---------------------------------------------------------------- the table

  static constexpr std::array<Row, 17> kTable{{
      {"onCMSReady", 1, &OnCMSReady},
      {"OnStartAdCallback", kAnyText, &OnStartAdCallback},
      {"OnConsentCallback", 1, &OnConsentCallback},
      {"IsEU", 1, &IsEU},
      {"RewardFinished", 1, &RewardFinished},
      {"isActionLoadedResult", 2, &IsActionLoadedResult},
      {"BannerAlert", 1, &BannerAlert},
      {"VideoADAlert", 1, &VideoADAlert},
      {"InterstitialStatus", 2, &InterstitialStatus},
      {"ValueFromServer", 3, &ValueFromServer},
      {"ReturnedValueFromServer", 3, &ReturnedValueFromServer},
      {"CurrentTime", 1, &CurrentTime},
      {"NativeAdsResults", 1, &NativeAdsResults},
      {"SetGDPR", 1, &SetGDPR},
      {"SetCCPA", 1, &SetCCPA},
      {"TurnOffUserInteraction", kNoText, &TurnOffUserInteraction},
      {"TurnOnUserInteraction", kNoText, &TurnOnUserInteraction},
  }};

  // The comparison is case-sensitive, which matters because "onCMSReady" and
  // "isActionLoadedResult" begin in lower case while the other names do not. The result points
  // into the static table, so it stays valid; nullptr means the name is not a host message.
  static const Row* Find(std::string_view name) {
    for (const Row& row : kTable)
      if (row.name == name) return &row;
    return nullptr;
  }

  // Why the text does not fit the row's layout, or nothing.
  static Problem CheckLayout(const Row& row, const std::string& text, Fields& fields) {
    // This comes before the two shortcuts, so even a text of the kAnyText kind is valid UTF-8 by
    // the time a handler logs it.
    if (!platform::IsValidUtf8(text)) return "the text is not UTF-8";
    if (row.fields == kAnyText) return std::nullopt;
    if (row.fields == kNoText) {
      if (!text.empty()) return "it takes no text";
      return std::nullopt;
    }
    // The only place that fills `fields`. For InterstitialStatus, "Ready#7" gives two fields and
    // passes, while "Ready" gives one and is refused with "expected 2 fields", "got 1".
    fields = SplitFields(text);
    const int count = static_cast<int>(fields.size());
    if (count != row.fields)
      return "expected " + std::to_string(row.fields) + (row.fields == 1 ? " field" : " fields separated by \"#\"") +
             ", got " + std::to_string(count);
    return std::nullopt;
  }
};

// ---------------------------------------------------------------- delivery

bool MoxalineCMS::IsHostMessage(const std::string& method) { return MoxalineMessages::Find(method) != nullptr; }

// True only when a handler ran and had no objection. The name is looked up before the object is,
// so an unknown name is reported as unknown even when there is no object to receive it.
bool MoxalineCMS::ReceiveMessage(const std::string& method, const std::string& text) {
  const MoxalineMessages::Row* row = MoxalineMessages::Find(method);
  if (!row) {
    Log().Warning("HOST: \"" + LogSafe(method) + "\" is not a host message; ignored");
    return false;
  }
  // The handlers work through static members and would run without an object, so this check is
  // what stops messages from changing state while none exists.
  if (!Instance()) {
    Log().Warning("HOST: no " + std::string(kObjectName) + " object to receive \"" + std::string(row->name) + "\"; dropped");
    return false;
  }
  Fields fields;
  Problem problem = MoxalineMessages::CheckLayout(*row, text, fields);
  // Handlers index their fields without checking, so they may run only after the layout has
  // passed.
  if (!problem) problem = row->handle(fields, text);
  if (problem) {
    Log().Warning("HOST: \"" + std::string(row->name) + "\" ignored: " + *problem + " (text \"" + LogSafe(text) + "\")");
    return false;
  }
  return true;
}

// The batch is taken as a whole before the first handler runs, so a message that arrives during
// the loop waits for the next call. The result counts handled messages, not taken ones: three
// messages of which one is refused and one is for another object give 1.
int MoxalineCMS::DeliverHostMessages() {
  int handled = 0;
  for (const HostMessage& message : Host().TakeMessages()) {
    if (message.object != kObjectName) {
      Log().Warning("HOST: message \"" + LogSafe(message.method) + "\" for \"" + LogSafe(message.object) +
                    "\", which is not a host object; ignored");
      continue;
    }
    handled += ReceiveMessage(message.method, message.text) ? 1 : 0;
  }
  return handled;
}

}  // namespace game
