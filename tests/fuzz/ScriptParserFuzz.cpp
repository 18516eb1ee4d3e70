// A run script as "storygame run --script" reads it: any bytes, parsed with
// every built-in line and its parse-time checks.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/script/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::script::ScriptDriver driver;
  std::ostringstream errors;
  driver.Parse(std::string(reinterpret_cast<const char*>(data), size), errors);
  return 0;
}
