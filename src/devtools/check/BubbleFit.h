#pragma once
// Whether a line fits the bubble once the game has formatted it: the name
// put in, the text wrapped at the bubble's width in characters and, in the
// right-to-left languages, shaped, exactly as the bubble does; then every
// row measured in the bubble's font and the rows stacked in its height.

#include <memory>
#include <string>

#include "devtools/check/StageFacts.h"

namespace devtools {

class BubbleFit {
 public:
  BubbleFit();
  ~BubbleFit();
  BubbleFit(const BubbleFit&) = delete;
  BubbleFit& operator=(const BubbleFit&) = delete;

  // Empty when the text fits; otherwise how it overflows. No font, no verdict.
  std::string Problem(const std::string& text, const BubbleText& bubble, const std::string& playerName,
                      const std::string& language);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace devtools
