#pragma once
// Runs the delayed actions (see Task.h). One scheduler per engine.

#include "engine/core/Task.h"

#include <memory>
#include <vector>

namespace engine {

class Component;
class Time;

struct ActionState {
    Task root;                     // owns the outermost coroutine frame
    std::coroutine_handle<> leaf;  // the frame that is suspended and resumes next
    const Component* owner = nullptr;
    Scheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0.0;              // for time waits: the clock value to reach
    bool (*check)(void*) = nullptr;  // for condition waits
    void* context = nullptr;
    std::int64_t frameIssued = 0;  // frame in which the current wait began
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    bool live = false;
    bool running = false;
    bool cancelled = false;
    bool failed = false;
};

class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts `task` for `owner` and runs it up to its first wait.
    ActionId start(const Component* owner, Task task);
    /// Ends an action; its frame is destroyed (at once, or when it next suspends if it is running).
    void stop(ActionId id);
    void stopAllOwnedBy(const Component* owner);
    void stopAll();
    bool isRunning(ActionId id) const;

    /// Resumes the actions whose time, next-frame or condition wait is over.
    void resumeFrameWaits();
    /// Resumes the actions waiting for the end of this frame.
    void resumeEndOfFrameWaits();

    /// Makes room for `actions` running at once and fills the coroutine frame pool, so that starting
    /// actions in play touches the heap only beyond that.
    void reserve(std::size_t actions);

    std::size_t activeCount() const { return activeCount_; }
    const Time& time() const { return time_; }

private:
    friend void detail::beginWait(ActionState*, std::coroutine_handle<>, WaitKind, double);
    friend void detail::beginConditionWait(ActionState*, std::coroutine_handle<>, bool (*)(void*), void*);

    ActionState& allocate();
    void resume(ActionState& state);
    void finish(ActionState& state);
    bool due(const ActionState& state) const;
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<ActionState>> slots_;  // index = slot - 1
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_;  // live slots in start order; 0 = removed
    std::size_t activeCount_ = 0;
    std::int64_t endOfFramePass_ = 0;  // counts end-of-frame phases
    bool iterating_ = false;
};

}  // namespace engine
