#pragma once
// Timed sequences: routines that run over several frames with waits, written
// as C++20 coroutines.
//
//   Sequence DelayStart(Hub& hub) { co_await Wait(2.0f); hub.Start(); }
//   StartSequence(DelayStart(hub));
//
// The body runs at once up to its first wait. The owning component's world
// resumes it after the frame's updates once the wait is over; it is dropped
// when the component's object is deactivated or destroyed.

#include <coroutine>
#include <exception>
#include <utility>

namespace Platform {

class Sequence {
 public:
  struct promise_type {
    float waitSeconds = 0.0f;  // [s] the wait the body is suspended on; 0: the next frame
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : _handle(handle) {}
  Sequence(Sequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool Done() const { return !_handle || _handle.done(); }
  Handle handle() const { return _handle; }

 private:
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// Suspends the sequence for seconds of game time (at least until the next frame).
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept {
    handle.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Suspends the sequence until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept {
    handle.promise().waitSeconds = 0.0f;
  }
  void await_resume() const noexcept {}
};

}  // namespace Platform
