#pragma once
// Reads the book file ("XML/StoryBook"): chapters with their scenes,
// promotion entries and the actor table. Saved chapter states replace the
// file's, playable chapters are counted and final scenes marked.

#include <string>

#include "story/ReadContext.h"

namespace game {

class StoryBook;

// Reads into book, which should be new and empty. A file that breaks its
// format is logged once (file and line); the chapters read before the
// failing one stay, the failing chapter and the actors do not.
void ReadBook(const ReadContext& context, StoryBook& book);
// The same for the book file's text, already loaded.
void ReadBookText(const ReadContext& context, std::string text, StoryBook& book);

}  // namespace game
