#include "engine/script/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

#include "engine/scene/SceneTree.h"

namespace engine::script {

std::optional<std::vector<std::string>> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word.push_back(line[i++]);
        } else if (c == '\\' && i < line.size() && line[i] == 'n') {
          // Texts that wrap hold line breaks; a script line cannot.
          word.push_back('\n');
          ++i;
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word.push_back(c);
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word.push_back(line[i++]);
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string PreferenceText(const std::variant<std::int32_t, float, std::string>& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(*f);
  }
  return std::get<std::string>(value);
}

void Context::RunFrames(int count) {
  while (count > 0) count -= RunFramesToNextChange(count);
}

int Context::RunFramesToNextChange(int most) {
  if (most <= 0) return 0;
  const int idle = skipIdleFrames ? tree.IdleFrames(step, most) : 0;
  tree.SkipIdleFrames(step, idle);
  if (idle == most) return idle;
  if (frame)
    frame();
  else
    tree.Frame(step);
  return idle + 1;
}

void Context::Fail(const Line& line, const std::string& message) {
  out << "FAIL line " << line.number << ": " << line.source << ": " << message << '\n';
  ++failures;
}

void ScriptDriver::AddLine(LineRule rule) {
  const std::string key = rule.key;
  lines_[key] = std::move(rule);
}

std::vector<std::string> ScriptDriver::Usage() const {
  std::vector<std::string> usage;
  for (const auto& [key, rule] : lines_) usage.push_back(rule.usage);
  return usage;
}

std::optional<std::vector<Line>> ScriptDriver::Parse(const std::string& text, std::ostream& err) const {
  std::vector<Line> lines;
  bool ok = true;
  std::istringstream in(text);
  std::string source;
  int number = 0;
  while (std::getline(in, source)) {
    ++number;
    if (!source.empty() && source.back() == '\r') source.pop_back();
    const auto first = source.find_first_not_of(" \t");
    if (first == std::string::npos || source[first] == '#') continue;
    auto words = SplitWords(source);
    if (!words) {
      err << "script:" << number << ": a quoted text is not closed: " << source << '\n';
      ok = false;
      continue;
    }
    Line line;
    line.number = number;
    line.source = source.substr(first);
    const LineRule* rule = nullptr;
    std::size_t used = 0;
    if (words->size() >= 2) {
      auto it = lines_.find((*words)[0] + " " + (*words)[1]);
      if (it != lines_.end()) {
        rule = &it->second;
        used = 2;
      }
    }
    if (!rule) {
      auto it = lines_.find((*words)[0]);
      if (it != lines_.end()) {
        rule = &it->second;
        used = 1;
      }
    }
    if (!rule) {
      err << "script:" << number << ": unknown line \"" << line.source << "\"\n";
      ok = false;
      continue;
    }
    line.key = rule->key;
    line.words.assign(words->begin() + static_cast<std::ptrdiff_t>(used), words->end());
    const int count = static_cast<int>(line.words.size());
    if (count < rule->minWords || count > rule->maxWords) {
      err << "script:" << number << ": expected \"" << rule->usage << "\", got \"" << line.source << "\"\n";
      ok = false;
      continue;
    }
    if (rule->check) {
      if (auto problem = rule->check(line)) {
        err << "script:" << number << ": " << *problem << ": " << line.source << '\n';
        ok = false;
        continue;
      }
    }
    lines.push_back(std::move(line));
  }
  if (!ok) return std::nullopt;
  return lines;
}

int ScriptDriver::Run(const std::vector<Line>& lines, Context& context) const {
  const int before = context.failures;
  for (const Line& line : lines) {
    auto it = lines_.find(line.key);
    if (it == lines_.end()) continue;
    it->second.run(context, line);
  }
  return context.failures - before;
}

}  // namespace engine::script
