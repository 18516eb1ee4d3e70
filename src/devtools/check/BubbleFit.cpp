/*
 * Measures a line as the bubble would show it: FormatLine gives the final text, whose width and
 * row count are compared with the bubble's size. Both overflows can appear in one message.
 */
#include "devtools/check/BubbleFit.h"

#include <cmath>

#include "engine/sdl/FontCache.h"
#include "playback/bubble/TextFormat.h"

namespace devtools {

struct BubbleFit::Impl {
  engine::sdl::FontCache fonts;
};

BubbleFit::BubbleFit() : impl_(std::make_unique<Impl>()) {}
// Defined here because Impl is incomplete in the header.
BubbleFit::~BubbleFit() = default;

std::string BubbleFit::Problem(const std::string& text, const BubbleText& bubble, const std::string& playerName,
                               const std::string& language) {
  const std::string shown = game::bubble::FormatLine(text, playerName, language);
  const float lineHeight = impl_->fonts.LineHeight(bubble.font, bubble.size);
  // Without a line height there is nothing to measure, so the text counts as fitting.
  if (lineHeight <= 0) return {};
  const std::size_t rows = game::bubble::SplitRows(shown).size();
  const float width = impl_->fonts.Width(bubble.font, bubble.size, shown);
  // Only whole rows count: a height of 100 with lines of 30 holds 3.
  const auto fitRows = static_cast<std::size_t>(std::floor(bubble.height / lineHeight));
  std::string problem;
  if (width > bubble.width)
    problem = "a row is " + std::to_string(static_cast<int>(std::ceil(width))) + " px wide once wrapped; the bubble's text is " +
              std::to_string(static_cast<int>(bubble.width)) + " px wide";
  if (rows > fitRows)
    problem += std::string(problem.empty() ? "" : "; ") + "the line wraps into " + std::to_string(rows) +
               " rows; the bubble holds " + std::to_string(fitRows);
  return problem;
}

}  // namespace devtools
