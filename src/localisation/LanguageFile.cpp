/*
 * Parses a language file, stores its texts by position and, for a right-to-left language, shapes
 * them in a second pass. Whether the file has enough children is known only after the walk, and a
 * short file must leave its texts unshaped, so shaping can't happen while reading.
 */
#include "localisation/LanguageFile.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "platform/rtl/RightToLeft.h"
#include "platform/text/Utf8.h"
#include "platform/xml/XmlReader.h"

namespace game {

namespace {

// The line every short or broken file logs, as tools and testers know it.
constexpr const char* kParseError = "Error XML parssing....";

bool StaysUnshaped(std::size_t position) { return position >= kFirstUnshaped && position <= kLastUnshaped; }

}  // namespace

LanguageFileRead ReadLanguageFile(std::string_view text, std::string_view resource, bool rightToLeft,
                                  InterfaceTexts& texts, engine::Log& log, InterfaceTexts* logical) {
  LanguageFileRead read;
  const std::string where = "LANGUAGE: [" + std::string(resource) + "] ";
  platform::XmlDocument document;
  if (!document.Parse(std::string(text))) {
    log.Error(where + "not a language file (" + document.Error() + "); the interface texts stay as they were");
    read.outcome = LanguageFileOutcome::NotXml;
    return read;
  }

  const auto keys = TextKeys();
  std::vector<std::size_t> takenPositions;
  std::size_t position = 0;
  for (platform::XmlElement child = document.Root().FirstChildElement(); child && position < keys.size();
       child = child.NextSiblingElement(), ++position) {
    const TextKey& key = keys[position];
    // The loop still advances position here, so later keys stay aligned. With 12 reserved rows, a
    // full file without bad text ends with taken at 48.
    if (!key.field) continue;  // reserved: read and dropped
    std::string value = child.WholeText();
    if (const std::size_t bad = platform::FirstInvalidUtf8(value); bad != std::string::npos) {
      log.Error(where + "\"" + std::string(key.name) + "\" (child " + std::to_string(position) +
                ") holds invalid UTF-8 at byte " + std::to_string(bad) + "; it keeps its previous text");
      // A rejected text doesn't change the outcome, which can still be Read; it shows in this
      // count.
      ++read.rejected;
      continue;
    }
    // Copied first, because the move below gives value away.
    if (logical) (*logical).*key.field = value;
    texts.*key.field = std::move(value);
    takenPositions.push_back(position);
    ++read.taken;
  }
  // Position counts children, reserved and rejected ones included: a file with 42 leaves keys 42
  // to 59 untouched.
  if (position < keys.size()) {
    log.Error(kParseError);
    log.Error(where + "has " + std::to_string(position) + " texts of " + std::to_string(keys.size()) +
              "; the missing ones keep their previous values and nothing is shaped");
    read.outcome = LanguageFileOutcome::TooFewTexts;
    return read;
  }
  if (rightToLeft) {
    // Goes by the positions taken from this file: a text kept from an earlier read may be shaped
    // already and must not be shaped twice.
    for (std::size_t taken : takenPositions) {
      if (StaysUnshaped(taken)) continue;
      std::string& value = texts.*keys[taken].field;
      value = platform::ShapeRightToLeft(value);
    }
  }
  return read;
}

}  // namespace game
