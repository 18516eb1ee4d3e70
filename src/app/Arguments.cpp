#include "app/Arguments.h"

namespace app {

bool Arguments::Parse(const std::vector<std::string>& words, const std::set<std::string>& valued,
                      const std::set<std::string>& flags) {
  values_.clear();
  flags_.clear();
  words_.clear();
  error_.clear();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.rfind("--", 0) != 0 || word == "--") {
      words_.push_back(word);
      continue;
    }
    if (valued.count(word)) {
      if (i + 1 >= words.size()) {
        error_ = "option " + word + " needs a value";
        return false;
      }
      if (values_.count(word)) {
        error_ = "option " + word + " given twice";
        return false;
      }
      values_[word] = words[++i];
    } else if (flags.count(word)) {
      flags_.insert(word);
    } else {
      error_ = "unknown option " + word;
      return false;
    }
  }
  return true;
}

std::optional<std::string> Arguments::Value(const std::string& option) const {
  const auto it = values_.find(option);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool Arguments::Has(const std::string& option) const { return flags_.count(option) > 0; }

}  // namespace app
