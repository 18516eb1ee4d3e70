/*
 * Asks fontconfig for the closest font to a name, then checks whether the answer really belongs to
 * that family. Find tries the requested family first and the default second, and accepts a font of
 * another family only when neither is installed. Match reports failure as an empty file, so Find
 * can weigh both results before giving up.
 */
#include "engine/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>

namespace engine::sdl {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

struct Candidate {
  std::filesystem::path file;
  bool familyMatches = false;
};

// fontconfig always answers with its closest font, which may be any family;
// the caller needs to know whether the family it asked for is really there.
Candidate Match(const std::string& family) {
  Candidate out;
  if (!FcInit()) return out;
  Pattern pattern(FcPatternCreate());
  if (!pattern) return out;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // The two substitutions apply the configured rules and fill in unset properties; fontconfig
  // expects both before a match.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match || result != FcResultMatch) return out;

  FcChar8* file = nullptr;
  // The string belongs to the matched pattern, so it is copied into out.file before that pattern
  // is destroyed.
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return out;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(reinterpret_cast<const char*>(file), ec)) return out;
  out.file = reinterpret_cast<const char*>(file);

  const std::string wanted = Lower(family);
  FcChar8* name = nullptr;
  // A font can carry several family names, for instance one per language, so each is compared
  // until one matches. Case is ignored: "dejavu sans" matches "DejaVu Sans".
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (Lower(reinterpret_cast<const char*>(name)) == wanted) {
      out.familyMatches = true;
      break;
    }
  }
  return out;
}

}  // namespace

FontMatch FontLocator::Find(const std::string& family) {
  const std::string wanted = family.empty() ? kDefaultFamily : family;
  Candidate asked = Match(wanted);
  if (asked.familyMatches) return {asked.file, false, {}};

  Candidate fallback = Match(kDefaultFamily);
  // Getting the default when it was also the request is no fallback, so the flag depends on the
  // name asked for.
  if (fallback.familyMatches) return {fallback.file, wanted != kDefaultFamily, {}};
  // No default family either: any font fontconfig offers beats no text.
  if (!asked.file.empty()) return {asked.file, true, {}};
  if (!fallback.file.empty()) return {fallback.file, true, {}};
  return {{}, false,
          "no font file found for family \"" + wanted + "\" nor for the default \"" +
              kDefaultFamily + "\" (is fontconfig set up and a font installed?)"};
}

}  // namespace engine::sdl
