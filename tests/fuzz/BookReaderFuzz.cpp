// The book file as the main menu reads it: any bytes as "XML/StoryBook",
// then the saved progress restored into the book.

#include <cstddef>
#include <cstdint>

#include "FuzzContent.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::FuzzContent content("XML/StoryBook.xml");
  content.Write(data, size);
  game::GlobalVariables::SetStoryBook();
  // What the start scene asks of the book next.
  game::StoryBook& book = *game::GlobalVariables::storyBook;
  book.GetCurrentNumOfChapter();
  book.GetCurrentScene();
  return 0;
}
