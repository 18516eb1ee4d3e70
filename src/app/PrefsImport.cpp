#include "app/PrefsImport.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace app {

namespace {

using json = nlohmann::json;

// "[json.exception.parse_error.101] parse error at ..." without the bracket.
std::string WithoutExceptionId(const std::string& what) {
  const auto end = what.find("] ");
  return what.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? what.substr(end + 2) : what;
}

// Reads the events of the parser straight into entries. The parsed document
// would not do: it turns an integer too long for 64 bits into a float
// without a trace, while the text of the number still shows it.
class ImportReader final : public nlohmann::json_sax<json> {
 public:
  bool null() override { return Refuse("null"); }
  bool boolean(bool) override { return Refuse("boolean"); }
  bool binary(binary_t&) override { return Refuse("binary"); }

  bool number_integer(number_integer_t value) override {
    if (!InObject()) return false;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
      return Fail(KeyName() + std::to_string(value) + " does not fit a 32-bit integer");
    return Add(static_cast<std::int32_t>(value));
  }

  bool number_unsigned(number_unsigned_t value) override {
    if (!InObject()) return false;
    if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max()))
      return Fail(KeyName() + std::to_string(value) + " does not fit a 32-bit integer");
    return Add(static_cast<std::int32_t>(value));
  }

  bool number_float(number_float_t value, const string_t& text) override {
    if (!InObject()) return false;
    if (text.find_first_of(".eE") == string_t::npos) return Fail(KeyName() + text + " does not fit a 32-bit integer");
    if (!std::isfinite(value) || std::fabs(value) >= kBeyondFloat)
      return Fail(KeyName() + text + " does not fit a float");
    return Add(static_cast<float>(value));
  }

  // The shortest text of the largest float (3.4028235e38, as "prefs list"
  // prints it) lies above it; every double below this rounds to a finite
  // float, so the limit is halfway between the largest float and 2^128.
  static constexpr double kBeyondFloat = 0x1.ffffffp127;

  bool string(string_t& value) override {
    if (!InObject()) return false;
    return Add(std::move(value));
  }

  bool start_object(std::size_t) override {
    if (depth_ == 0) {
      depth_ = 1;
      return true;
    }
    return Refuse("object");
  }

  bool key(string_t& name) override {
    if (!keys_.insert(name).second) return Fail("key \"" + name + "\" is given twice");
    key_ = std::move(name);
    return true;
  }

  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return depth_ == 0 ? Fail(kNotAnObject) : Refuse("array"); }
  bool end_array() override { return true; }

  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) override {
    // The parser's own check for a number it cannot hold (1e400).
    constexpr int kNumberOverflow = 406;
    if (error.id == kNumberOverflow && depth_ == 1) return Fail(KeyName() + token + " does not fit a float");
    return Fail("not JSON: " + WithoutExceptionId(error.what()));
  }

  PrefsImport Result() && {
    if (!error_.empty()) return {{}, std::move(error_)};
    if (depth_ == 0) return {{}, kNotAnObject};
    return {std::move(entries_), {}};
  }

 private:
  static constexpr const char* kNotAnObject = "the file must hold one JSON object of keys and values";

  bool InObject() { return depth_ == 1 ? true : Fail(kNotAnObject); }

  std::string KeyName() const { return "key \"" + key_ + "\": "; }

  bool Refuse(const std::string& kind) {
    if (depth_ == 0) return Fail(kNotAnObject);
    return Fail(KeyName() + kind + " values cannot be stored (numbers and strings only)");
  }

  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  bool Add(engine::PreferenceValue value) {
    entries_.push_back({key_, std::move(value)});
    return true;
  }

  int depth_ = 0;  // 1 inside the one object
  std::string key_;
  std::set<std::string> keys_;
  std::vector<engine::PreferenceEntry> entries_;
  std::string error_;
};

}  // namespace

PrefsImport ParsePrefsImport(std::string_view text) {
  ImportReader reader;
  try {
    json::sax_parse(text, &reader);
  } catch (const json::exception& error) {
    return {{}, "not JSON: " + WithoutExceptionId(error.what())};
  }
  return std::move(reader).Result();
}

}  // namespace app
