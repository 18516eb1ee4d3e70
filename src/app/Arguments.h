#pragma once
// Command-line words after the command name: "--name value" options,
// "--flag" switches and plain words, in order. The command's table says
// which options take a value, so a missing value or an unknown option is
// reported instead of being taken for a word.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/CommandSyntax.h"

namespace app {

class Arguments {
 public:
  // On failure Error() says why. "--help" anywhere makes the parse succeed
  // with HelpAsked(), whatever else the words hold.
  bool Parse(const std::vector<std::string>& words, const CommandSyntax& command);

  const std::string& Error() const { return error_; }
  bool HelpAsked() const { return helpAsked_; }
  std::optional<std::string> Value(const std::string& option) const;
  // Every value of a repeatable option, in the order given.
  std::vector<std::string> Values(const std::string& option) const;
  bool Has(const std::string& option) const;
  const std::vector<std::string>& Words() const { return words_; }

 private:
  bool ParseWords(const std::vector<std::string>& words, const CommandSyntax& command);

  std::map<std::string, std::string> values_;
  std::map<std::string, std::vector<std::string>> repeated_;
  std::set<std::string> flags_;
  std::vector<std::string> words_;
  std::string error_;
  bool helpAsked_ = false;
};

}  // namespace app
