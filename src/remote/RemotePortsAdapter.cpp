/*
 * Lets code that knows only core/RemotePorts read the controller's current blockAds flag.
 */
#include "remote/RemotePortsAdapter.h"

#include "remote/PlistSBRControler.h"

namespace {
RemotePortsAdapter adapter;
[[maybe_unused]] const bool installed = RemotePorts::slot.install(&adapter);
}  // namespace

bool RemotePortsAdapter::blockAds() const { return PlistSBRControler::blockAds; }
