#pragma once
// Identities of scene objects, components, routines and delayed calls.
// Anything that runs later holds one of these rather than a pointer and
// looks the target up again when it runs; 0 never names anything.

#include <cstdint>

namespace engine {

using ObjectId = std::uint64_t;
using ComponentId = std::uint64_t;
using RoutineId = std::uint64_t;
using CallId = std::uint64_t;
using SubscriptionId = std::uint64_t;

}  // namespace engine

namespace engine {

// Hands out identities in creation order. One per tree, shared by objects,
// components, routines, calls and subscriptions, so that "made earlier" is
// "smaller" across all of them.
class IdSource {
 public:
  std::uint64_t Next() { return ++last_; }

 private:
  std::uint64_t last_ = 0;
};

}  // namespace engine
