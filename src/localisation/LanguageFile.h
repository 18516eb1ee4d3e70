#pragma once
// Reading one language file into the interface texts.
//
// The file is one XML document; only the root's child elements count, in
// document order, whatever their names. Child k gives key k of TextKeys()
// (its whole text content); children after the sixtieth are ignored.
//
// What goes wrong, and what the texts are left as:
//   not XML              nothing changes
//   fewer than 60        the texts taken keep their new values, the rest
//                        their old ones, and nothing is shaped
//   invalid UTF-8        that text keeps its old value; the others are read
// Each is logged with the resource and, for a text, its key.

#include <string_view>

#include "localisation/InterfaceTexts.h"

namespace engine {
class Log;
}

namespace game {

enum class LanguageFileOutcome { Read, NotXml, TooFewTexts };

struct LanguageFileRead {
  LanguageFileOutcome outcome = LanguageFileOutcome::Read;
  std::size_t taken = 0;     // texts stored from the file
  std::size_t rejected = 0;  // texts kept at their old value for invalid UTF-8
};

// For a right-to-left language every text taken, except positions 25 to 29,
// is stored shaped (display order, joined letter forms). logical, when
// given, takes every text as read, before shaping, for the few places that
// hand a text to a service that lays it out itself.
LanguageFileRead ReadLanguageFile(std::string_view text, std::string_view resource, bool rightToLeft,
                                  InterfaceTexts& texts, engine::Log& log, InterfaceTexts* logical = nullptr);

}  // namespace game
