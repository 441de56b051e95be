#pragma once
// What the adverts ask of the remote settings: whether the player's country switches the AM
// network off (`PlistSBRControler.blockAds`, decided once per run). The two modules are siblings,
// so this interface sits below both: the remote settings implement it (remote/RemotePortsAdapter)
// and install it at process start. Callers use the `remotelinks` functions, which answer "not
// blocked" when nothing is installed.

#include "core/PortSlot.h"

class RemotePorts {
public:
    static constinit PortSlot<RemotePorts> slot;

    virtual ~RemotePorts() = default;

    virtual bool blockAds() const = 0;  // PlistSBRControler.blockAds
};

namespace remotelinks {

/// True when the player's country has switched the AM network off for this run.
bool blockAds();

}  // namespace remotelinks
