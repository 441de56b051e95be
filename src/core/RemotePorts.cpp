#include "core/RemotePorts.h"

#include "core/CoreState.h"

constinit PortSlot<RemotePorts> RemotePorts::slot;

namespace {
// Its row in the table of process-wide state (core/CoreState.h): back to the installed adapter.
CoreState::ResetBy resetSlot{"RemotePorts::slot", [] { RemotePorts::slot.reset(); }};
}  // namespace

namespace remotelinks {

bool blockAds() {
    const RemotePorts* p = RemotePorts::slot.get();
    return p && p->blockAds();
}

}  // namespace remotelinks
