#pragma once
// Delayed actions: C++20 coroutines owned by a behaviour.
//
//   engine::Task GUIManager::delayShowEnd() {
//       co_await engine::waitRealSeconds(5.0f);   // also runs while the game is frozen
//       showEndScreen();
//   }
//   ...  startAction(delayShowEnd());
//
// A started action runs at once up to its first wait. Waits are checked once per frame, in the
// frame phase after the updates; end-of-frame waits resume after rendering. A wait is first checked
// in the frame after it began, except a real-time wait of 0 or less, which does not suspend at all.
// An action ends when its object is destroyed or deactivated, or its scene unloads; its frame is
// destroyed then (locals are destructed). One action may `co_await` another Task: the inner one
// runs as part of the outer and ends with it. Coroutine frames come from a pool.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Scheduler;
struct ActionState;

namespace detail {
bool actionFailed(const ActionState* state) noexcept;
}

class Task {
public:
    struct promise_type {
        ActionState* state = nullptr;          // the scheduled action this frame runs for
        std::coroutine_handle<> continuation;  // the outer task awaiting this one, if any

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto next = h.promise().continuation;
                    // A failed inner task ends the whole action instead of going on outside it.
                    if (!next || detail::actionFailed(h.promise().state)) return std::noop_coroutine();
                    return next;
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a task runs it inside the awaiting action.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> outer) noexcept {
        handle_.promise().state = outer.promise().state;
        handle_.promise().continuation = outer;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    friend class Scheduler;
    void destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

/// What a suspended action waits for.
enum class WaitKind : std::uint8_t { None, RealTime, GameTime, NextFrame, EndOfFrame, Condition };

/// Identifies a started action, so its owner can stop it. Reads as finished once it has ended.
struct ActionId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool operator==(const ActionId&) const = default;
};

namespace detail {
// Records the wait of the action that `leaf` belongs to.
void beginWait(ActionState* state, std::coroutine_handle<> leaf, WaitKind kind, double seconds);
void beginConditionWait(ActionState* state, std::coroutine_handle<> leaf, bool (*check)(void*),
                        void* context);
}  // namespace detail

struct TimeWait {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return kind == WaitKind::RealTime && seconds <= 0.0; }
    void await_suspend(Task::Handle h) const { detail::beginWait(h.promise().state, h, kind, seconds); }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time (unaffected by the time scale). 0 or less does not suspend.
inline TimeWait waitRealSeconds(double seconds) { return {WaitKind::RealTime, seconds}; }
/// Waits `seconds` of game time: stretches with the time scale and stands still at time scale 0.
inline TimeWait waitGameSeconds(double seconds) { return {WaitKind::GameTime, seconds}; }
/// Resumes in the next frame.
inline TimeWait waitNextFrame() { return {WaitKind::NextFrame, 0.0}; }
/// Resumes after this frame has been rendered.
inline TimeWait waitEndOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }

/// Waits until `predicate()` is true; it is checked once per frame, from the next frame on.
template <class Predicate>
struct ConditionWait {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) {
        detail::beginConditionWait(
            h.promise().state, h,
            [](void* self) { return static_cast<bool>(static_cast<ConditionWait*>(self)->predicate()); },
            this);
    }
    void await_resume() const noexcept {}
};

template <class Predicate>
ConditionWait<Predicate> waitUntil(Predicate predicate) {
    return {std::move(predicate)};
}

}  // namespace engine
