#pragma once
// Routines and delayed calls of one scene tree. Both are held by the
// identity of the component that owns them: work whose owner has gone or is
// going is dropped quietly when it would run, never touched.
//
// Sections: routines · delayed calls · looking ahead.
//
// Lists are walked over snapshots of identities: a routine may start or stop
// routines (itself included) and a call may add or cancel calls; what is
// added while a list is walked waits for the next walk.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/GameTime.h"
#include "engine/scene/Ids.h"
#include "engine/scene/Routine.h"

namespace engine {

class Log;

class Scheduler {
 public:
  // Whether the component of that identity lives and is not being destroyed.
  using OwnerLives = std::function<bool(ComponentId)>;

  Scheduler(Log& log, const GameTime& time, IdSource& ids, OwnerLives ownerLives);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // --- routines ---
  // Runs the routine at once up to its first wait. 0 for an empty routine.
  RoutineId StartRoutine(ComponentId owner, std::string name, Routine routine);
  // Stops the owner's routines of that name, or all of them.
  void StopRoutines(ComponentId owner, std::string_view name, bool all);
  void StopRoutine(RoutineId id);
  bool IsRoutineRunning(ComponentId owner, std::string_view name) const;
  // Resumes the routines whose wait is over: those waiting for a later frame,
  // a time or a condition, or (endOfFrame) those waiting for the end of this one.
  void ResumeRoutines(bool endOfFrame);

  // --- delayed calls ---
  CallId AddCall(ComponentId owner, float seconds, std::function<void()> fn, std::string name);
  void CancelCalls(ComponentId owner, std::string_view name, bool all);
  void CancelCall(CallId id);
  bool IsCallPending(ComponentId owner, std::string_view name) const;
  // Runs the due calls in order of their due time, then of their making.
  void RunDueCalls();

  // --- looking ahead (skipping idle frames) ---
  // How many of the next frames of deltaSeconds pass with no routine resuming
  // and no call falling due, at most limit. A routine waiting for the next
  // frame, the end of a frame or a condition counts as due in the next frame:
  // a condition may read anything.
  int QuietFrames(float deltaSeconds, int limit) const;

  // Drops everything without running it (the tree is going).
  void Clear();

 private:
  struct RoutineSlot;
  struct DelayedCall;

  void StepRoutine(RoutineSlot& slot);

  Log& log_;
  const GameTime& time_;
  IdSource& ids_;
  OwnerLives ownerLives_;
  std::map<RoutineId, std::unique_ptr<RoutineSlot>> routines_;
  std::map<CallId, DelayedCall> calls_;
};

}  // namespace engine
