/*
 * Sorts command-line words into single values, repeated values, flags and plain words, guided by
 * the command's option table. Parse clears the results of an earlier call and hands the words to
 * ParseWords, which stops at the first error; the accessors then read the containers.
 */
#include "app/Arguments.h"

#include <algorithm>

namespace app {

namespace {

// The pointer leads into command.options and is valid only as long as that table.
const OptionSyntax* FindOption(const CommandSyntax& command, const std::string& name) {
  const auto found = std::find_if(command.options.begin(), command.options.end(),
                                  [&](const OptionSyntax& option) { return option.name == name; });
  return found == command.options.end() ? nullptr : &*found;
}

}  // namespace

bool Arguments::Parse(const std::vector<std::string>& words, const CommandSyntax& command) {
  values_.clear();
  repeated_.clear();
  flags_.clear();
  words_.clear();
  error_.clear();
  helpAsked_ = std::find(words.begin(), words.end(), "--help") != words.end();
  const bool parsed = ParseWords(words, command);
  // Help outranks errors, but the words after an error stay unread, so the stored values may be
  // incomplete.
  if (helpAsked_) error_.clear();
  return parsed || helpAsked_;
}

bool Arguments::ParseWords(const std::vector<std::string>& words, const CommandSyntax& command) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--help") continue;
    // A lone "--" and single-dash words such as "-x" count as plain words.
    if (word.rfind("--", 0) != 0 || word == "--") {
      words_.push_back(word);
      continue;
    }
    const OptionSyntax* option = FindOption(command, word);
    if (!option) {
      error_ = "unknown option " + word;
      return false;
    }
    if (option->value.empty()) {
      flags_.insert(word);
      continue;
    }
    // The next word is taken as the value whatever it looks like: "--content --json" stores
    // "--json" and sets no flag.
    if (i + 1 >= words.size()) {
      error_ = "option " + word + " needs a value (" + option->value + ")";
      return false;
    }
    if (option->repeatable) {
      repeated_[word].push_back(words[++i]);
      continue;
    }
    if (values_.count(word)) {
      error_ = "option " + word + " given twice";
      return false;
    }
    values_[word] = words[++i];
  }
  return true;
}

std::optional<std::string> Arguments::Value(const std::string& option) const {
  const auto it = values_.find(option);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Arguments::Values(const std::string& option) const {
  const auto it = repeated_.find(option);
  return it == repeated_.end() ? std::vector<std::string>{} : it->second;
}

bool Arguments::Has(const std::string& option) const { return flags_.count(option) > 0; }

}  // namespace app
