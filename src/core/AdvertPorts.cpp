#include "core/AdvertPorts.h"

#include <utility>

constinit PortSlot<AdvertPorts> AdvertPorts::slot;

namespace advertlinks {

void showAtPause() {
    if (AdvertPorts* p = AdvertPorts::slot.get()) p->showAtPause();
}
void showAtWin() {
    if (AdvertPorts* p = AdvertPorts::slot.get()) p->showAtWin();
}
void showAtLoss() {
    if (AdvertPorts* p = AdvertPorts::slot.get()) p->showAtLoss();
}
void showRewarded(std::function<void()> reward) {
    if (AdvertPorts* p = AdvertPorts::slot.get()) p->showRewarded(std::move(reward));
}

}  // namespace advertlinks
