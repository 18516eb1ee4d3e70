/*
 * Reads a host argument back as a number and writes a whole call as one line, with quotes around
 * text arguments only.
 */
#include "native/NativeHost.h"

#include "platform/text/Numbers.h"

namespace game {

std::int32_t HostArgument::AsInteger() const {
  // The kind decides, not the characters: a Text "7" gives 0.
  if (kind != Kind::Integer) return 0;
  return platform::ParseInt32(text).value_or(0);
}

std::string DescribeHostCall(const HostCall& call) {
  std::string text = call.method + "(";
  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    const HostArgument& argument = call.arguments[i];
    if (i) text += ", ";
    text += argument.kind == HostArgument::Kind::Text ? "\"" + argument.text + "\"" : argument.text;
  }
  return text + ")";
}

}  // namespace game
