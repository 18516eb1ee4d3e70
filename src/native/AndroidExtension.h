#pragma once
// The generic call helpers: a method of the current activity by name, with
// no argument or one (a text, an int passed as an Integer, or any argument).
// True when the call reached the host; the caller decides what a false means.

#include <string>

#include "native/NativeHost.h"

namespace game {

class AndroidExtension {
 public:
  AndroidExtension() = delete;
  static bool CallMethod(const std::string& methodName);
  static bool CallMethod(const std::string& methodName, const std::string& text);
  static bool CallMethod(const std::string& methodName, const char* text) {
    return CallMethod(methodName, std::string(text));
  }
  static bool CallMethod(const std::string& methodName, int value);
  static bool CallMethod(const std::string& methodName, const HostArgument& argument);
};

}  // namespace game
