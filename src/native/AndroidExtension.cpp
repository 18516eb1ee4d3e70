/*
 * Packs a method name and at most one argument into a HostCall for whichever host is installed at
 * that moment, and returns the host's answer unchanged; logging a failure is left to the caller.
 */
#include "native/AndroidExtension.h"

#include "native/MoxalineCMS.h"

namespace game {

bool AndroidExtension::CallMethod(const std::string& methodName) {
  return MoxalineCMS::Host().CallMethod({methodName, {}});
}

bool AndroidExtension::CallMethod(const std::string& methodName, const std::string& text) {
  return MoxalineCMS::Host().CallMethod({methodName, {HostArgument(text)}});
}

bool AndroidExtension::CallMethod(const std::string& methodName, int value) {
  return MoxalineCMS::Host().CallMethod({methodName, {HostArgument::Integer(value)}});
}

bool AndroidExtension::CallMethod(const std::string& methodName, const HostArgument& argument) {
  return MoxalineCMS::Host().CallMethod({methodName, {argument}});
}

}  // namespace game
