#pragma once
// The client of the UA advert network: initialised once with the game's identifier (7 decimal
// digits), it keeps an advert ready for each placement set up for the game on the network's side
// and shows one per placement on request. Its notices go to the one listener.

#include "services/ads/UaListener.h"

#include <string>
#include <string_view>

/// The state of a placement, as UA reports it.
enum class UaPlacementState { Ready, NotAvailable, Disabled, Waiting, NoFill };

class UaService {
public:
    virtual ~UaService() = default;

    /// Whether the client runs on this platform.
    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    /// Starts the client (again: nothing new once it is initialised). Test mode serves test adverts.
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    /// The one listener of the notices; nullptr removes it.
    virtual void setListener(UaListener* listener) = 0;
    virtual UaListener* listener() const = 0;
    virtual bool isReady(std::string_view placementId) = 0;
    virtual UaPlacementState placementState(std::string_view placementId) = 0;
    /// Shows the placement's advert (the finish notice says how it ended).
    virtual void show(std::string_view placementId) = 0;

    /// The state as the network writes it ("READY", "NOT_AVAILABLE", ...).
    static std::string_view stateName(UaPlacementState state);
    static bool hasGameIdForm(std::string_view text);
};
