/*
 * Keeps callbacks in one vector and moves those due into a second before calling them, so posting
 * from a callback cannot disturb the loop.
 */
#include "services/ads/NoticeQueue.h"

#include <algorithm>
#include <utility>

NoticeQueue::NoticeQueue() {
    waiting_.reserve(64);
    due_.reserve(64);
}

void NoticeQueue::post(double dueRealTime, std::int64_t postedInFrame, std::function<void()> notice) {
    waiting_.push_back({dueRealTime, postedInFrame, nextOrder_++, std::move(notice)});
}

void NoticeQueue::deliverDue(double now, std::int64_t frame) {
    due_.clear();
    auto isDue = [&](const Notice& n) { return n.frame < frame && n.due <= now; };
    for (Notice& n : waiting_)
        if (isDue(n)) due_.push_back(std::move(n));
    if (due_.empty()) return;
    // isDue still works on the moved-from entries because it reads only their numbers, which a
    // move leaves unchanged.
    std::erase_if(waiting_, isDue);
    // std::sort is not stable, so the posting number settles equal times.
    std::sort(due_.begin(), due_.end(), [](const Notice& a, const Notice& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // A notice may post new ones (into waiting_), which wait for a later frame.
    for (Notice& n : due_)
        if (n.call) n.call();
    due_.clear();
}
