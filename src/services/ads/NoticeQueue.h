#pragma once
// The notices of the simulated advert networks (loaded, failed, opened, closed, ...), delivered on
// the main thread at the start of a later frame, as a real network's client hands its notices to
// the game's thread: never inside the call that caused them, never in the frame they were posted,
// and in the order of their due times (equal times in the order posted).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class NoticeQueue {
public:
    NoticeQueue();

    /// Delivers `notice` at the first frame start at or after `dueRealTime` that is later than
    /// frame `postedInFrame`.
    void post(double dueRealTime, std::int64_t postedInFrame, std::function<void()> notice);
    /// Calls every notice that is due at `now` in frame `frame`. Notices posted meanwhile wait.
    void deliverDue(double now, std::int64_t frame);
    std::size_t pending() const { return waiting_.size(); }
    void clear() { waiting_.clear(); }

private:
    struct Notice {
        double due = 0.0;
        std::int64_t frame = 0;
        std::uint64_t order = 0;
        std::function<void()> call;
    };
    std::vector<Notice> waiting_;
    std::vector<Notice> due_;  // kept between frames, so delivering allocates nothing
    std::uint64_t nextOrder_ = 0;
};
