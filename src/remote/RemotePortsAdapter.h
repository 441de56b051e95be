#pragma once
// The remote settings' side of core/RemotePorts: the country block of the running game.
// Installed at process start.

#include "core/RemotePorts.h"

class RemotePortsAdapter final : public RemotePorts {
public:
    bool blockAds() const override;
};
