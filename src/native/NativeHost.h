#pragma once
// The seam to the native host that provides ads, analytics, consent and local
// notifications: the game calls a host method by name with text, Integer or
// Boolean arguments, and the host answers with named one-text messages that
// the bridge hands to "MoxalineCMS" between frames (docs/native.md).
//
// Two hosts: the desktop stand-in (DesktopHost) and the Android activity over
// JNI (AndroidHost).

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// One argument of a host call. The activity receives a String, an Integer or
// a Boolean; `text` is the value's text form either way (the text itself,
// the decimal number, "true" or "false"), which is what logs and scripts see.
struct HostArgument {
  enum class Kind { Text, Integer, Boolean };

  HostArgument(std::string value) : text(std::move(value)) {}  // NOLINT: texts are the common case
  HostArgument(const char* value) : text(value) {}            // NOLINT
  static HostArgument Integer(std::int32_t value) { return {Kind::Integer, std::to_string(value)}; }
  static HostArgument Boolean(bool value) { return {Kind::Boolean, value ? "true" : "false"}; }

  std::int32_t AsInteger() const;  // 0 unless an Integer
  bool AsBoolean() const { return kind == Kind::Boolean && text == "true"; }
  // Reads as its text form, so code that only looks at texts stays plain.
  operator const std::string&() const { return text; }  // NOLINT
  friend bool operator==(const HostArgument&, const HostArgument&) = default;

  Kind kind = Kind::Text;
  std::string text;

 private:
  HostArgument(Kind k, std::string t) : kind(k), text(std::move(t)) {}
};

struct HostCall {
  std::string method;
  std::vector<HostArgument> arguments;
  friend bool operator==(const HostCall&, const HostCall&) = default;
};

// "Texts, Integers as numbers": `startAction("Reward")`, `sendNotification("Hi", 10, 7)`.
std::string DescribeHostCall(const HostCall& call);

// A message from the host: the object it is addressed to, the method name and its one text.
struct HostMessage {
  std::string object;
  std::string method;
  std::string text;
  friend bool operator==(const HostMessage&, const HostMessage&) = default;
};

class NativeHost {
 public:
  virtual ~NativeHost() = default;
  // False when the host could not be reached or has no such method.
  virtual bool CallMethod(const HostCall& call) = 0;
  // The messages the host sent since the last time, oldest first.
  virtual std::vector<HostMessage> TakeMessages() { return {}; }
};

}  // namespace game
