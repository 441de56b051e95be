/*
 * Forwards each advert placement to the adapter that the slot holds at that moment, asking the
 * slot again on every call, so callers never keep a pointer to it. With an empty slot the
 * interstitial calls do nothing, while the rewarded one still answers through noVideo.
 */
#include "core/AdvertPorts.h"

#include "core/CoreState.h"

#include <utility>

constinit PortSlot<AdvertPorts> AdvertPorts::slot;

namespace {
// Its row in the table of process-wide state (core/CoreState.h): back to the installed adapter.
CoreState::ResetBy resetSlot{"AdvertPorts::slot", [] { AdvertPorts::slot.reset(); }};
}  // namespace

namespace advertlinks {

void showAtStart() {
    if (AdvertPorts* p = AdvertPorts::slot.get()) p->showAtStart();
}
void showAtPause() {
    if (AdvertPorts* p = AdvertPorts::slot.get()) p->showAtPause();
}
void showAtWin() {
    if (AdvertPorts* p = AdvertPorts::slot.get()) p->showAtWin();
}
void showAtLoss() {
    if (AdvertPorts* p = AdvertPorts::slot.get()) p->showAtLoss();
}
// Both callbacks are moved on to the adapter, so they must not be used here afterwards. The last
// check is needed because noVideo is empty by default, and calling an empty std::function throws.
void showRewarded(std::function<void()> reward, std::function<void()> noVideo) {
    if (AdvertPorts* p = AdvertPorts::slot.get())
        p->showRewarded(std::move(reward), std::move(noVideo));
    else if (noVideo)
        noVideo();
}

}  // namespace advertlinks
