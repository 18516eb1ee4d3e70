#pragma once
// Resumable routines written as C++20 coroutines:
//
//   engine::Routine Typewriter(std::string text) {   // take arguments by value
//     for (...) { ...; co_await engine::WaitSeconds{0.03F}; }
//   }
//   StartRoutine("ShowText", Typewriter(text));
//
// The scene tree steps them: a started routine runs at once up to its first
// wait, then resumes once its wait is over, never in the frame it waited in.
// Parameters are copied into the routine, so pass values, not references.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Resume once this much game time (scaled) has passed, at the earliest next frame.
struct WaitSeconds {
  float seconds = 0;
};
// Resume in the next frame.
struct NextFrame {};
// Resume at the end of this frame, after every component's end-of-frame step.
struct EndOfFrame {};
// Resume in the first later frame in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
};

enum class WaitKind { Frame, Seconds, EndOfFrame, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::Frame;
    float seconds = 0;
    std::function<bool()> condition;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitSeconds w) {
      wait = WaitKind::Seconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait = WaitKind::Frame;
      return {};
    }
    std::suspend_always await_transform(EndOfFrame) {
      wait = WaitKind::EndOfFrame;
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      wait = WaitKind::Until;
      condition = std::move(w.condition);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

}  // namespace engine
