/*
 * Steps coroutines and fires timed callbacks against a clock that is read here but not advanced,
 * so the caller must move time on before asking for due work. A routine runs to its first wait
 * inside StartRoutine; later ResumeRoutines picks those whose wait is over and passes each to
 * StepRoutine, which resumes the handle and decides whether the slot stays. Delayed calls sit in
 * their own map until RunDueCalls takes them out. QuietFrames predicts both with the same time
 * comparison the real walks use, so a prediction and a run agree.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {
// Waits are compared with a little slack so that a fixed step adding up to
// the wait (0.1 + 0.1 + ...) is not one frame late through rounding.
constexpr double kTimeSlack = 1e-4;

// True slightly before the due time: with due 0.3, a clock at 0.29995 counts as reached, while
// 0.2998 does not.
bool Reached(double now, double due) { return now + kTimeSlack >= due; }
}  // namespace

// Owns the coroutine: erasing the slot destroys its frame and locals. That is only allowed while
// the coroutine is suspended, which is why running is tracked.
struct Scheduler::RoutineSlot {
  RoutineId id = 0;
  ComponentId owner = 0;
  std::string name;
  Routine::Handle handle;
  // Meaningful only while the routine waits for seconds; other waits leave an old value here.
  double resumeAt = 0;
  std::uint64_t waitFrame = 0;  // frame in which the current wait began
  bool running = false;
  // A stop that arrived while the routine was running; StepRoutine erases the slot after the
  // coroutine has suspended.
  bool aborted = false;
  ~RoutineSlot() {
    if (handle) handle.destroy();
  }
};

struct Scheduler::DelayedCall {
  ComponentId owner = 0;
  std::string name;
  double due = 0;
  std::function<void()> fn;
};

Scheduler::Scheduler(Log& log, const GameTime& time, IdSource& ids, OwnerLives ownerLives)
    : log_(log), time_(time), ids_(ids), ownerLives_(std::move(ownerLives)) {}

// Defined here because RoutineSlot is an incomplete type in the header.
Scheduler::~Scheduler() = default;

// Ignores the running flag, so it must be called from outside a routine's step.
void Scheduler::Clear() {
  routines_.clear();
  calls_.clear();
}

// ---------------------------------------------------------------- routines

RoutineId Scheduler::StartRoutine(ComponentId owner, std::string name, Routine routine) {
  if (!routine) return 0;
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = ids_.Next();
  slot->owner = owner;
  slot->name = std::move(name);
  slot->handle = routine.Release();
  // The reference outlives the move below because the map stores a pointer to the slot. The id is
  // copied since the first step may already erase the slot.
  RoutineSlot& raw = *slot;
  const RoutineId id = raw.id;
  routines_.emplace(id, std::move(slot));
  StepRoutine(raw);  // runs to the first wait now
  return id;
}

void Scheduler::StepRoutine(RoutineSlot& slot) {
  // Copied before resuming, as the slot reference may dangle afterwards.
  const RoutineId id = slot.id;
  slot.running = true;
  slot.handle.resume();
  // The routine may have started or stopped routines (itself included); the map may have changed.
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  RoutineSlot& s = *it->second;
  s.running = false;
  auto& promise = s.handle.promise();
  // A routine's exception ends that routine alone: it is logged and the slot dropped, and the walk
  // over the others goes on.
  if (promise.error) {
    std::string what = "unknown error";
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    log_.Error("SCENE: routine \"" + s.name + "\" failed: " + what);
    s.aborted = true;
  }
  if (s.aborted || s.handle.done()) {
    routines_.erase(it);
    return;
  }
  // Stamping the frame keeps the routine from resuming twice in one frame: a wait begun in frame
  // 10 is over in frame 11 at the earliest, even for zero seconds.
  s.waitFrame = time_.frameCount;
  if (promise.wait == WaitKind::Seconds) s.resumeAt = time_.time + promise.seconds;
}

void Scheduler::ResumeRoutines(bool endOfFrame) {
  std::vector<RoutineId> ids;
  ids.reserve(routines_.size());
  for (const auto& [id, slot] : routines_) ids.push_back(id);
  for (RoutineId id : ids) {
    auto it = routines_.find(id);
    if (it == routines_.end()) continue;
    RoutineSlot& slot = *it->second;
    // A routine that is still executing further up the call stack must not be resumed again.
    if (slot.aborted || slot.running) continue;
    const auto& promise = slot.handle.promise();
    const bool waitsForEnd = promise.wait == WaitKind::EndOfFrame;
    if (waitsForEnd != endOfFrame) continue;
    const bool laterFrame = time_.frameCount > slot.waitFrame;
    bool ready = false;
    switch (promise.wait) {
      case WaitKind::Frame: ready = laterFrame; break;
      case WaitKind::Seconds: ready = laterFrame && Reached(time_.time, slot.resumeAt); break;
      // Needs no later frame, so a wait begun during this frame ends with it. Waiting for the end
      // again inside this walk holds until the next one, as each id is visited once.
      case WaitKind::EndOfFrame: ready = true; break;
      case WaitKind::Until: ready = laterFrame && (!promise.condition || promise.condition()); break;
    }
    if (!ready) continue;
    // Checked only when the wait is over, so a slot whose owner has gone may stay in the map until
    // then.
    if (!ownerLives_(slot.owner)) {
      routines_.erase(it);
      continue;
    }
    StepRoutine(slot);
  }
}

void Scheduler::StopRoutines(ComponentId owner, std::string_view name, bool all) {
  for (auto it = routines_.begin(); it != routines_.end();) {
    RoutineSlot& slot = *it->second;
    if (slot.owner == owner && (all || slot.name == name)) {
      if (slot.running) {
        // Stopping itself from inside: the frame is destroyed once the routine suspends.
        slot.aborted = true;
        ++it;
      } else {
        it = routines_.erase(it);
      }
    } else {
      ++it;
    }
  }
}

void Scheduler::StopRoutine(RoutineId id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  if (it->second->running)
    it->second->aborted = true;
  else
    routines_.erase(it);
}

// A routine stopped from inside counts as not running, although its slot still exists until it
// suspends.
bool Scheduler::IsRoutineRunning(ComponentId owner, std::string_view name) const {
  for (const auto& [id, slot] : routines_)
    if (slot->owner == owner && slot->name == name && !slot->aborted) return true;
  return false;
}

// ---------------------------------------------------------------- delayed calls

CallId Scheduler::AddCall(ComponentId owner, float seconds, std::function<void()> fn, std::string name) {
  const CallId id = ids_.Next();
  // A negative delay is treated as zero, which makes the call due at the next RunDueCalls.
  calls_.emplace(id, DelayedCall{owner, std::move(name), time_.time + std::max(0.0F, seconds), std::move(fn)});
  return id;
}

void Scheduler::CancelCalls(ComponentId owner, std::string_view name, bool all) {
  std::erase_if(calls_, [&](const auto& entry) {
    return entry.second.owner == owner && (all || entry.second.name == name);
  });
}

void Scheduler::CancelCall(CallId id) { calls_.erase(id); }

bool Scheduler::IsCallPending(ComponentId owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const auto& e) { return e.second.owner == owner && e.second.name == name; });
}

void Scheduler::RunDueCalls() {
  // Calls made while these run wait for the next frame.
  std::vector<std::pair<double, CallId>> due;
  for (const auto& [id, call] : calls_)
    if (Reached(time_.time, call.due)) due.emplace_back(call.due, id);
  // Pairs sort by due time first and by id when the times are equal.
  std::sort(due.begin(), due.end());
  for (const auto& [when, id] : due) {
    auto it = calls_.find(id);
    // An earlier call in this walk may have cancelled this one.
    if (it == calls_.end()) continue;
    // Taken out of the map before it runs, so the function can add or cancel calls freely and no
    // longer finds itself pending.
    DelayedCall call = std::move(it->second);
    calls_.erase(it);
    // Owner 0 marks a call that belongs to no component and runs without the check.
    if (call.owner && !ownerLives_(call.owner)) continue;
    call.fn();
  }
}

// ---------------------------------------------------------------- looking ahead

int Scheduler::QuietFrames(float deltaSeconds, int limit) const {
  double earliest = std::numeric_limits<double>::infinity();
  for (const auto& [id, slot] : routines_) {
    if (slot->aborted) continue;
    if (slot->handle.promise().wait != WaitKind::Seconds) return 0;
    earliest = std::min(earliest, slot->resumeAt);
  }
  for (const auto& [id, call] : calls_) earliest = std::min(earliest, call.due);
  if (earliest == std::numeric_limits<double>::infinity()) return limit;
  // Stepped as the frames will step it: the frame in which the sum reaches the time is due.
  GameTime clock = time_;
  // If each step adds 0.1 from time 0 and the earliest work is at 0.3, the third step reaches it
  // and the result is 2 quiet frames. Work already overdue gives 0.
  for (int frame = 0; frame < limit; ++frame) {
    StepClock(clock, deltaSeconds);
    if (Reached(clock.time, earliest)) return frame;
  }
  return limit;
}

}  // namespace engine
