#pragma once
// The native host on the desktop: there are no ads or analytics to reach, so
// every call is written to the log ("HOST: method(args)") and kept, in
// order, for tests and tools to read.

#include <vector>

#include "native/NativeHost.h"

namespace game {

class DesktopHost final : public NativeHost {
 public:
  bool CallMethod(const HostCall& call) override;
  const std::vector<HostCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<HostCall> calls_;
};

}  // namespace game
