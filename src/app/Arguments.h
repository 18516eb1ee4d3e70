#pragma once
// Command-line words after the command name: "--name value" options,
// "--flag" switches and plain words, in order. Every command declares which
// options take a value, so a missing value or an unknown option is reported
// instead of being taken for a word.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

class Arguments {
 public:
  // valued: options that take a value ("--content"); flags: switches ("--int").
  // On failure Error() says why.
  bool Parse(const std::vector<std::string>& words, const std::set<std::string>& valued,
             const std::set<std::string>& flags);

  const std::string& Error() const { return error_; }
  std::optional<std::string> Value(const std::string& option) const;
  bool Has(const std::string& option) const;
  const std::vector<std::string>& Words() const { return words_; }

 private:
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
  std::vector<std::string> words_;
  std::string error_;
};

}  // namespace app
