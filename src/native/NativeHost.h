#pragma once
// The seam to the native host that provides ads and analytics on the phone:
// the game calls a host method by name with text arguments. On the desktop a
// stand-in records each call (DesktopHost).

#include <string>
#include <vector>

namespace game {

struct HostCall {
  std::string method;
  std::vector<std::string> arguments;
  friend bool operator==(const HostCall&, const HostCall&) = default;
};

class NativeHost {
 public:
  virtual ~NativeHost() = default;
  // False when the host could not be reached.
  virtual bool CallMethod(const HostCall& call) = 0;
};

}  // namespace game
