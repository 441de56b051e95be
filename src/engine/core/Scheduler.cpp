/*
 * Runs coroutine actions from slots that are reused. start() puts a task into a slot and resumes
 * it; at each wait the coroutine records in its ActionState what it waits for, and the two resume
 * passes walk order_ and continue the actions whose wait is over. Ending an action goes through
 * finish(), which destroys the frame and frees the slot. While iterating_ is set, ended entries in
 * order_ are only zeroed, and compact() removes them once the outermost loop is done.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <array>
#include <exception>
#include <new>

namespace engine {

// ---- Coroutine frame pool ----------------------------------------------------------------------
// Frames are recycled by size class, so starting an action in steady play does not touch the heap.
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

// The link is stored inside the freed frame's own memory, so the lists need no storage of their
// own.
struct FreeFrame {
    FreeFrame* next;
};

// The lists are shared by every scheduler and have no lock, so frames must be created and
// destroyed on one thread.
std::array<FreeFrame*, kClasses>& freeLists() {
    static std::array<FreeFrame*, kClasses> lists{};
    return lists;
}

// Rounds up: a 100-byte frame gives (100 + 63) / 64 = class 2, a block of 128 bytes.
std::size_t sizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule; }

// Fills each size class up to `count` free frames (counting those already free).
void fillFramePool(std::size_t smallCount, std::size_t largeCount) {
    constexpr std::size_t kSmallClasses = 8;  // frames up to 512 bytes: most delayed actions
    for (std::size_t c = 1; c < kClasses; ++c) {
        std::size_t want = c <= kSmallClasses ? smallCount : largeCount;
        std::size_t have = 0;
        for (FreeFrame* f = freeLists()[c]; f; f = f->next)
            ++have;
        for (; have < want; ++have) {
            // Blocks have the full size of their class, because operator new hands them to a frame
            // of any size in it.
            auto* f = static_cast<FreeFrame*>(::operator new(c* kGranule));
            f->next = freeLists()[c];
            freeLists()[c] = f;
        }
    }
}

}  // namespace

void* Task::promise_type::operator new(std::size_t size) {
    std::size_t c = sizeClass(size);
    if (c >= kClasses) return ::operator new(size);
    FreeFrame*& head = freeLists()[c];
    if (head) {
        FreeFrame* f = head;
        head = f->next;
        return f;
    }
    return ::operator new(c* kGranule);
}

// The size is the one the frame was allocated with, so it leads back to the same class and the
// same choice between pool and heap.
void Task::promise_type::operator delete(void* frame, std::size_t size) {
    std::size_t c = sizeClass(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = freeLists()[c];
    freeLists()[c] = f;
}

// Rethrows the current exception to reach its message and then swallows it. The failed flag stops
// the final awaiter from continuing an outer task and makes resume() finish the action.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error("A delayed action failed: {}", e.what());
    } catch (...) {
        log::error("A delayed action failed with an unknown exception");
    }
    if (state) state->failed = true;
}

// ---- Waits -------------------------------------------------------------------------------------

namespace detail {

bool actionFailed(const ActionState* state) noexcept { return state && state->failed; }

// The leaf is the innermost suspended frame, so a later resume goes straight to it and not through
// the outer tasks.
void beginWait(ActionState* state, std::coroutine_handle<> leaf, WaitKind kind, double seconds) {
    if (!state) return;  // a task awaited outside any scheduled action never resumes
    const Time& time = state->scheduler->time();
    state->leaf = leaf;
    state->wait = kind;
    state->frameIssued = time.frameCount();
    switch (kind) {
        case WaitKind::RealTime:
            state->until = time.realTime() + seconds;
            break;
        case WaitKind::GameTime:
            state->until = time.gameTime() + seconds;
            break;
        case WaitKind::EndOfFrame:
            // These waits are stamped with a pass number instead of a frame number. One begun
            // during pass 7 stores 7 and resumes in pass 8; one begun between passes 7 and 8 also
            // stores 7 and resumes in pass 8.
            state->frameIssued = state->scheduler->endOfFramePass_;
            break;
        default:
            state->until = 0.0;
            break;
    }
}

// The context points to the awaiter inside the suspended frame, so it is valid only until that
// frame resumes or is destroyed.
void beginConditionWait(ActionState* state, std::coroutine_handle<> leaf, bool (*check)(void*),
                        void* context) {
    if (!state) return;
    state->leaf = leaf;
    state->wait = WaitKind::Condition;
    state->check = check;
    state->context = context;
    state->frameIssued = state->scheduler->time().frameCount();
}

}  // namespace detail

// ---- Scheduler ---------------------------------------------------------------------------------

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() { stopAll(); }

void Scheduler::reserve(std::size_t actions) {
    if (slots_.size() < actions) {
        freeSlots_.reserve(actions);
        // Handed out lowest slot first: the free list is taken from the back.
        std::vector<std::uint32_t> added;
        added.reserve(actions - slots_.size());
        while (slots_.size() < actions) {
            slots_.push_back(std::make_unique<ActionState>());
            // Slot numbers are the index plus one, which leaves 0 to mean no action in an ActionId
            // and a removed entry in order_.
            slots_.back()->slot = static_cast<std::uint32_t>(slots_.size());
            added.push_back(slots_.back()->slot);
        }
        // With no slots yet, reserve(3) stores 3, 2, 1, so slot 1 is taken first. Inserting at the
        // front keeps slots that were already free ahead of the new ones.
        freeSlots_.insert(freeSlots_.begin(), added.rbegin(), added.rend());
    }
    order_.reserve(actions);
    // For 1024 actions this keeps 128 free frames in each small class and 8 in each larger one.
    fillFramePool(actions / 8, actions / 128);
}

ActionState& Scheduler::allocate() {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // Each state is allocated separately, so references to it stay valid when a running action
        // starts another and slots_ grows.
        slots_.push_back(std::make_unique<ActionState>());
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.back()->slot = slot;
    }
    ActionState& s = *slots_[slot - 1];
    s.live = true;
    s.running = s.cancelled = s.failed = false;
    s.wait = WaitKind::None;
    s.scheduler = this;
    ++activeCount_;
    return s;
}

ActionId Scheduler::start(const Component* owner, Task task) {
    if (!task.valid() || task.done()) return {};
    ActionState& s = allocate();
    s.owner = owner;
    s.root = std::move(task);
    s.root.handle_.promise().state = &s;
    s.leaf = s.root.handle_;
    order_.push_back(s.slot);
    // The id is taken before the action runs. A task without a wait ends inside resume(), which
    // advances the generation, so the caller gets an id that already reads as finished.
    ActionId id{s.slot, s.generation};
    resume(s);
    return id;
}

// Runs the action to its next wait or its end. A stop requested meanwhile only sets cancelled, and
// is carried out here once the coroutine has suspended.
void Scheduler::resume(ActionState& s) {
    s.wait = WaitKind::None;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.cancelled || s.failed || s.root.done()) finish(s);
}

void Scheduler::finish(ActionState& s) {
    if (!s.live) return;
    if (s.running) {  // it stopped itself; finish once it has suspended
        s.cancelled = true;
        return;
    }
    // Marked dead before the frame is destroyed, so a local's destructor that stops this same
    // action finds it already ended.
    s.live = false;
    ++s.generation;
    s.root.destroy();  // destroys nested task frames too (they live in the outer frame)
    s.leaf = {};
    s.owner = nullptr;
    s.check = nullptr;
    s.context = nullptr;
    --activeCount_;
    for (auto& entry : order_) {
        if (entry == s.slot) {
            // Zeroed rather than erased, so loops that walk order_ by index keep their place.
            entry = 0;
            break;
        }
    }
    // The slot is offered again only after the frame is gone and its order_ entry is cleared, so
    // an action started by a local's destructor cannot take it too early.
    freeSlots_.push_back(s.slot);
    if (!iterating_) compact();
}

void Scheduler::stop(ActionId id) {
    if (id.slot == 0 || id.slot > slots_.size()) return;
    ActionState& s = *slots_[id.slot - 1];
    // An old id does not match: if slot 4 was given out at generation 1 and has since ended, its
    // generation is 2 or more.
    if (s.live && s.generation == id.generation) finish(s);
}

void Scheduler::stopAllOwnedBy(const Component* owner) {
    bool outer = !iterating_;
    iterating_ = true;  // keeps order_ from being compacted under the loop
    // The size is read again on each turn, so actions added while frames are being destroyed are
    // covered too.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        std::uint32_t slot = order_[i];
        if (slot != 0 && slots_[slot - 1]->owner == owner) finish(*slots_[slot - 1]);
    }
    if (outer) {
        iterating_ = false;
        compact();
    }
}

// An action that is running now is only marked cancelled; it keeps its entry until resume()
// finishes it.
void Scheduler::stopAll() {
    bool outer = !iterating_;
    iterating_ = true;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        std::uint32_t slot = order_[i];
        if (slot != 0) finish(*slots_[slot - 1]);
    }
    if (outer) {
        iterating_ = false;
        compact();
    }
}

bool Scheduler::isRunning(ActionId id) const {
    if (id.slot == 0 || id.slot > slots_.size()) return false;
    const ActionState& s = *slots_[id.slot - 1];
    return s.live && s.generation == id.generation;
}

bool Scheduler::due(const ActionState& s) const {
    if (s.frameIssued >= time_.frameCount()) return false;  // a wait is first checked in the next frame
    switch (s.wait) {
        case WaitKind::RealTime:
            return time_.realTime() >= s.until;
        case WaitKind::GameTime:
            return time_.gameTime() >= s.until;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Condition:
            return s.check(s.context);
        default:
            return false;
    }
}

void Scheduler::resumeFrameWaits() {
    bool outer = !iterating_;
    iterating_ = true;
    std::size_t count = order_.size();  // actions started while resuming wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t slot = order_[i];
        if (slot == 0) continue;
        ActionState& s = *slots_[slot - 1];
        // A running action can be met here when an action itself calls this pass; resuming a
        // coroutine that is not suspended is undefined.
        if (!s.live || s.running || s.wait == WaitKind::EndOfFrame || s.wait == WaitKind::None) continue;
        if (due(s)) resume(s);
    }
    if (outer) {
        iterating_ = false;
        compact();
    }
}

void Scheduler::resumeEndOfFrameWaits() {
    bool outer = !iterating_;
    iterating_ = true;
    // Advanced before the loop, so waits begun during this pass carry its number and are left for
    // the next one.
    ++endOfFramePass_;
    std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t slot = order_[i];
        if (slot == 0) continue;
        ActionState& s = *slots_[slot - 1];
        if (s.live && !s.running && s.wait == WaitKind::EndOfFrame && s.frameIssued < endOfFramePass_)
            resume(s);
    }
    if (outer) {
        iterating_ = false;
        compact();
    }
}

// Keeps the start order: 3, 0, 5 becomes 3, 5. Writing in place works because out never passes the
// entry being read.
void Scheduler::compact() {
    std::size_t out = 0;
    for (std::uint32_t slot : order_) {
        if (slot != 0) order_[out++] = slot;
    }
    order_.resize(out);
}

}  // namespace engine
