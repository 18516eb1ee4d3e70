#pragma once
// Texts as the renderer must get them. The renderer draws code points left
// to right and joins nothing, so every right-to-left text is shaped before
// it reaches a Text component: the language file's texts when they are read
// (LanguageManager), and here the texts kept unshaped by rule (positions 25
// to 29), the texts the code holds itself, and texts the code puts together.

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// In a right-to-left language: shaped (display order, joined forms);
// otherwise as given. For logical texts only: shaping a shaped text again
// would reverse it.
std::string ShapeForDisplay(std::string_view logicalText);

// Parts already in display form (shaped words, numbers) joined by single
// spaces in reading order: left to right, or right to left in a
// right-to-left language, so "Chapter" and 3 read as the word, then the number.
std::string JoinForDisplay(std::initializer_list<std::string_view> parts);

// "Waiting for the connection…" in the language of the suffix (logical
// order; English for an unknown suffix). A text the language files do not
// hold: their sixty positions are fixed.
std::string_view WaitingForConnectionText(std::string_view suffix);

}  // namespace game
